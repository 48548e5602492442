/*
 * Runs the panel of the selected tower, from its construction to the upgrade, sale and targeting
 * actions. Show prepares the buttons through Start, stores the tower in sTower, and lets
 * UpdateDisplay copy the tower's state into the widgets before the panel fades in. The callbacks
 * then act on sTower; an upgrade or sale ends by clearing the selection and hiding the panel,
 * while targeting changes leave it open. The instance and the showing flag sit in the battle
 * scope's state, shared by the static calls, and the flag decides whether presses count.
 */
#include "game/battle_ui/UITowerSelect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/RscManager.h"
#include "game/battle/SelectControl.h"
#include "game/battle_ui/DirectionSlider.h"
#include "game/battle_ui/UI.h"
#include "game/battle_ui/UIBuildButton.h"
#include "game/battle_ui/UITooltip.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"
#include "game/data/TowerTable.h"
#include "game/menus/MenuUi.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace Dravik {

UITowerSelect::State& UITowerSelect::S() { return Tarvel::BattleScope().State<State>(); }

UITowerSelect* UITowerSelect::instance() {
    // OnCreate normally sets the pointer; the search serves a call that comes earlier or after the
    // pointer was cleared.
    if (!S().instance) S().instance = engine::GameObject::FindObjectOfType<UITowerSelect>(true);
    return S().instance;
}

bool UITowerSelect::IsShowing() { return S().showing; }

void UITowerSelect::OnCreate() { S().instance = this; }

void UITowerSelect::OnDestroy() {
    if (S().instance == this) S().instance = nullptr;
}

std::string UITowerSelect::TargetModeName(Unit_TargetMode mode) {
    switch (mode) {
        case Unit_TargetMode::NearestToDestination: return "Nearest To Goal";
        case Unit_TargetMode::NearestToSelf: return "Nearest";
        case Unit_TargetMode::MostHP: return "Strongest";
        case Unit_TargetMode::LeastHP: return "Weakest";
        case Unit_TargetMode::Random: return "Random";
    }
    // Reached only by a value outside the listed modes, which then reads like
    // NearestToDestination.
    return "Nearest To Goal";
}

void UITowerSelect::Start() {
    EnsureCreated();
    // Show calls Start itself and the engine may call it too; without this guard the buttons would
    // be cloned and hooked up twice.
    if (started_) return;
    started_ = true;
    if (!upgradeButtons.empty() && upgradeButtons[0].rootObj) {
        // Cuts the list back to the template, then adds BuildButton2 and BuildButton3, so the
        // panel ends up with three upgrade buttons. Cloning comes before the callbacks are set, so
        // the loop below reaches the clones as well.
        upgradeButtons.resize(1);
        for (int i = 2; i <= 3; ++i) upgradeButtons.push_back(upgradeButtons[0].Clone("BuildButton" + std::to_string(i)));
    }
    auto exit = [this](engine::GameObject*) { OnExitButton(); };
    for (UIButton& b : upgradeButtons) {
        b.Init();
        // The callbacks receive the button's object and look up its index when they run, so they
        // hold no reference into the vector.
        b.SetCallback([this](engine::GameObject* o) { OnHoverUpgradeButton(o); }, exit,
                      [this](engine::GameObject* o, int) { OnUpgradeButton(o); }, nullptr);
    }
    if (buttonSell.rootObj) {
        buttonSell.Init();
        buttonSell.SetCallback([this](engine::GameObject*) { OnHoverSellButton(); }, exit,
                               PressAction([this] { OnSellButton(); }), nullptr);
    }
    if (buttonTargetMode.rootObj) {
        buttonTargetMode.Init();
        buttonTargetMode.SetCallback(nullptr, nullptr, PressAction([this] { OnTargetModeButton(); }), nullptr);
    }
    if (sliderDir) sliderDir->onValueChanged = [this](float v) { TargetDirSliderValueChange(v); };
    // When Show is the caller, the flag is still false here: the panel is first hidden at once,
    // and Show then fades it in.
    if (!S().showing) HideScreen(0, true);
}

void UITowerSelect::Show(UnitTower* tower, bool) {
    UITowerSelect* p = instance();
    if (!p || !tower) return;
    // The buttons must exist before UpdateDisplay fills them, even if the engine has not started
    // this component yet.
    p->Start();
    p->sTower = tower;
    p->UpdateDisplay();
    // A panel already on screen is shown instantly, so going from one tower to another does not
    // fade it in again. It has to be read before ShowScreen changes the alpha.
    const bool visible = p->gameObject()->activeSelf() && p->canvasGroup && p->canvasGroup->alpha > 0;
    S().showing = true;
    p->ShowScreen(0.25f, visible);
}

