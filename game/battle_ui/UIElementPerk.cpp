/*
 * Fills a perk badge, plays its growing entrance and handles its press. Build assembles the parts
 * and hands them to the component, Awake wires the button, and Init then supplies the perk, its
 * look and whether it can be bought. Until Init has run with a purchasable perk, a press does
 * nothing.
 */
#include "game/battle_ui/UIElementPerk.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/GameControl.h"
#include "game/data/QuorView.h"
#include "game/menus/MenuUi.h"
#include "game/menus/Popup.h"
#include "game/menus/PopupID.h"
#include "game/menus/PopupManager.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

namespace {

// Back ease-out: a little past the end, then back to it.
float BackOut(float t) {
    // A larger s overshoots further. The curve starts at 0 and ends at 1; halfway, u is -0.5 and
    // the result is 0.25 * 0.351 + 1, about 1.09, so the badge is briefly wider than its rest
    // size.
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace

void UIElementPerk::Awake() {
    if (btn_ChoosePerk) {
        // Clearing first leaves this handler as the button's only one, so one press cannot buy
        // twice.
        btn_ChoosePerk->onClick.Clear();
        btn_ChoosePerk->onClick.Subscribe([this] { OnClickBtn(); });
    }
}

void UIElementPerk::Init(int32_t perkId, std::string_view perkIcon, std::string_view perkDesc, int32_t levelPerk,
                         bool canPurchase, std::function<void(int32_t)> onPurchase) {
    PerkId = perkId;
    purchasable = canPurchase;
    onPurchasePerk = std::move(onPurchase);
    const auto& colours = Tarvel::QuorView::colorByLevel;
    const auto& frames = Tarvel::QuorView::frameByLevel;
    // A tier missing from the colour table falls back to 0, and the frame is looked up with that
    // same tier so the two match.
    const int32_t tier = colours.count(levelPerk) ? levelPerk : 0;
    if (icon) icon->sprite = std::string(perkIcon);
    if (tmp_Description) {
        tmp_Description->text = std::string(perkDesc);
        if (auto c = colours.find(tier); c != colours.end()) tmp_Description->color = c->second;
    }
    if (img_frame)
        if (auto f = frames.find(tier); f != frames.end()) img_frame->sprite = f->second;
    // The badge grows out of its width in real time, so it shows while the battle is paused.
    engine::Transform* t = transform();
    // A badge filled again while still growing would otherwise have two tweens writing its scale.
    engine::Tween::Kill(this);
    t->SetLocalScale({0, 1, 1});
    engine::Tween::To(
        this, [] { return 0.0f; },
        [t](float v) { t->SetLocalScale({BackOut(v), 1, 1}); }, 1.0f, GrowSeconds)
        ->SetUpdate(true);
}

// The purchase comes before the callback, so the callback's owner sees the perk already bought.
// The battle resumes last, and does so even when the choice popup is not open.
void UIElementPerk::OnClickBtn() {
    if (!purchasable) return;
    Tarvel::MenuUi::Sound("BtnClick");
    PerkManager::PurchasePerk(PerkId, false, true);
    if (onPurchasePerk) onPurchasePerk(PerkId);
    if (Tarvel::PopupManager* popups = Tarvel::PopupManager::Instance())
        if (Tarvel::Popup* choice = popups->GetPopup(Tarvel::PopupID::PopupChoosePerkGauntlet)) choice->Close();
    GameControl::UnpauseGame();
}

void UIElementPerk::Visit(engine::FieldVisitor& v) {
    v.Field("btn_ChoosePerk", btn_ChoosePerk);
    v.Field("icon", icon);
    v.Field("tmp_Description", tmp_Description);
    v.Field("img_frame", img_frame);
}

UIElementPerk* UIElementPerk::Build(engine::Transform* parent, const std::string& name, engine::Vector2 pos) {
    engine::Image* frame = Tarvel::MenuUi::Panel(parent, name, pos, {280, 120}, "frame_0", {0.2f, 0.22f, 0.3f, 1});
    engine::GameObject* go = frame->gameObject();
    const bool was = go->activeSelf();
    // The object stays off until its parts are assigned, because Awake hooks up the button only if
    // btn_ChoosePerk is already set. Its earlier active state is put back at the end.
    go->SetActive(false);
    auto* badge = go->AddComponent<UIElementPerk>();
    badge->img_frame = frame;
    badge->btn_ChoosePerk = go->AddComponent<engine::Button>();
    badge->icon = Tarvel::MenuUi::Panel(frame->transform(), "Icon", {-90, 0}, {80, 80}, "", engine::Color::white());
    // The icon lies over the frame, so it must let presses through to the frame's button.
    badge->icon->raycastTarget = false;
    badge->tmp_Description = Tarvel::MenuUi::Label(frame->transform(), "Description", {45, 0}, {180, 104}, "");
    badge->tmp_Description->fontSize = 20;  // four lines of the longest descriptions fit the frame
    go->SetActive(was);
    return badge;
}

void UIElementPerk::RegisterType() { engine::ComponentRegistry::Register<UIElementPerk>("UIElementPerk"); }

}  // namespace Dravik
