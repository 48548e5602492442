/*
 * Offers towers to build, in one of two ways: buttons shown for a selected node, or a standing bar
 * from which towers are dragged. Start makes a button for each entry of TowerManager's list by
 * copying the template from Build. For a node, Show stores the SelectInfo, UpdateDisplay fills the
 * buttons from its list, and Update arranges them when the pie menu is used. Hover and press
 * handlers turn a button into its index, TowerOf turns the index into a tower, and TowerManager
 * previews, builds or drags it. Button order and list order must therefore match.
 */
#include "game/battle_ui/UIBuildButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/SelectControl.h"
#include "game/battle/SelectInfo.h"
#include "game/battle/TowerManager.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIControl.h"
#include "game/battle_ui/UITooltip.h"
#include "game/battle_ui/UITowerSelect.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitTower.h"
#include "game/menus/MenuUi.h"
#include "engine/ui/Button.h"
#include "game/data/GameRoot.h"

namespace Dravik {

using Tarvel::UIControl;

UIBuildButton::State& UIBuildButton::S() { return Tarvel::BattleScope().State<State>(); }

// Falls back on a search of the scene when OnCreate has not recorded a bar yet, and keeps what it
// finds.
UIBuildButton* UIBuildButton::instance() {
    if (!S().instance) S().instance = engine::GameObject::FindObjectOfType<UIBuildButton>(true);
    return S().instance;
}

bool UIBuildButton::IsShowing() { return S().isShowing; }

void UIBuildButton::OnCreate() { S().instance = this; }

void UIBuildButton::OnDestroy() {
    if (S().instance == this) S().instance = nullptr;
}

// Shows the first resource only, rounded to a whole number: 12.5 reads "13" and an empty cost
// reads "0". CheckCost, by contrast, passes on the whole vector.
std::string UIBuildButton::CostText(const std::vector<float>& cost) {
    return std::to_string(int64_t(std::lround(cost.empty() ? 0.0f : cost[0])));
}

bool UIBuildButton::CheckCost(const std::vector<float>& cost) {
    if (RscManager::HasSufficientRsc(cost)) return true;
    GameControl::InvalidAction("Insufficient resources");
    return false;
}

// ---- Set-up

void UIBuildButton::Start() {
    EnsureCreated();
    // Show, NewBuildable and ReplaceBuildable call Start themselves to be sure the buttons exist;
    // without this guard each call would add a second set.
    if (started_) return;
    started_ = true;
    if (!mainCamera) mainCamera = engine::Camera::main();
    buildableList = TowerManager::GetBuildableList();
    for (size_t i = 0; i < buildableList.size(); ++i) {
        UnitTower* t = buildableList[i];
        AddBuildButton(int(i), t ? &t->icon : nullptr, t ? CostText(t->GetCost(-1)) : "");
    }
    if (UIControl::UseDragNDropMode()) {
        UpdateBuildableStatus();
        if (canvasGroup) canvasGroup->alpha = 1;
        gameObject()->SetActive(true);
    } else {
        gameObject()->SetActive(false);
    }
}

// Index 0 is the template itself; every higher index appends a copy of it. The template must exist
// already, or nothing is added.
void UIBuildButton::AddBuildButton(int i, const engine::Sprite* icon, const std::string& cost) {
    if (buildButtons.empty() || !buildButtons[0].rootObj) {
        engine::Log::Warning("UIBuildButton: no template button to copy");
        return;
    }
    if (i >= 1) buildButtons.push_back(buildButtons[0].Clone("Button" + std::to_string(i)));
    if (size_t(i) >= buildButtons.size()) return;
    UIButton& b = buildButtons[size_t(i)];
    b.Init();
    auto press = [this](engine::GameObject* o, int id) { OnBuildButton(o, id); };
    if (UIControl::InTouchMode() && UIControl::UsePointNBuildMode()) {
        // With touch there is no hover callback: the first tap, handled in OnBuildButton, calls
        // the hover handler itself.
        b.SetCallback(nullptr, nullptr, press, nullptr);
    } else {
        // Building happens when the pointer is released over the button.
        b.SetCallback([this](engine::GameObject* o) { OnHoverBuildButton(o); },
                      [this](engine::GameObject* o) { OnExitBuildButton(o); }, nullptr, press);
    }
    if (b.imgMain && icon && !icon->name.empty()) b.imgMain->sprite = icon->name;
    if (b.lbMain) b.lbMain->text = cost;
}

// ---- Showing

void UIBuildButton::Show(std::shared_ptr<SelectInfo> info) {
    UIBuildButton* b = instance();
    if (!b) return;
    S().isShowing = true;
    // Must come before ShowScreen: outside drag mode a first Start ends by switching the object
    // off, which would hide a screen just shown. UpdateDisplay also needs the buttons it makes.
    b->Start();
    b->showTime = engine::Time::time();
    b->sInfo = std::move(info);
    b->UpdateDisplay();
    b->ShowScreen(0.25f);
}

void UIBuildButton::Hide(bool) {
    UIBuildButton* b = instance();
    // A bar that is already inactive is left alone, so repeated calls do no work.
    if (!b || !b->gameObject()->activeSelf()) return;
    S().isShowing = false;
    b->ClearTouchModeSelect();
    b->HideScreen(0, true);
}

void UIBuildButton::NewBuildable(UnitTower* tower) {
    UIBuildButton* b = instance();
    if (!b || !tower) return;
    b->Start();
    b->AddBuildButton(int(b->buildButtons.size()), &tower->icon, CostText(tower->GetCost(-1)));
    b->buildableList = TowerManager::GetBuildableList();
}

void UIBuildButton::ReplaceBuildable(int index, UnitTower* tower) {
    UIBuildButton* b = instance();
    if (!b || !tower) return;
    b->Start();
    if (index < 0 || size_t(index) >= b->buildableList.size() || size_t(index) >= b->buildButtons.size()) {
        engine::Log::Warning("UIBuildButton: no build button " + std::to_string(index) + " to replace");
        return;
    }
    // The callbacks need no change, because a press looks its tower up by index at that moment.
    b->buildableList[size_t(index)] = tower;
    UIButton& button = b->buildButtons[size_t(index)];
    if (button.imgMain && !tower->icon.name.empty()) button.imgMain->sprite = tower->icon.name;
    if (button.lbMain) button.lbMain->text = CostText(tower->GetCost(-1));
}

// Used in drag mode: a button is locked when its entry is null or the tower's limit in the scene
// does not allow another.
void UIBuildButton::UpdateBuildableStatus() {
    for (size_t i = 0; i < buildButtons.size() && i < buildableList.size(); ++i) {
        UnitTower* t = buildableList[i];
        buildButtons[i].SetInteractable(t && TowerManager::CheckTowerCounterLimit(t->prefabID, t->limitInScene));
    }
}

// Without a SelectInfo the list is empty and every button is hidden. Buttons beyond the end of the
// list, or with a null entry, are hidden too.
void UIBuildButton::UpdateDisplay() {
    const std::vector<UnitTower*> empty;
    const std::vector<UnitTower*>& list = sInfo ? sInfo->GetBuildableList() : empty;
    for (size_t i = 0; i < buildButtons.size(); ++i) {
        UIButton& b = buildButtons[i];
        if (i < list.size() && list[i]) {
            // A tower without an icon shows its price alone.
            if (b.imgMain) {
                b.imgMain->sprite = list[i]->icon.name;
                b.imgMain->gameObject()->SetActive(!list[i]->icon.name.empty());
            }
            if (b.lbMain) b.lbMain->text = CostText(list[i]->GetCost(-1));
            b.SetActive(true);
        } else {
            b.SetActive(false);
        }
    }
    // The row: the shown buttons side by side about where the template stood.
    if (UIControl::UsePieMenuForBuild()) return;
    // Taken once, before the first button is moved. Reading it again on a later call would take
    // the shifted position as the centre, and the row would drift.
    if (!rowCentreX_ && !buildButtons.empty() && buildButtons[0].rootT) rowCentreX_ = buildButtons[0].rootT->localPosition().x;
    const size_t shown = std::min(list.size(), buildButtons.size());
    for (size_t i = 0; i < shown; ++i)
        if (engine::Transform* t = buildButtons[i].rootT.get())
            t->SetLocalPosition({*rowCentreX_ + (float(i) - float(shown - 1) / 2) * RowStep, t->localPosition().y, 0});
}

// Leaves a gap of cutoff degrees at the bottom, centred straight below the node. With n = 3,
// cutoff 120 and size 70 the step is 120 and the radius 73.5, so the angles 60, 180 and 300 put
// buttons at the lower right, straight above and at the lower left. One or two buttons have fixed
// places.
std::vector<engine::Vector3> UIBuildButton::GetPieMenuPos(int n, engine::Vector3 centre, float cutoff, float size,
                                                          float scale) {
    std::vector<engine::Vector3> out;
    if (n <= 0) return out;
    if (n == 1) return {centre + engine::Vector3{0, size, 0} * scale};
    if (n == 2) return {centre + engine::Vector3{size, 10, 0} * scale, centre + engine::Vector3{-size, 10, 0} * scale};
    // From half the open angle past straight below, turning anticlockwise by equal steps.
    const float step = (360 - cutoff) / (cutoff > 0 ? float(n - 1) : float(n));
    const float radius = size * float(n) * 0.35f;
    float angle = cutoff * 0.5f;
    for (int i = 0; i < n; ++i) {
        const float a = angle * 0.017453292f;
        out.push_back(centre + engine::Vector3{radius * std::sin(a), -radius * std::cos(a), 0});
        angle += step;
    }
    return out;
}

void UIBuildButton::Update() {
    if (UIControl::UseDragNDropMode() || !UIControl::UsePieMenuForBuild() || !sInfo) return;
    engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!cam) return;
    const float scale = UI::GetScaleFactor();
    // Screen pixels are turned into the interface's reference units: on a screen 1920 wide the
    // factor is 1366 / 1920, so x = 960 becomes 683. The centre lies one world unit above the
    // selected position. It is worked out each frame, so the menu follows when the camera moves.
    engine::Vector3 centre = cam->WorldToScreenPoint(sInfo->GetPos() + engine::Vector3{0, 1, 0}) * scale;
    int n = 0;
    for (const UIButton& b : buildButtons)
        if (b.rootObj && b.rootObj->activeSelf()) ++n;
    const std::vector<engine::Vector3> pos = GetPieMenuPos(n, centre, 120, 70, scale);
    for (size_t i = 0; i < pos.size() && i < buildButtons.size(); ++i)
        if (buildButtons[i].rootT) buildButtons[i].rootT->SetPosition(pos[i]);
}