void UITowerSelect::Hide(bool instant) {
    UITowerSelect* p = instance();
    if (!p) return;
    // Cleared before the fade begins, so presses during the 0.25 seconds of fading out are
    // ignored.
    S().showing = false;
    if (!p->gameObject()->activeSelf()) return;
    p->HideScreen(0.25f, instant);
}

namespace {
// The description of a unit whose template gives none.
constexpr std::string_view NoDescription = "unit description";
// A tower with neither a next level nor a replacement of its own goes up by the battle's in-battle upgrade, the one
// the build menu offers, as long as it has a level left.
bool UsesInBattleUpgrade(const UnitTower* t) { return t->GetUpgradeOptionCount() == 0; }
}  // namespace

void UITowerSelect::UpdateDisplay() {
    UnitTower* t = sTower.get();
    if (!t) return;
    // The tower's name as the player knows it; a template without a description of its own shows its level.
    const Tarvel::TowerRecord* record = Tarvel::Tables::Instance().Tower().Get(*t);
    if (lbTowerName) lbTowerName->text = record && !record->DisplayName.empty() ? record->DisplayName : t->unitName;
    // The stored level counts from 0: a levelAttributeIngame of 0 reads "Level 1".
    if (lbTowerDesp)
        lbTowerDesp->text = t->desp != NoDescription ? t->desp : "Level " + std::to_string(t->levelAttributeIngame + 1);
    const bool inBattle = UsesInBattleUpgrade(t);
    // The in-battle upgrade takes a single button, or none at the last level. Otherwise there is
    // one button per option, as far as the list of buttons reaches.
    const int options = inBattle ? (t->IsMaxLevelIngame() ? 0 : 1) : t->GetUpgradeOptionCount();
    const int type = t->GetUpgradeType();
    for (size_t i = 0; i < upgradeButtons.size(); ++i) {
        UIButton& b = upgradeButtons[i];
        // With one option and three buttons, index 0 is shown and 1 and 2 are hidden. Buttons are
        // switched both ways because the same ones served the previous tower.
        if (int(i) >= options) {
            b.SetActive(false);
            continue;
        }
        // This case is tested first, since such a tower has no option whose price or replacement
        // could be asked for. It shows the level mark instead of an icon.
        if (inBattle) {
            const std::vector<float> cost = t->GetUpgradeIngameCost();
            b.SetInteractable(t->CanUpgradeIngame());
            if (b.lbMain) b.lbMain->text = UIBuildButton::CostText(cost);
            if (b.imgMain) b.imgMain->gameObject()->SetActive(false);
            if (b.imgAlt) b.imgAlt->gameObject()->SetActive(true);
        } else if (type == 1) {
            // Type 1 replaces the tower with another one, so the button carries that tower's icon.
            // Without a replacement the button is disabled, and an empty icon name keeps the
            // sprite it had.
            UnitTower* next = t->GetUpgradeTower(int(i));
            b.SetInteractable(next && RscManager::HasSufficientRsc(next->GetUpgradeCost(0)));
            if (b.lbMain) b.lbMain->text = UIBuildButton::CostText(next ? next->GetCost(-1) : std::vector<float>{});
            if (b.imgMain) {
                if (next && !next->icon.name.empty()) b.imgMain->sprite = next->icon.name;
                b.imgMain->gameObject()->SetActive(true);
            }
            if (b.imgAlt) b.imgAlt->gameObject()->SetActive(false);
        } else {
            const std::vector<float> cost = t->GetUpgradeCost(0);
            b.SetInteractable(RscManager::HasSufficientRsc(cost));
            if (b.lbMain) b.lbMain->text = UIBuildButton::CostText(cost);
            if (b.imgMain) b.imgMain->gameObject()->SetActive(false);
            if (b.imgAlt) b.imgAlt->gameObject()->SetActive(true);
        }
        b.SetActive(true);
    }
    if (buttonSell.lbMain) buttonSell.lbMain->text = UIBuildButton::CostText(t->GetSellValue());
    buttonSell.SetActive(!t->disableSelling);
    const bool turret = t->IsTurret();
    if (targetModeObj) targetModeObj->SetActive(turret && allowTargetModeSwitch);
    if (turret && allowTargetModeSwitch) UpdateTargetModeDisplay();
    // All three must hold: a turret, a panel that allows the control, and directional targeting on
    // the tower itself.
    const bool dir = turret && allowTargetDirSwitch && t->UseDirectionalTargeting();
    if (targetDirObj) targetDirObj->SetActive(dir);
    if (dir) {
        sliderTargetDir = t->targetingDir;
        // Loading the tower's own direction must not fire onValueChanged, which would write the
        // value back and refresh the selection.
        if (sliderDir) sliderDir->SetValueWithoutNotify(sliderTargetDir);
        if (lbTargetDir) lbTargetDir->text = std::to_string(int(std::lround(sliderTargetDir)));
    }
}

