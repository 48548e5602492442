/*
 * Opens a small menu over a tapped build platform: a price and a build button when it is empty, or
 * the upgrade, sale and target buttons for the tower on it. Show is the entry: it closes what was
 * open, keeps the selection in sInfo and the tower in uTower, lets ShowBuild or ShowSelect switch
 * the widgets, then shows the screen and places it clear of other controls. The click handlers act
 * on those two fields and close the menu through HideScreen. While the menu is open, a resource
 * change refreshes which buttons can be pressed, but not the prices.
 */
#include "game/battle_ui/BuildMenu.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdio>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/NodeTD.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/SelectControl.h"
#include "game/battle/SelectInfo.h"
#include "game/combat/Dravik.h"
#include "game/battle/TowerManager.h"
#include "game/battle_ui/BattleHud.h"
#include "game/battle_ui/UITowerSelect.h"
#include "game/battle_ui/WaveProgress.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitTower.h"
#include "game/services/AudioManager.h"
#include "game/data/GameRoot.h"

namespace Dravik {

BuildMenu::State& BuildMenu::S() { return Tarvel::BattleScope().State<State>(); }

namespace {
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void PlayClick() {
    if (Tarvel::AudioManager* audio = Tarvel::AudioManager::Instance()) audio->PlaySound("BtnClick");
}

// The tower the platform holds, on whichever of its cells it stands.
UnitTower* FirstNodeTower(const SelectInfo* info) {
    BuildPlatform* p = info ? info->platform.get() : nullptr;
    NodeTD* node = p ? TowerManager::TowerNodeOf(p) : nullptr;
    Unit* u = node ? node->GetTower() : nullptr;
    return u ? u->GetTower() : nullptr;
}
}  // namespace

// Falls back to a scene search when OnCreate has not set the pointer or OnDestroy has cleared it;
// the result can still be null, so callers check it.
BuildMenu* BuildMenu::instance() {
    if (!S().instance) S().instance = engine::GameObject::FindObjectOfType<BuildMenu>();
    return S().instance;
}

// The button fields must be set before this runs, or the null checks skip the subscriptions and
// the buttons do nothing. BuildMenuWidgets fills them while the object is inactive for that
// reason.
void BuildMenu::OnCreate() {
    S().instance = this;
    if (btn_Build) btn_Build->onClick.Subscribe([this] { OnClickBuild(); });
    if (btn_Sell) btn_Sell->onClick.Subscribe([this] { OnClickSell(); });
    if (btn_Upgrade) btn_Upgrade->onClick.Subscribe([this] { OnClickUpgrade(); });
    if (btn_Target) btn_Target->onClick.Subscribe([this] { OnClickTarget(); });
    SetShown(btn_Build.get(), false);
    SetShown(txtBuildCost.get(), false);
    SetShown(btn_Upgrade.get(), false);
    SetShown(txtUpgradeCost.get(), false);
    SetShown(btn_Sell.get(), false);
    SetShown(txtSellCost.get(), false);
    SetShown(btn_Target.get(), false);
}

void BuildMenu::OnDestroy() {
    if (rscToken_) Dravik::onRscChangedE.Unsubscribe(rscToken_);
    // Cleared only by the menu that holds the slot, so destroying an older one does not drop a
    // newer one.
    if (S().instance == this) S().instance = nullptr;
}

// Whole prices are printed without a fraction and the rest with up to six significant digits: 75
// gives "75", 2.5 gives "2.5", 12345.67 gives "12345.7". The 1e9 limit keeps the integer cast in
// range; 2e9 comes out as "2e+09".
std::string BuildMenu::CostText(float value) {
    if (std::floor(value) == value && std::fabs(value) < 1e9f) return std::to_string(int64_t(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(value));
    return buf;
}

bool BuildMenu::Show(std::shared_ptr<SelectInfo> info) {
    // Closing comes first, so even a tap that opens nothing takes down the menu of the previous
    // platform.
    HideScreen();
    if (!info || !info->HasValidPoint()) return false;
    sInfo = std::move(info);
    uTower = FirstNodeTower(sInfo.get());
    // The main base can stand on a platform as a tower too, but it gets no menu.
    if (uTower && dynamic_cast<UnitMainBase*>(uTower.get())) return false;
    if (uTower) ShowSelect();
    else if (sInfo->GetBuildableList().empty()) {
        // A platform that takes none of the battle's towers says why instead of staying silent.
        const char* why = sInfo->PathBlocked() ? "A tower here would block the path" : "No tower can be built here";
        engine::Log::Info(std::string("BuildMenu: ") + why);
        GameControl::InvalidAction(why);
        // True although no screen opens: the tap has been answered with a message.
        return true;
    }
    else ShowBuild();
    if (!rscToken_) rscToken_ = Dravik::onRscChangedE.Subscribe([this](const std::vector<int>&) { OnRscChanged(); });
    engine::Log::Info("BuildMenu: opened over " + sInfo->platform->gameObject()->name() + (uTower ? " for its tower" : ""));
    ShowScreen(0, true);
    // Placing comes after the widgets are switched and the screen is shown, because ClearPlace
    // measures only buttons active in the hierarchy.
    Place();
    return true;
}

void BuildMenu::Place() {
    engine::Camera* cam = CameraControl::GetMainCam();
    NodeTD* node = sInfo && sInfo->platform ? sInfo->platform->GetNode(sInfo->nodeID) : nullptr;
    if (!cam || !node || !rct_pivot || !rct_render) return;
    const engine::Vector3 vp = cam->WorldToViewportPoint(node->GetPos());
    // The viewport position is a share of the screen, so 0.25 across a 1000 wide area gives x =
    // 250.
    const engine::Vector2 at{vp.x * rct_render->size.x, vp.y * rct_render->size.y};
    // The pivot is set on the node first because ClearPlace reads the buttons' bounds from where
    // they stand now; measured at the previous place, the shift would be wrong.
    rct_pivot->transform()->SetLocalPosition({at.x, at.y, 0});
    const engine::Vector2 shift = ClearPlace();
    rct_pivot->transform()->SetLocalPosition({at.x + shift.x, at.y + shift.y, 0});
}

namespace {

engine::Rect ScreenRectOf(const engine::GameObject* go) {
    auto* rt = go->GetComponent<engine::RectTransform>();
    return rt ? rt->WorldBounds() : engine::Rect{};
}

// An object counts as under itself, since the walk starts at `go` and not at its parent.
bool Under(const engine::GameObject* go, const engine::GameObject* top) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == top) return true;
    return false;
}

}  // namespace