// ---- Buttons

bool UIBuildButton::ValidForInteraction() const { return engine::Time::time() - showTime > 0; }

// Picks the same list the buttons were filled from: the selected node's own offer outside drag
// mode, else the general list. An index out of range gives null, and the handlers then do nothing.
UnitTower* UIBuildButton::TowerOf(int i) const {
    if (!UIControl::UseDragNDropMode() && sInfo) {
        const std::vector<UnitTower*>& list = sInfo->GetBuildableList();
        return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
    }
    return i >= 0 && size_t(i) < buildableList.size() ? buildableList[size_t(i)] : nullptr;
}

void UIBuildButton::OnBuildButton(engine::GameObject* butObj, int) {
    if (!ValidForInteraction()) return;
    const int i = UI::GetItemIndex(butObj, buildButtons);
    UnitTower* tower = TowerOf(i);
    if (!tower) return;
    if (UIControl::InTouchMode() && UIControl::UsePointNBuildMode()) {
        if (touchModeButtonIdx != i) {
            // The first tap only picks the tower: its highlight, its tooltip and its preview on the node.
            ClearTouchModeSelect();
            // Set after ClearTouchModeSelect and before the hover call. Clearing hides the tooltip
            // and the sample tower, so doing it last would wipe out the new preview.
            touchModeButtonIdx = i;
            if (buildButtons[size_t(i)].imgHighlight) buildButtons[size_t(i)].imgHighlight->gameObject()->SetActive(true);
            OnHoverBuildButton(butObj);
            return;
        }
        ClearTouchModeSelect();
    }
    if (UIControl::UsePointNBuildMode()) {
        // CheckCost reports a shortage to the player itself; the buttons and the selection then
        // stay as they are.
        if (!sInfo || !CheckCost(tower->GetCost(-1))) return;
        TowerManager::BuildTower(tower, sInfo->platform.get(), sInfo->nodeID, true);
        SelectControl::ClearNode();
        OnExitBuildButton(butObj);
        Hide(true);
        TowerManager::HideSampleTower();
    } else if (UIControl::UseDragNDropMode()) {
        if (!CheckCost(tower->GetCost(-1))) return;
        // Any selected unit and its panel are put away before the dragged tower is created.
        SelectControl::ClearUnit();
        UITowerSelect::Hide(false);
        TowerManager::CreateDragNDropTower(tower);
    }
}