void UITowerSelect::UpdateTargetModeDisplay() {
    if (sTower && buttonTargetMode.lbMain) buttonTargetMode.lbMain->text = TargetModeName(sTower->targetMode);
}

void UITowerSelect::TargetDirSliderValueChange(float value) {
    // The value is kept even when no tower is set; the tower, label and selection follow only when
    // there is one.
    sliderTargetDir = value;
    if (!sTower) return;
    sTower->targetingDir = value;
    if (lbTargetDir) lbTargetDir->text = std::to_string(int(std::lround(value)));
    // Comes after targetingDir is stored, so the refresh runs with the new direction in place. The
    // label rounds to whole degrees: 89.6 reads 90.
    SelectControl::RefreshUnit();
}

void UITowerSelect::OnUpgradeButton(engine::GameObject* butObj) {
    // Hide clears the flag at once, so a second press while the panel fades out cannot upgrade
    // again.
    if (!S().showing || !sTower) return;
    const int i = UI::GetItemIndex(butObj, upgradeButtons);
    UnitTower* t = sTower.get();
    const bool inBattle = UsesInBattleUpgrade(t);
    // Checked again at the press, because the button's enabled state dates from the last
    // UpdateDisplay and resources may have changed since.
    if (inBattle ? t->CanUpgradeIngame() : RscManager::HasSufficientRsc(t->GetUpgradeCost(i))) {
        engine::Log::Info("UITowerSelect: " + t->unitName + " upgraded");
        if (inBattle) t->UpgradeIngame();
        else t->Upgrade(i);
        SelectControl::ClearUnit();
        Hide(false);
    } else {
        engine::Log::Info("Insufficient resources");
    }
    // Runs whether or not the upgrade went through, so a refused press also closes the tooltip
    // while the panel stays open.
    UITooltip::Hide();
}

void UITowerSelect::OnSellButton() {
    if (!S().showing || !sTower) return;
    UITooltip::Hide();
    // The name is read before Sell, and nothing after Sell here reads the tower.
    engine::Log::Info("UITowerSelect: " + sTower->unitName + " sold");
    sTower->Sell();
    SelectControl::ClearUnit();
    Hide(false);
}

void UITowerSelect::OnTargetModeButton() {
    if (!S().showing || !sTower) return;
    sTower->CycleTargetMode();
    engine::Log::Info("UITowerSelect: " + sTower->unitName + " targets " + TargetModeName(sTower->targetMode));
    // Only the label of the mode changes, so the rest of the panel is not filled again.
    UpdateTargetModeDisplay();
}

void UITowerSelect::OnHoverUpgradeButton(engine::GameObject* butObj) {
    const int i = UI::GetItemIndex(butObj, upgradeButtons);
    // The cast turns a negative index into a very large one, so the single comparison rejects both
    // ends of the range.
    engine::RectTransform* rect = size_t(i) < upgradeButtons.size() ? upgradeButtons[size_t(i)].rectT.get() : nullptr;
    // Pivot code 2 puts the tooltip's top right corner on the given point, so it extends left and
    // down from there; the offset raises it by 0.25.
    if (sTower && rect) UITooltip::ShowUpgrade(sTower.get(), i, UI::GetCorner(rect, 2), 2, {0, 0.25f, 0});
}

void UITowerSelect::OnHoverSellButton() {
    if (sTower && buttonSell.rectT) UITooltip::ShowSell(sTower.get(), UI::GetCorner(buttonSell.rectT.get(), 2), 2, {0, 0.25f, 0});
}

void UITowerSelect::OnExitButton() { UITooltip::Hide(); }

}  // namespace Dravik

