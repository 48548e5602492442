/*
 * Turns the battle's text events into animated labels on the canvas. The layer listens while it is
 * enabled, picks an item whose object is inactive and hands it the text; the item then animates
 * itself in Update from its elapsed time and deactivates its object at the end, which returns it
 * to the pool. The world position is converted once, when the text is shown, so a text does not
 * follow a unit or camera that moves afterwards. The count of shown texts is kept in the battle
 * scope and decides which texts drift.
 */
#include "game/battle_ui/UIOverlayText.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CameraList.h"
#include "game/battle_ui/OverlayPool.h"
#include "game/battle_ui/UI.h"
#include "game/combat/Dravik.h"
#include "game/data/GameRoot.h"
#include "game/menus/MenuUi.h"
#include "game/progress/SettingManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

namespace {

// Fast at first, then slowing: t = 0.5 gives 0.875, so halfway through its rise a text is already
// 105 of 120 up.
float OutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

// Runs past 1 before ending on it: the peak is about 1.1 near t = 0.58, so a drift of 40 reaches
// about 44 and comes back.
float OutBack(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

// Overshoots at both ends, from about -0.1 to about 1.1. A text scaled from 0.5 to 1 therefore
// dips to about 0.45 and swells to about 1.05 before it ends at 1.
float InOutBack(float t) {
    constexpr float s = 1.70158f * 1.525f;
    if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((s + 1) * u - s));
    }
    const float u = 2 * t - 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

struct OverlayTextState {
    int showCount = 0;
};

// Null while there is no UserData; OnEnable and OnDisable then leave the settings event alone.
Tarvel::SettingManager* Settings() {
    Tarvel::UserData* u = Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr;
    return u ? u->settingManager.get() : nullptr;
}

}  // namespace

// Shared by all texts and read every frame; it must stay above 0, because Update divides by it.
float UIOverlayText::duration = 1;

int& UIOverlayText::showCount() { return Tarvel::BattleScope().State<OverlayTextState>().showCount; }

// ---- One text

void UITextOverlayItem::Init() {
    thisObj = gameObject();
    rectT = gameObject()->GetComponent<engine::RectTransform>();
    canvasG = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasG) canvasG = gameObject()->AddComponent<engine::CanvasGroup>();
    label = gameObject()->GetComponentInChildren<engine::Text>(true);
    icon = gameObject()->GetComponentInChildren<engine::Image>(true);
}

// Items are reused, so whatever an earlier text left behind (icon, alignment, alpha, scale,
// elapsed time) is set again here.
void UITextOverlayItem::Show(const std::string& text, engine::Vector3 worldPos, engine::Color color,
                             const engine::Sprite* sprite, bool drift) {
    targetPos = worldPos;
    if (icon) {
        icon->SetEnabled(sprite != nullptr);
        if (sprite) icon->sprite = sprite->name;
    }
    if (label) {
        label->alignment = sprite ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleCenter;
        label->text = text;
        // A text raised without a colour (fully transparent, as for a tower that wears no skin) shows white:
        // a number is never drawn invisible.
        label->color = color.a > 0 ? color : engine::Color::white();
    }
    const engine::RectTransform* layer =
        transform()->parent() ? transform()->parent()->GetComponent<engine::RectTransform>() : nullptr;
    // The anchor is measured from the pivot of the parent layer, since it is used as a local
    // position under that layer.
    anchor = UIOverlayText::CanvasPos(worldPos, layer);
    driftBy = drift ? engine::Random::Range(30.0f, 50.0f) : 0.0f;
    elapsed = 0;
    isShowing = true;
    transform()->SetLocalPosition({anchor.x, anchor.y, 0});
    transform()->SetLocalScale({StartScale, StartScale, 1});
    gameObject()->SetActive(true);
    if (canvasG) canvasG->alpha = 1;
}

void UITextOverlayItem::Update() {
    elapsed += engine::Time::deltaTime();
    const float t = elapsed;
    float y = anchor.y + Rise * OutCubic(std::min(t / RiseSeconds, 1.0f));
    // Added on top of the finished rise: at t = 0.45 half the settling is done, and y is anchor.y
    // + 120 - 5.
    if (t > RiseSeconds) y += (Settle - Rise) * std::min((t - RiseSeconds) / SettleSeconds, 1.0f);
    const float x = anchor.x + driftBy * OutBack(std::min(t / GrowSeconds, 1.0f));
    const float s = StartScale + (1 - StartScale) * InOutBack(std::min(t / GrowSeconds, 1.0f));
    transform()->SetLocalPosition({x, y, 0});
    transform()->SetLocalScale({s, s, 1});
    // The clamp keeps the text opaque until FadeDelay; with a duration of 1, alpha is 0.5 at t =
    // 1.
    if (canvasG) canvasG->alpha = 1 - std::clamp((t - FadeDelay) / UIOverlayText::duration, 0.0f, 1.0f);
    if (t >= FadeDelay + UIOverlayText::duration) {
        isShowing = false;
        gameObject()->SetActive(false);
    }
}