void UIBuildButton::OnHoverBuildButton(engine::GameObject* butObj) {
    if (!ValidForInteraction()) return;
    const int i = UI::GetItemIndex(butObj, buildButtons);
    UnitTower* tower = TowerOf(i);
    if (!tower) return;
    engine::RectTransform* rect = buildButtons[size_t(i)].rectT.get();
    // Corner 1 is the top left, where the tooltip is anchored for a row or the drag bar; a pie
    // menu uses the tooltip's own placement.
    const engine::Vector3 corner = rect ? UI::GetCorner(rect, 1) : engine::Vector3{};
    if (UIControl::UseDragNDropMode() || !UIControl::UsePieMenuForBuild()) UITooltip::Show(tower, corner, 0, {0, 0.25f, 0});
    else UITooltip::Show(tower);
    if (UIControl::UsePointNBuildMode() && sInfo) TowerManager::ShowSampleTower(tower->prefabID, *sInfo);
}

void UIBuildButton::OnExitBuildButton(engine::GameObject*) {
    if (!ValidForInteraction()) return;
    UITooltip::Hide();
    if (UIControl::UsePointNBuildMode()) TowerManager::HideSampleTower();
}

void UIBuildButton::ClearTouchModeSelect() {
    if (touchModeButtonIdx < 0) return;
    // Hidden here directly as well, because OnExitBuildButton returns early at the moment of
    // showing.
    TowerManager::HideSampleTower();
    if (size_t(touchModeButtonIdx) < buildButtons.size())
        if (engine::Image* h = buildButtons[size_t(touchModeButtonIdx)].imgHighlight.get()) h->gameObject()->SetActive(false);
    touchModeButtonIdx = -1;
    OnExitBuildButton(nullptr);
}