// The nearest shift of the menu from the tapped node (at most 240 across, 120 down) that keeps its shown buttons
// on the screen, right of the resource column, and off every other button the battle shows; none when nothing
// clears them all.
engine::Vector2 BuildMenu::ClearPlace() const {
    std::vector<engine::Rect> mine, others;
    for (engine::Button* b : gameObject()->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->activeInHierarchy()) mine.push_back(ScreenRectOf(b->gameObject()));
    if (mine.empty()) return {};
    // The search covers the whole scene, so the menu's own buttons have to be left out, or each
    // would collide with itself and no place would ever be clear.
    for (engine::Button* b : engine::GameObject::FindObjectsOfType<engine::Button>())
        if (b->isActiveAndEnabled() && !Under(b->gameObject(), gameObject())) others.push_back(ScreenRectOf(b->gameObject()));
    // The wave counter and the boss banner are drawn under the menu: the menu keeps off them, so neither hides it.
    if (Tarvel::WaveProgress* waves = Tarvel::BattleHud::Last().waveProgress) {
        if (waves->gameObject()->activeInHierarchy()) others.push_back(ScreenRectOf(waves->gameObject()));
        if (engine::GameObject* boss = waves->objBossWave ? waves->objBossWave->gameObject() : nullptr;
            boss && boss->activeInHierarchy())
            others.push_back(ScreenRectOf(boss));
    }
    const engine::Vector2 screen = rct_render->size;
    auto clear = [&](engine::Vector2 d) {
        for (const engine::Rect& r : mine) {
            const engine::Rect moved{r.x + d.x, r.y + d.y, r.width, r.height};
            if (moved.xMin() < ResourceColumnRight || moved.xMax() > screen.x || moved.yMin() < 0 || moved.yMax() > screen.y)
                return false;
            // A zero width marks an object without a RectTransform, whose empty rectangle must not
            // block a place.
            for (const engine::Rect& o : others)
                if (o.width > 0 && moved.Overlaps(o)) return false;
        }
        return true;
    };
    // Sideways moves are used up before the menu drops: (0, 0), (20, 0), (-20, 0) and so on to
    // (-240, 0), then (0, -60). A free place 200 to the side therefore wins over one 60 below, and
    // right wins over left at the same distance.
    for (float dy : {0.0f, -60.0f, -120.0f})
        for (float step = 0; step <= 240.0f; step += 20.0f)
            for (float dx : {step, -step})
                if (clear({dx, dy})) return {dx, dy};
    return {};
}