void UITextOverlayItem::Visit(engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("icon", icon);
}

// ---- The layer

engine::Vector2 UIOverlayText::CanvasPos(engine::Vector3 world, const engine::RectTransform* layer) {
    engine::Camera* cam = CameraList::Instance() ? CameraList::Instance()->CameraGame.get() : nullptr;
    // Without any camera the screen point stays at the origin, so the text still gets a position.
    if (!cam) cam = engine::Camera::main();
    engine::Vector3 screen = cam ? cam->WorldToScreenPoint(world) : engine::Vector3{};
    const float k = UI::GetScaleFactor();
    engine::Vector2 p{screen.x * k, screen.y * k};
    // Moves the origin from the corner to the layer's pivot: canvas point (500, 250) on a 1366 by
    // 768 layer with pivot 0.5 becomes (-183, -134).
    if (layer) p = {p.x - layer->size.x * layer->pivot.x, p.y - layer->size.y * layer->pivot.y};
    return p;
}

UITextOverlayItem* UIOverlayText::NewItem() { return AddPoolItem(rootOverlayItem.get(), overlayItemList); }

void UIOverlayText::Start() {
    showCount() = 0;
    // Show can get here before the engine's own Start, so filled_ keeps the pool from being filled
    // twice.
    if (filled_ || !rootOverlayItem) return;
    filled_ = true;
    for (int i = 0; i < PoolSize; ++i) NewItem();
}

void UIOverlayText::OnEnable() {
    text_ = Dravik::onTextOverlayE.Subscribe(
        [this](const std::string& text, engine::Vector3 pos, engine::Color col, const engine::Sprite* ico) {
            Show(text, pos, col, ico);
        });
    if (Tarvel::SettingManager* s = Settings()) digit_ = s->OnEnableDigit.Subscribe([this](bool on) { OnSetIsShowing(on); });
}

void UIOverlayText::OnDisable() {
    Dravik::onTextOverlayE.Unsubscribe(text_);
    if (Tarvel::SettingManager* s = Settings()) s->OnEnableDigit.Unsubscribe(digit_);
}

void UIOverlayText::Show(const std::string& text, engine::Vector3 worldPos, engine::Color color,
                         const engine::Sprite* sprite) {
    if (!filled_) Start();
    // Busy means active: Update and OnSetIsShowing free an item just by deactivating its object.
    UITextOverlayItem* item = FreePoolItem(rootOverlayItem.get(), overlayItemList,
                                           [](const UITextOverlayItem& i) { return i.gameObject()->activeSelf(); });
    if (!item) return;
    item->Show(text, worldPos, color, sprite, showCount() % 2 == 0);
    ++showCount();
}

void UIOverlayText::OnSetIsShowing(bool on) {
    // Switching on needs no work, as hidden texts are not brought back.
    if (on) return;
    for (auto& i : overlayItemList)
        if (i) {
            i->isShowing = false;
            i->gameObject()->SetActive(false);
        }
}

void UIOverlayText::Visit(engine::FieldVisitor& v) { v.Field("rootOverlayItem", rootOverlayItem); }

UIOverlayText* UIOverlayText::Build(engine::Transform* canvas) {
    engine::GameObject* layer = Tarvel::MenuUi::Node(canvas, "TextOverlays", {683, 384}, Tarvel::MenuUi::ScreenSize);
    // Kept inactive until rootOverlayItem is set, so the layer does not start without its
    // template.
    layer->SetActive(false);
    engine::GameObject* item = Tarvel::MenuUi::Node(layer->transform(), "TextOverlay", {0, 0}, {200, 50});
    engine::Image* ico = Tarvel::MenuUi::Panel(item->transform(), "Icon", {75, 0}, {40, 40}, "", engine::Color::white());
    ico->raycastTarget = false;
    Tarvel::MenuUi::Label(item->transform(), "Text", {-25, 0}, {150, 50}, "");
    layer->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;  // texts never take a pointer
    auto* overlay = layer->AddComponent<UIOverlayText>();
    overlay->rootOverlayItem = item;
    layer->SetActive(true);
    return overlay;
}

void UIOverlayText::RegisterTypes() {
    engine::ComponentRegistry::Register<UIOverlayText>("UIOverlayText");
    engine::ComponentRegistry::Register<UITextOverlayItem>("UITextOverlayItem");
}

}  // namespace Dravik
