/*
 * Draws two pooled overlays over the battle: hit-point and shield bars for units, and progress
 * bars for towers under construction. Each overlay's Build creates a layer and one template item,
 * Awake fills the pool, and a battle event hands a new unit or tower to a free item. From then on
 * the item's Refresh follows its target, and when the target no longer qualifies it drops the
 * reference and hides. That reference is the busy mark the pool search tests, so releasing it is
 * what makes the item reusable.
 */
#include "game/battle_ui/UIOverlayBars.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle_ui/OverlayPool.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/UIOverlayText.h"
#include "game/combat/Dravik.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitHealthBar.h"
#include "game/combat/UnitTower.h"
#include "game/menus/MenuUi.h"

namespace Dravik {

namespace {

// CanvasPos works relative to the layer that holds the item; a parent without a RectTransform
// gives null.
const engine::RectTransform* LayerOf(const engine::Component* item) {
    const engine::Transform* parent = item->transform()->parent();
    return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

void PlaceAt(engine::Component* item, engine::Vector3 world, float dy = 0) {
    const engine::Vector2 p = UIOverlayText::CanvasPos(world, LayerOf(item));
    // dy is added after the projection, so it shifts the item in canvas units rather than in the
    // world.
    item->transform()->SetLocalPosition({p.x, p.y + dy, 0});
}

// A bar of `size`: its dark back and a horizontal fill named `fill`.
engine::Image* Bar(engine::Transform* parent, const char* fill, engine::Vector2 pos, engine::Vector2 size, engine::Color color) {
    Tarvel::MenuUi::Panel(parent, std::string(fill) + "BG", pos, size, "", {0, 0, 0, 0.7f})->raycastTarget = false;
    // The fill is 2 smaller than the back in each dimension, for example 58 by 6 on a 60 by 8 bar.
    // Its name must match the one the item's Init looks up, or the bar is not driven.
    engine::Image* img = Tarvel::MenuUi::Panel(parent, fill, pos, {size.x - 2, size.y - 2}, "", color);
    img->type = engine::ImageType::Filled;
    img->fillMethod = engine::FillMethod::Horizontal;
    img->raycastTarget = false;
    return img;
}

engine::GameObject* Layer(engine::Transform* canvas, const char* name) {
    engine::GameObject* layer = Tarvel::MenuUi::Node(canvas, name, {683, 384}, Tarvel::MenuUi::ScreenSize);
    layer->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;  // bars never take a pointer
    return layer;
}

}  // namespace

// ---- Hit-point bars

void UIHPOverlayItem::Init() {
    thisObj = gameObject();
    rectT = gameObject()->GetComponent<engine::RectTransform>();
    canvasG = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasG) canvasG = gameObject()->AddComponent<engine::CanvasGroup>();
    // A missing child leaves its reference unset, and Refresh then skips that bar.
    if (engine::Transform* t = transform()->Find("HP")) slider = t->GetComponent<engine::Image>();
    if (engine::Transform* t = transform()->Find("Shield")) sliderSH = t->GetComponent<engine::Image>();
}

void UIHPOverlayItem::SetUnit(Unit* u) {
    unit = u;
    // Activated before Refresh, which may switch the item straight off again if the unit is
    // already dead or inactive.
    gameObject()->SetActive(true);
    Refresh();
}

void UIHPOverlayItem::Refresh() {
    Unit* u = unit.get();
    // A unit that is merely inactive loses its bar too, and gets one again only through AddUnit.
    if (!u || u->IsDestroyed() || u->hp <= 0 || !u->gameObject()->activeInHierarchy()) {
        unit.Reset();
        gameObject()->SetActive(false);
        return;
    }
    PlaceAt(this, u->GetPosHpBar());
    const float hp = Ratio(u->hp, u->GetFullHP());
    const float sh = Ratio(u->sh, u->GetFullSH());
    if (slider) slider->SetFillAmount(hp);
    if (sliderSH) sliderSH->SetFillAmount(sh);
    // A whole unit whose shield is untouched (none, or full) shows no bar.
    const bool untouched = hp >= 1 && (u->sh <= 0 || sh >= 1);
    // Hidden by alpha while the item stays active and keeps its unit, so it can reappear on
    // damage. Full hit points with a shield at 20 of 50 give a shield ratio of 0.4, and the bar
    // shows.
    if (canvasG) canvasG->alpha = Tarvel::UIControl::AlwaysShowHPOverlay() || !untouched ? 1.0f : 0.0f;
}

UIHPOverlayItem* UIOverlayHP::NewItem() { return AddPoolItem(rootOverlayItem.get(), overlayItemList); }

void UIOverlayHP::Awake() {
    // Without a template this returns before setting filled_, so a later call can still fill the
    // pool.
    if (filled_ || !rootOverlayItem) return;
    filled_ = true;
    for (int i = 0; i < PoolSize; ++i) NewItem();
}

void UIOverlayHP::OnEnable() { newUnit_ = Dravik::onNewUnitE.Subscribe([this](Unit* u) { AddUnit(u); }); }

void UIOverlayHP::OnDisable() { Dravik::onNewUnitE.Unsubscribe(newUnit_); }

void UIOverlayHP::AddUnit(Unit* u) {
    // A unit that draws its own bar in the world is not given a second one.
    if (!u || u->GetComponent<UnitHealthBar>() || u->GetComponentInChildren<UnitHealthBar>(true)) return;
    // Covers a unit that arrives before the pool was filled.
    if (!filled_) Awake();
    // A unit already followed keeps its bar, so a repeated event does not take a second item.
    for (auto& i : overlayItemList)
        if (i && i->unit.get() == u) return;
    if (UIHPOverlayItem* item =
            FreePoolItem(rootOverlayItem.get(), overlayItemList, [](const UIHPOverlayItem& i) { return bool(i.unit); }))
        item->SetUnit(u);
}

UIOverlayHP* UIOverlayHP::Build(engine::Transform* canvas) {
    engine::GameObject* layer = Layer(canvas, "HPOverlays");
    // The layer stays inactive until rootOverlayItem is set, so that Awake finds the template when
    // the layer is switched on.
    layer->SetActive(false);
    engine::GameObject* item = Tarvel::MenuUi::Node(layer->transform(), "HPOverlay", {0, 0}, {60, 14});
    Bar(item->transform(), "HP", {0, 3}, {60, 8}, {0.3f, 0.9f, 0.35f, 1});
    Bar(item->transform(), "Shield", {0, -4}, {60, 6}, {0.45f, 0.75f, 1, 1});
    auto* overlay = layer->AddComponent<UIOverlayHP>();
    overlay->rootOverlayItem = item;
    layer->SetActive(true);
    return overlay;
}

void UIOverlayHP::RegisterTypes() {
    engine::ComponentRegistry::Register<UIOverlayHP>("UIOverlayHP");
    engine::ComponentRegistry::Register<UIHPOverlayItem>("UIHPOverlayItem");
    // The construction overlay's types are registered here as well, so this one call covers both
    // overlays.
    engine::ComponentRegistry::Register<UIOverlayConstruct>("UIOverlayConstruct");
    engine::ComponentRegistry::Register<UIConstructOverlayItem>("UIConstructOverlayItem");
}

// ---- Construction bars

void UIConstructOverlayItem::Init() {
    thisObj = gameObject();
    rectT = gameObject()->GetComponent<engine::RectTransform>();
    if (engine::Transform* t = transform()->Find("Progress")) slider = t->GetComponent<engine::Image>();
}

void UIConstructOverlayItem::SetTower(UnitTower* t) {
    // Init is run here if it has not been yet, since Refresh needs the slider reference it finds.
    if (!thisObj) Init();
    tower = t;
    gameObject()->SetActive(true);
    Refresh();
}

void UIConstructOverlayItem::Refresh() {
    UnitTower* t = tower.get();
    // The end of construction frees the item just as the tower's destruction does.
    if (!t || t->IsDestroyed() || !t->InConstruction()) {
        tower.Reset();
        gameObject()->SetActive(false);
        return;
    }
    if (slider) slider->SetFillAmount(t->GetConstructionStatus());
    // The offset is scaled by the UI factor and negative, which puts the bar below the tower's
    // projected position.
    PlaceAt(this, t->transform()->position(), -BelowTower * UI::GetScaleFactor());
}

UIConstructOverlayItem* UIOverlayConstruct::NewItem() {
    return AddPoolItem(rootOverlayItem.get(), overlayItemList);
}

void UIOverlayConstruct::Awake() {
    if (filled_ || !rootOverlayItem) return;
    filled_ = true;
    for (int i = 0; i < PoolSize; ++i) NewItem();
}

void UIOverlayConstruct::OnEnable() {
    constructing_ = Dravik::onTowerConstructingE.Subscribe([this](UnitTower* t) { AddTower(t); });
}

void UIOverlayConstruct::OnDisable() { Dravik::onTowerConstructingE.Unsubscribe(constructing_); }

void UIOverlayConstruct::AddTower(UnitTower* t) {
    if (!t) return;
    if (!filled_) Awake();
    // A tower already shown keeps its item, so a repeated constructing event adds no second bar.
    for (auto& i : overlayItemList)
        if (i && i->tower.get() == t) return;
    if (UIConstructOverlayItem* item = FreePoolItem(rootOverlayItem.get(), overlayItemList,
                                                    [](const UIConstructOverlayItem& i) { return bool(i.tower); }))
        item->SetTower(t);
}

UIOverlayConstruct* UIOverlayConstruct::Build(engine::Transform* canvas) {
    engine::GameObject* layer = Layer(canvas, "ConstructOverlays");
    // Inactive until the template is assigned, in the same order as UIOverlayHP::Build.
    layer->SetActive(false);
    engine::GameObject* item = Tarvel::MenuUi::Node(layer->transform(), "ConstructOverlay", {0, 0}, {70, 12});
    Bar(item->transform(), "Progress", {0, 0}, {70, 12}, {1, 0.8f, 0.25f, 1});
    auto* overlay = layer->AddComponent<UIOverlayConstruct>();
    overlay->rootOverlayItem = item;
    layer->SetActive(true);
    return overlay;
}

}  // namespace Dravik