namespace Dravik {

namespace {
// A framework button: its background and cost text "Text", an icon "Image" and a level mark "ImageAlt".
UIButton PanelButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos, const std::string& title,
                     engine::Color color) {
    using Tarvel::MenuUi;
    engine::Button* b = MenuUi::MakeButton(parent, name, pos, {120, 110}, "", nullptr, color);
    // Looked up before the title is added, so the text found is the button's own label, which
    // becomes the cost line at the bottom.
    if (engine::Text* cost = b->GetComponentInChildren<engine::Text>()) {
        cost->transform()->SetLocalPosition({0, -36, 0});
        cost->GetComponent<engine::RectTransform>()->size = {110, 30};
        cost->color = {1, 0.9f, 0.3f, 1};
    }
    // The title, icon and mark take no pointer hits, which leaves hovering and pressing to the
    // button beneath them.
    MenuUi::Label(b->transform(), "Title", {0, 36}, {116, 30}, title)->raycastTarget = false;
    MenuUi::Panel(b->transform(), "Image", {0, 2}, {44, 44}, "", engine::Color::white())->raycastTarget = false;
    MenuUi::Panel(b->transform(), "ImageAlt", {0, 2}, {24, 24}, "UpMark", engine::Color::white())->raycastTarget = false;
    // Wrapped last, once the named children exist; Build reads imgMain and imgAlt from the result
    // straight away.
    return UIButton(b->gameObject());
}
}  // namespace

UITowerSelect* UITowerSelect::Build(engine::Transform* canvas) {
    using Tarvel::MenuUi;
    engine::GameObject* go = MenuUi::Node(canvas, "UITowerSelect", {0, 0}, MenuUi::ScreenSize);
    // Inactive while the parts are put together, so the panel wakes with its fields filled.
    go->SetActive(false);
    auto* panel = go->AddComponent<UITowerSelect>();
    engine::Image* bg = MenuUi::Panel(go->transform(), "Panel", {683, 584}, {760, 160}, "", {0.08f, 0.1f, 0.14f, 0.9f});
    engine::Transform* box = bg->transform();
    panel->lbTowerName = MenuUi::Label(box, "TowerName", {-250, 50}, {240, 36}, "");
    panel->lbTowerDesp = MenuUi::Label(box, "TowerDesp", {-250, -10}, {240, 70}, "", {0.8f, 0.85f, 0.9f, 1});
    // Only the template is built here; Start makes the other two from it.
    panel->upgradeButtons.push_back(PanelButton(box, "BuildButton", {-55, 0}, "Upgrade", {0.25f, 0.45f, 0.8f, 1}));
    panel->buttonSell = PanelButton(box, "ButtonSell", {150, 0}, "Sell", {0.7f, 0.3f, 0.2f, 1});
    // A sale has no icon or level mark, and UpdateDisplay touches only the text and visibility of
    // this button, so both stay hidden.
    if (panel->buttonSell.imgAlt) panel->buttonSell.imgAlt->gameObject()->SetActive(false);
    if (panel->buttonSell.imgMain) panel->buttonSell.imgMain->gameObject()->SetActive(false);
    engine::GameObject* mode = MenuUi::Node(box, "TargetMode", {300, 0}, {150, 110});
    panel->targetModeObj = mode;
    engine::Button* mb = MenuUi::MakeButton(mode->transform(), "ButtonTargetMode", {0, -10}, {150, 80}, "", nullptr,
                                            {0.35f, 0.3f, 0.5f, 1});
    // Room for the longest mode, "Nearest To Goal".
    if (engine::Text* label = mb->GetComponentInChildren<engine::Text>()) label->fontSize = 16;
    MenuUi::Label(mode->transform(), "Title", {0, 44}, {150, 26}, "Target")->raycastTarget = false;
    panel->buttonTargetMode = UIButton(mb->gameObject());
    // The direction of a turret that sees only part of the round: a strip under the panel.
    panel->allowTargetDirSwitch = true;
    engine::Image* dirBox = MenuUi::Panel(box, "TargetDir", {0, -110}, {520, 56}, "", {0.08f, 0.1f, 0.14f, 0.9f});
    engine::GameObject* dir = dirBox->gameObject();
    panel->targetDirObj = dir;
    MenuUi::Label(dir->transform(), "Title", {-190, 0}, {120, 40}, "Direction")->raycastTarget = false;
    panel->sliderDir = DirectionSlider::Build(dir->transform(), {20, 0}, 280);
    panel->lbTargetDir = MenuUi::Label(dir->transform(), "Value", {215, 0}, {70, 40}, "");
    // Stays hidden until UpdateDisplay meets a turret with directional targeting.
    dir->SetActive(false);
    // The object is left active at alpha 0; Start deactivates it unless the panel is showing by
    // then.
    go->SetActive(true);
    return panel;
}

}  // namespace Dravik