void BuildMenu::ShowSelect() {
    UnitTower* t = uTower.get();
    SetShown(btn_Build.get(), false);
    SetShown(txtBuildCost.get(), false);
    const bool upgradable = !t->IsMaxLevelIngame();
    SetShown(btn_Upgrade.get(), upgradable);
    SetShown(txtUpgradeCost.get(), upgradable);
    SetInteractable(btn_Upgrade.get(), t->CanUpgradeIngame());
    const std::vector<float> up = t->GetUpgradeIngameCost();
    // Only the first entry of the cost list is shown, and an empty list reads as 0.
    if (txtUpgradeCost) txtUpgradeCost->text = CostText(up.empty() ? 0 : up[0]);
    // A tower at its top level can still be sold.
    SetShown(btn_Sell.get(), true);
    SetShown(txtSellCost.get(), true);
    const std::vector<float> sell = t->GetSellValue();
    if (txtSellCost) txtSellCost->text = CostText(sell.empty() ? 0 : sell[0]);
    // A turret's target mode is changed on its panel.
    SetShown(btn_Target.get(), t->IsTurret());
    SelectControl::SelectUnit(t);
}

void BuildMenu::ShowBuild() {
    BuildPlatform* p = sInfo->platform.get();
    SetShown(btn_Build.get(), true);
    SetShown(txtBuildCost.get(), true);
    SetInteractable(btn_Build.get(), !QuorBattle::GetTowersCanBuildNow(p).empty());
    // Needs a non-empty buildable list, which Show has checked before it calls this. The price and
    // the sample come from this list even when nothing can be built right now, so the player still
    // sees the offer behind a disabled button.
    UnitTower* first = sInfo->GetBuildableList().front();
    const std::vector<float> cost = first->GetCost(-1);
    if (txtBuildCost) txtBuildCost->text = CostText(cost.empty() ? 0 : cost[0]);
    SetShown(btn_Sell.get(), false);
    SetShown(txtSellCost.get(), false);
    SetShown(btn_Upgrade.get(), false);
    SetShown(txtUpgradeCost.get(), false);
    SetShown(btn_Target.get(), false);
    TowerManager::ShowSampleTower(first->prefabID, *sInfo);
    // The marker (with its sparkles) on the tapped node while the menu offers its tower.
    SelectControl::SelectNode(p, sInfo->nodeID);
}

// Also takes back what the menu put on the field: the sample tower, the node marker and the range
// ring. sInfo and uTower stay set, so a filled sInfo does not mean that the menu is open.
void BuildMenu::HideScreen() {
    if (rscToken_) Dravik::onRscChangedE.Unsubscribe(rscToken_);
    HideScreen(0, true);
    TowerManager::HideSampleTower();
    SelectControl::ClearNode();
    if (RangeIndicator* r = SelectControl::GetRangeIndicator()) r->Hide();
}