void UIBuildButton::OnEnable() {
    // The token guards against a second subscription. OnDisable resets it, so the next enabling
    // subscribes again and an inactive bar does not listen.
    if (!newTowerToken_)
        newTowerToken_ = Dravik::onNewTowerE.Subscribe([this](UnitTower*) {
            if (UIControl::UseDragNDropMode()) UpdateBuildableStatus();
        });
}

void UIBuildButton::OnDisable() {
    if (newTowerToken_) Dravik::onNewTowerE.Unsubscribe(newTowerToken_);
    newTowerToken_ = {};
}

void UIBuildButtonBar::SetBuildButtonInteractable(bool on) {
    UIBuildButton* b = UIBuildButton::instance();
    // While the buttons are shown for a node, the platform's offer is put away by the sample tower of the very
    // button picked: that must not lock the button against its second tap.
    if (!b || UIBuildButton::IsShowing()) return;
    for (UIButton& button : b->buildButtons)
        if (button.rootObj && button.rootObj->activeSelf()) {
            button.SetInteractable(on);
            return;
        }
}

}  // namespace Dravik

namespace Dravik {

UIBuildButton* UIBuildButton::Build(engine::Transform* canvas) {
    using Tarvel::MenuUi;
    engine::GameObject* go = MenuUi::Node(canvas, "UIBuildButton", {0, 0}, MenuUi::ScreenSize);
    // Kept inactive until the template is in buildButtons, as Start relies on finding it there.
    go->SetActive(false);
    auto* bar = go->AddComponent<UIBuildButton>();
    engine::Button* b = MenuUi::MakeButton(go->transform(), "Button0", {683, 594}, {96, 96}, "", nullptr, {0.2f, 0.35f, 0.25f, 1});
    engine::Text* cost = b->GetComponentInChildren<engine::Text>();
    if (cost) {
        cost->transform()->SetLocalPosition({0, -34, 0});
        cost->GetComponent<engine::RectTransform>()->size = {90, 28};
    }
    MenuUi::Panel(b->transform(), "Image", {0, 10}, {64, 64}, "", engine::Color::white())->raycastTarget = false;
    engine::Image* glow = MenuUi::Panel(b->transform(), "Highlight", {0, 0}, {104, 104}, "", {1, 1, 0.4f, 0.35f});
    glow->raycastTarget = false;
    // Off from the start; OnBuildButton lights it on a first tap, and ClearTouchModeSelect puts it
    // out.
    glow->gameObject()->SetActive(false);
    bar->buildButtons.push_back(UIButton(b->gameObject()));
    go->SetActive(true);
    return bar;
}

}  // namespace Dravik