// Refreshes both buttons whichever of them is shown; a missing platform or tower turns its button
// off.
void BuildMenu::OnRscChanged() {
    BuildPlatform* p = sInfo ? sInfo->platform.get() : nullptr;
    SetInteractable(btn_Build.get(), p && !QuorBattle::GetTowersCanBuildNow(p).empty());
    SetInteractable(btn_Upgrade.get(), uTower && uTower->CanUpgradeIngame());
}

void BuildMenu::OnClickBuild() {
    if (!sInfo) return;
    PlayClick();
    BuildPlatform* p = sInfo->platform.get();
    // The menu builds a platform's one tower: a platform that holds one builds nothing and costs nothing.
    const std::vector<UnitTower*> can =
        p && !TowerManager::TowerNodeOf(p) ? QuorBattle::GetTowersCanBuildNow(p) : std::vector<UnitTower*>{};
    // A price no longer covered is told, as a drag onto the platform would be.
    if (can.empty() || !TowerManager::BuildTower(can.front(), p, sInfo->nodeID, true))
        GameControl::InvalidAction("Insufficient Resources");
    HideScreen();
}

void BuildMenu::OnClickUpgrade() {
    if (!sInfo) return;
    PlayClick();
    UnitTower* t = uTower.get();
    // UpgradeIngame runs only after CanUpgradeIngame agrees, and a refusal by either shows the
    // message. With no tower left the menu just closes.
    if (t && !(t->CanUpgradeIngame() && t->UpgradeIngame())) GameControl::InvalidAction("Insufficient Resources");
    HideScreen();
}

void BuildMenu::OnClickSell() {
    if (!sInfo) return;
    PlayClick();
    // The tower the menu shows: a tap on another node of its platform still sells it.
    UnitTower* t = uTower ? uTower.get() : sInfo->GetTower();
    if (t) t->Sell();
    HideScreen();
}

void BuildMenu::OnClickTarget() {
    UnitTower* t = uTower.get();
    if (!sInfo || !t) return;
    PlayClick();
    // Closing comes before the selection because HideScreen clears the selected node and hides the
    // range ring; the other way round the ring would be lost.
    HideScreen();
    // The panel keeps the tower selected (its range ring shown) while it is open.
    SelectControl::SelectUnit(t);
    UITowerSelect::Show(t);
}

// Sets the pressable state and the face sprite together so they cannot disagree. A null button is
// ignored, which lets the callers pass unset fields.
void BuildMenu::SetInteractable(engine::Button* button, bool on) {
    if (!button) return;
    button->interactable = on;
    if (auto* face = button->gameObject()->GetComponent<engine::Image>())
        face->sprite = on ? spriteEnableButton : spriteDisableButton;
}

// Covers the widget references and sprite names only; the selection, the tower and the
// subscription token belong to an open menu and are left out.
void BuildMenu::Visit(engine::FieldVisitor& v) {
    v.Field("btn_Build", btn_Build);
    v.Field("txtBuildCost", txtBuildCost);
    v.Field("btn_Upgrade", btn_Upgrade);
    v.Field("txtUpgradeCost", txtUpgradeCost);
    v.Field("btn_Sell", btn_Sell);
    v.Field("txtSellCost", txtSellCost);
    v.Field("btn_Target", btn_Target);
    v.Field("spriteEnableButton", spriteEnableButton);
    v.Field("spriteDisableButton", spriteDisableButton);
    v.Field("rct_pivot", rct_pivot);
    v.Field("rct_render", rct_render);
}

void BuildMenu::RegisterType() { engine::ComponentRegistry::Register<BuildMenu>("BuildMenu"); }

}  // namespace Dravik
