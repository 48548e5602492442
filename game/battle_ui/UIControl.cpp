/*
 * Turns the pointer into battle actions: taps that select, build or aim an ability, drags that
 * swap towers between platforms, and the canvas fades and end popups around them. Update reads the
 * input each frame; a press goes to OnCursorDown, and a press held long or far enough goes to
 * EnterDragDrop, with ExitDragDrop finishing on release. PlatformAt and TowerNode give both paths
 * the same idea of what lies under the pointer. The pending ability index and the current instance
 * live in the battle scope's state, so static methods can reach them. OnGameOver starts a routine
 * that waits for the gate's ending and then picks a popup.
 */
#include "game/battle_ui/UIControl.h"

#include "game/battle_ui/UIAbilityButton.h"
#include "game/skills/AbilityManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelCampaignManager.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/SelectInfo.h"
#include "game/battle/TapDamage.h"
#include "game/battle/LightningBolt.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/PrefabDictionary.h"
#include "game/battle_ui/BuildMenu.h"
#include "game/battle/TowerManager.h"
#include "game/battle_ui/PopupGameWin.h"
#include "game/battle_ui/UI.h"
#include "game/combat/TowerSkinGameObject.h"
#include "engine/physics/Collider.h"
#include "engine/core/Instantiate.h"
#include "game/combat/UnitDB.h"
#include "game/battle/NodeTD.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/data/QuorView.h"
#include "game/battle_ui/UIBuildButton.h"
#include "game/battle_ui/UITowerSelect.h"
#include "game/battle_ui/UIPerkScreen.h"
#include "game/battle/SelectControl.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ItemValue.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupChests.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

// The state belongs to the battle scope and not to this object, so the static ability methods work
// on it without an instance.
UIControl::State& UIControl::S() { return BattleScope().State<State>(); }

namespace {

using Dravik::BuildPlatform;
using Dravik::GameControl;
using Dravik::Unit;

// Null while there is no user data; callers fall back to defaults.
LevelDataManager* Levels() {
    UserData* u = UserData::Instance();
    return u ? u->levelDataManager.get() : nullptr;
}

// Null stands alike for no platform, no such node and an empty node, so callers that must tell
// these apart test the platform or node themselves.
Unit* TowerOn(BuildPlatform* p, int32_t nodeID = 0) {
    if (!p) return nullptr;
    Dravik::NodeTD* node = p->GetNode(nodeID);
    return node ? node->GetTower() : nullptr;
}

// The cast of a null unit is null, so an empty node is not a gate and callers need no check of
// their own.
bool IsGate(Unit* u) { return dynamic_cast<Dravik::UnitMainBase*>(u) != nullptr; }

// The node whose tower a press on `node` of the platform means: that node's own tower, or else the tower that
// stands elsewhere on the platform (a tower on a large platform is drawn over all its cells); `node` itself on a
// platform without towers.
int32_t TowerNode(BuildPlatform* p, int32_t node) {
    // With a tower on node 0 of a four-node platform, a press on node 3 gives 0; if node 3 has its
    // own tower, it gives 3. A null platform gives the node back unchanged.
    if (!p || TowerOn(p, node)) return node;
    for (int32_t i = 0; i < p->GetNodeCount(); ++i)
        if (TowerOn(p, i)) return i;
    return node;
}

engine::Vector2 Pointer() {
    engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

}  // namespace

// Each string is the key handed to the visitor with its member, so the spelling is part of the
// key, "hideMarketingObjets" included.
void UIControl::Visit(engine::FieldVisitor& v) {
    v.Field("touchMode", touchMode);
    v.Field("IsFastBuild", IsFastBuild);
    v.Field("IsUseQuorBuildMenu", IsUseQuorBuildMenu);
    v.Field("usePieMenuForBuild", usePieMenuForBuild);
    v.Field("alwaysShowHPOverlay", alwaysShowHPOverlay);
    v.Field("scaleReferenceWidth", scaleReferenceWidth);
    v.Field("hideMarketingObjets", hideMarketingObjets);
    v.Field("allCanvas", allCanvas);
    v.Field("canvasShowOnStart", canvasShowOnStart);
    v.Field("timePressTestDrag", timePressTestDrag);
    v.Field("distanceTestDrag", distanceTestDrag);
}

// ---- Rules

UIControl::EndPopup UIControl::EndPopupFor(GameModeControl control, bool playerWon, bool bossFirstWin) {
    switch (control) {
        case GameModeControl::Tower_Defense:
            if (!playerWon) return EndPopup::Lose;
            // The boss's first win shows the prize draw before the win popup; a later win goes
            // straight to it.
            return bossFirstWin ? EndPopup::RandomRewardThenWin : EndPopup::Win;
        // This mode ends in the same popup whether the player won or lost.
        case GameModeControl::Gauntlet_Defense: return EndPopup::Win;
        case GameModeControl::Story_Defense: return playerWon ? EndPopup::Win : EndPopup::QuestLostBox;
    }
    // Reached only by a mode without a case above; the caller opens nothing for it.
    return EndPopup::None;
}

// Moving towers is free until the game has started. With a fee of 25, swapping two towers costs
// 50, moving one to an empty node costs 25, and a count of 0 costs nothing.
float UIControl::SwapFee(float switchTowerFee, int32_t count, bool started) {
    return started ? switchTowerFee * float(count) : 0.0f;
}

// The order coins, gems, card matters: the caller pairs the entries with its weights by position.
// The card comes last because it may be absent, which leaves the first two pairs right.
std::vector<ItemValue> UIControl::BossRewardEntries(int32_t playingLevel) {
    std::vector<ItemValue> out;
    int32_t coins = engine::Random::Range(3000, 6000);
    // Rounds down to a multiple of 50: a draw of 4237 has remainder 37 and gives 4200.
    out.push_back(ItemValue(ItemID::Coin, coins - coins % 50));
    out.push_back(ItemValue(ItemID::Gem, engine::Random::Range(10, 30)));
    std::vector<ItemValue> cards = PopupGameWin::GetCardReward(playingLevel);
    // The draw is used directly as an index, so it relies on the integer range leaving out its
    // upper bound; the empty list is ruled out first.
    if (!cards.empty()) out.push_back(cards[size_t(engine::Random::Range(0, int(cards.size())))]);
    return out;
}

// ---- Lifecycle

void UIControl::Awake() {
    S().instance = this;
    // Makes the bolt ahead of the first drag; the result is not needed here because SnapEffect
    // keeps it.
    SnapEffect();
    for (auto& g : allCanvas)
        if (g) {
            // Canvases start invisible and let presses through; Fade undoes both, so a group left
            // out of the fades would stay that way.
            g->alpha = 0;
            g->blocksRaycasts = false;
        }
    _switchTowerFee = GameConfigTable::SwitchTowerFee();
    IsUsingDragDropSwitch = true;
    // -1 means that no ability waits for a target. The state is shared, so a value left by an
    // earlier control is cleared here.
    S().pendingAbilityIdx = -1;
}


// Each subscription keeps its token for OnDisable. Two of the handlers capture this object, so
// they must not outlive its enabled time; a new subscription here needs its counterpart there.
void UIControl::OnEnable() {
    BattleScope().Wire<BattleBackKey>(*this);
    gameOverListener_ = Dravik::Dravik::onGameOverE.Subscribe([this](bool won) { OnGameOver(won); });
    animListener_ = Dravik::CameraControl::OnAnimComplete().Subscribe([this] { OnAnimComplete(); });
    buildableListener_ = Dravik::Dravik::onNewBuildableE.Subscribe(
        [](Dravik::UnitTower* t) { Dravik::UIBuildButton::NewBuildable(t); });
    replaceListener_ = Dravik::Dravik::onReplaceBuildableE.Subscribe(
        [](int i, Dravik::UnitTower* t) { Dravik::UIBuildButton::ReplaceBuildable(i, t); });
    abilityListener_ = Dravik::Dravik::onNewAbilityE.Subscribe(
        [](Dravik::Ability* a) { Dravik::UIAbilityButton::NewAbility(a); });
}

void UIControl::OnDisable() {
    BattleScope().Unwire<BattleBackKey>(this);
    Dravik::Dravik::onGameOverE.Unsubscribe(gameOverListener_);
    Dravik::CameraControl::OnAnimComplete().Unsubscribe(animListener_);
    Dravik::Dravik::onNewBuildableE.Unsubscribe(buildableListener_);
    Dravik::Dravik::onReplaceBuildableE.Unsubscribe(replaceListener_);
    Dravik::Dravik::onNewAbilityE.Unsubscribe(abilityListener_);
}

void UIControl::OnDestroy() {
    // Another control may have registered itself in its Awake before this one is destroyed; only
    // our own registration is withdrawn.
    if (S().instance == this) S().instance = nullptr;
    S().pendingAbilityIdx = -1;
}

// ---- Each frame

bool UIControl::PointerOverUI() const {
    // The UI is asked about finger 0 while the screen is touched, and about id -1 when there is no
    // touch.
    int id = engine::Input::touchCount() > 0 ? 0 : -1;
    return Dravik::UI::IsCursorOnUI(id);
}

void UIControl::Update() {
    // A drag of the framework's own (a new tower from the build palette) takes the pointer alone.
    if (Dravik::TowerManager::InDragNDropPhase()) return;
    bool down = engine::Input::GetMouseButtonDown(0);
    bool up = engine::Input::GetMouseButtonUp(0);
    bool overUI = PointerOverUI();
    // Kept for the whole press: the drag threshold is measured from here, and EnterDragDrop looks
    // here for the tower to pick up.
    if (down) pressPos_ = engine::Input::mousePosition();
    // A press on a tower grabs the tower: the drag moves it, never the view.
    if (down && !overUI && IsUsingDragDropSwitch && !InTargetSelectionMode()) {
        // The node is moved to the one that holds the tower, so a press on a bare cell of a large
        // tower's platform still grabs it. The gate cannot be dragged, so a press on it leaves the
        // view free to pan.
        int32_t node = 0;
        BuildPlatform* pressed = PlatformAt({pressPos_.x, pressPos_.y}, &node);
        Unit* grabbed = TowerOn(pressed, TowerNode(pressed, node));
        if (grabbed && !IsGate(grabbed))
            if (Dravik::CameraControl* rig = Dravik::CameraControl::Instance()) rig->HoldDragPan();
    }
    // Taps act on the press, not the release, so a drag that follows has already opened a menu or
    // panel; EnterDragDrop closes it again.
    if (down && !overUI && !InTargetSelectionMode()) OnCursorDown();
    // At this point wasCursorOnUI still holds the previous frame's answer, as it is refreshed only
    // further down. Moving that line up would change which releases count as a tap on the field.
    if (up && !wasCursorOnUI && S().pendingAbilityIdx >= 0) {
        int32_t index = S().pendingAbilityIdx;
        // Cleared before the call, because the call sets the index again when the tap finds no
        // valid target.
        S().pendingAbilityIdx = -1;
        OnCursorDownAbilityTargetMode(index);
    }
    if (engine::Input::GetMouseButtonDown(1)) Dravik::UIAbilityButton::ClearSelect();
    // From here on the flag is this frame's answer, and the drag test below reads it that way.
    wasCursorOnUI = overUI;

    if (!IsUsingDragDropSwitch) return;
    // A drag that passes over a button (the menu its press opened) goes on; only a press that starts on the UI
    // drags nothing.
    if (engine::Input::GetMouseButtonDown(1) || up || (wasCursorOnUI && !isDragDropping)) {
        // Runs on frames without a drag too, such as while the pointer rests on the UI. It then
        // swaps nothing but resets the hold timer and the last position, so time spent over a
        // button does not count towards a drag.
        ExitDragDrop();
        return;
    }
    bool held = engine::Input::GetMouseButton(0);
    if (isDragDropping) {
        if (dndTowerFake) {
            engine::Camera* cam = engine::Camera::main();
            int32_t node = 0;
            BuildPlatform* hover = PlatformAt(Pointer(), &node);
            if (cam) {
                engine::Vector3 p = engine::Input::mousePosition();
                engine::Ray ray = cam->ScreenPointToRay(p);
                // Meets the pointer's ray with the level plane at the copy's present height, so
                // the copy slides without rising or sinking. From a camera at height 12 with the
                // copy at 2 and a direction y of -0.5, d is (2 - 12) / -0.5 = 20. A nearly level
                // ray has no usable meeting point, and a negative d lies behind the camera; in
                // both cases the copy stays put.
                if (std::fabs(ray.direction.y) > 1e-5f) {
                    float y = dndTowerFake->transform()->position().y;
                    float d = (y - ray.origin.y) / ray.direction.y;
                    if (d > 0) dndTowerFake->transform()->SetPosition(ray.GetPoint(d));
                }
            }
            // The bolt runs from the tower under the finger to the platform it would land on, or back home.
            engine::GameObject* home = movingPlatform.get();
            engine::GameObject* target = hover && hover->gameObject() != home ? hover->gameObject() : home;
            if (target) ShowSnap(dndTowerFake->transform()->position(), target->transform()->position());
        }
    } else if (held && lastFrameMousePos) {
        // The last position is empty on the frame of the press, so timing begins on the next frame
        // the button is held.
        testDragCooldown += engine::Time::deltaTime();
        engine::Vector3 now = engine::Input::mousePosition();
        // Finger jitter is not a drag: the distance counts from the press, not from the last frame.
        float moved = std::hypot(now.x - pressPos_.x, now.y - pressPos_.y);
        // Either test starts the drag. With a distanceTestDrag of 5 and an engine threshold of 10,
        // the pointer must move 10 pixels; a still finger starts it once timePressTestDrag has
        // passed.
        if (moved >= std::max(distanceTestDrag, engine::EventSystem::pixelDragThreshold) ||
            testDragCooldown >= timePressTestDrag)
            EnterDragDrop();
    }
    // The drag test only asks whether this is set; ExitDragDrop empties it, which makes the next
    // press start afresh.
    if (held) lastFrameMousePos = engine::Input::mousePosition();
}

// ---- The back key

bool UIControl::CloseTopmostMenu() {
    // One press closes one thing, in the order perk screen, tower panel, build menu. The result
    // tells the caller whether the press was used up.
    if (Dravik::UIPerkScreen::IsShowing()) {
        Dravik::UIPerkScreen::Hide();
        engine::Log::Info("Back key: the perk screen closed");
        return true;
    }
    if (Dravik::UITowerSelect::IsShowing()) {
        Dravik::UITowerSelect::Hide(true);
        // The selection goes with the panel, or the tower would stay selected with nothing showing
        // it.
        Dravik::SelectControl::ClearUnit();
        engine::Log::Info("Back key: the tower panel closed");
        return true;
    }
    Dravik::BuildMenu* menu = Dravik::BuildMenu::instance();
    if (!menu || !menu->gameObject()->activeInHierarchy()) return false;
    // A menu may be active yet fully faded out; that counts as closed and does not use up the
    // press.
    if (menu->canvasGroup && menu->canvasGroup->alpha <= 0) return false;
    menu->Hide();
    engine::Log::Info("Back key: the build menu closed");
    return true;
}

// ---- Taps

BuildPlatform* UIControl::PlatformAt(engine::Vector2 screen, int32_t* nodeID) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    // A level ray never meets the platforms' planes, and the divisions below would blow up.
    if (std::fabs(ray.direction.y) < 1e-5f) return nullptr;
    float grid = Dravik::TowerManager::GetGridSize();
    BuildPlatform* best = nullptr;
    float bestDistance = 0;
    for (BuildPlatform* p : engine::GameObject::FindObjectsOfType<BuildPlatform>()) {
        // A platform without nodes has nowhere to build or hold a tower, so it cannot be hit.
        if (!p->gameObject()->activeInHierarchy() || p->GetNodeCount() == 0) continue;
        engine::Vector3 pos = p->transform()->position();
        // Each platform is tested on the plane of its own height, so raised ones are hit where
        // they are seen. Zero or a negative distance means the plane is not ahead of the camera.
        float d = (pos.y - ray.origin.y) / ray.direction.y;
        if (d <= 0) continue;
        engine::Vector3 hit = ray.GetPoint(d);
        float yaw = p->transform()->eulerAngles().y;
        // Turning the offset back by the platform's yaw lets a rotated platform be tested as an
        // upright rectangle.
        engine::Vector3 local = engine::Quaternion::Euler(0, -yaw, 0) * (hit - pos);
        // Half the side in world units: a size of 3 on a grid of 2 reaches 3 either way from the
        // centre. A size under 1 counts as one cell.
        float hx = std::max(p->size.x, 1.0f) * grid / 2;
        float hz = std::max(p->size.y, 1.0f) * grid / 2;
        if (std::fabs(local.x) > hx || std::fabs(local.z) > hz) continue;
        // Where platforms overlap on the screen the one nearest the camera wins; on a tie the
        // first found stays.
        if (best && d >= bestDistance) continue;
        best = p;
        bestDistance = d;
        // Written only on a hit that becomes the best so far, so the node always belongs to the
        // returned platform. On a miss the caller's value is untouched, which is why callers start
        // it at 0.
        if (nodeID) {
            Dravik::NodeTD* node = p->GetNearestNode(hit, 0);
            *nodeID = node ? node->ID : 0;
        }
    }
    return best;
}

// Handles a press on the field, in a fixed order: a creep first, then the game's own menu if that
// is in use, and only otherwise the framework's panel and build buttons. Each stage returns, so
// one press has one meaning.
void UIControl::OnCursorDown() {
    // A tap on a creep is the gate's tap shot (the battle controller fires it), never a tap on the field below.
    if (GameControl::HasGameStarted() && Dravik::TapDamage::CreepAt(engine::Input::mousePosition())) return;
    if (IsUseQuorBuildMenu) {
        // A tap on the field closes the tower panel its menu opened.
        if (Dravik::UITowerSelect::IsShowing()) Dravik::UITowerSelect::Hide(false);
        // The game's own menu: the tower's upgrade and sale, or the platform's tower to build.
        std::shared_ptr<Dravik::SelectInfo> info = Dravik::TowerManager::GetSelectInfo(engine::Input::mousePosition(), -1, 1, 1);
        // The menu is shown for whatever the tower manager finds at the pointer, not for a
        // platform found by PlatformAt.
        if (Dravik::BuildMenu* menu = Dravik::BuildMenu::instance()) menu->Show(std::move(info));
        else engine::Log::Warning("UIControl: the battle has no build menu to open");
        return;
    }
    // The framework's buttons: the panel of a tapped tower, or the build buttons of a tapped free node.
    int32_t node = 0;
    BuildPlatform* platform = PlatformAt(Pointer(), &node);
    Unit* tower = TowerOn(platform, TowerNode(platform, node));
    // The gate fails this test and, being a unit, the free-node test below as well, so a tap on it
    // ends in the clearing at the bottom.
    if (platform && tower && !IsGate(tower)) {
        Dravik::SelectControl::SelectUnit(tower);
        // A unit on the node that is not a tower is selected without a panel.
        if (auto* t = dynamic_cast<Dravik::UnitTower*>(tower)) Dravik::UITowerSelect::Show(t);
        // The tower takes over from a node selected before, so the build buttons must not stay
        // open for that node.
        if (buildMode == BuildMode::PointNBuild) {
            Dravik::SelectControl::ClearNode();
            Dravik::UIBuildButton::Hide(true);
        }
        return;
    }
    if (platform && !tower && buildMode == BuildMode::PointNBuild) {
        // Fast building skips the buttons and builds the first tower on offer; with none on offer
        // the tap only closes the old selection.
        if (IsFastBuild) {
            std::vector<Dravik::UnitTower*> can = Dravik::QuorBattle::GetTowersCanBuildNow(platform);
            if (!can.empty()) Dravik::TowerManager::BuildTower(can.front(), platform, node, true);
        } else {
            Dravik::UIBuildButton::Show(std::make_shared<Dravik::SelectInfo>(platform, node));
            Dravik::SelectControl::SelectNode(platform, node);
        }
        Dravik::SelectControl::ClearUnit();
        Dravik::UITowerSelect::Hide(false);
        return;
    }
    // Reached by bare ground, by the gate, and by a free node outside point-and-build mode. The
    // build buttons are cleared only in the mode that opens them by tap.
    if (buildMode == BuildMode::PointNBuild) {
        Dravik::SelectControl::ClearNode();
        Dravik::UIBuildButton::Hide(true);
    }
    Dravik::SelectControl::ClearUnit();
    Dravik::UITowerSelect::Hide(false);
}

void UIControl::OnCursorDownAbilityTargetMode(int32_t index) {
    // A tap that meets no valid target keeps the booster waiting for one.
    const Dravik::AbilityTargeting at = Dravik::AbilityManager::OnCursorDown(engine::Input::mousePosition(), index);
    // Update emptied the pending index before this call, so it has to be put back for the next
    // release to try again.
    if (!at.valid) {
        S().pendingAbilityIdx = index;
        return;
    }
    Dravik::AbilityManager::ActivateAbility(index, at.pos);
}

void UIControl::SelectAbility(int32_t index) {
    // The booster manager shows the aim marker from the selection on.
    Dravik::AbilityManager::SelectAbility(index);
    // With drag-and-drop targeting no later tap is awaited. The routine also needs a live control
    // to run on, so without one only the selection above takes place.
    if (UseDragNDropTgtMode() || !S().instance) return;
    S().instance->StartRoutine(S().instance->WaitReleaseThenPend(index));
}

engine::Routine UIControl::WaitReleaseThenPend(int32_t index) {
    // The release of the button's own tap is not the target's.
    for (;;) {
        // The second test ends the wait when the button is already up, since a release that has
        // passed would never be reported again.
        if (engine::Input::GetMouseButtonUp(0) || !engine::Input::GetMouseButton(0)) break;
        co_await engine::WaitNextFrame{};
    }
    // One more frame lets the release that ended the loop pass. Set at once, the index could be
    // taken by Update in that same frame and fire at the ability's own button.
    co_await engine::WaitNextFrame{};
    S().pendingAbilityIdx = index;
}

// Both halves are needed: the index makes the next release aim, while the manager holds the
// selection itself.
void UIControl::ClearSelectedAbility() {
    S().pendingAbilityIdx = -1;
    Dravik::AbilityManager::ClearSelect();
}

// ---- Drag and drop

void UIControl::EnterDragDrop() {
    if (Dravik::BuildMenu* menu = Dravik::BuildMenu::instance())
        if (menu->gameObject()->activeSelf()) menu->Hide();
    // A drag leaves no tower's panel open over the towers it moves.
    if (Dravik::UITowerSelect::IsShowing()) Dravik::UITowerSelect::Hide(true);
    // Set before the checks below, so a press that held nothing movable still counts as a drag
    // until release and is not tried again each frame. ExitDragDrop then finds no moving platform
    // and swaps nothing.
    isDragDropping = true;
    Dravik::TowerManager::HideSampleTower();
    if (dndTowerFake) engine::Object::Destroy(dndTowerFake.get());
    dndTowerFake = nullptr;
    // The tower picked up is the one pressed on, wherever the pointer has moved since.
    int32_t node = 0;
    BuildPlatform* platform = PlatformAt({pressPos_.x, pressPos_.y}, &node);
    node = TowerNode(platform, node);
    // An empty platform passes, as it may carry a preview to move; a platform holding the gate
    // under the press does not.
    if (!platform || IsGate(TowerOn(platform, node))) return;
    movingPlatform = platform->gameObject();
    // Kept for the drop, when the pointer is elsewhere and the start node can no longer be found
    // from it.
    movingNode_ = node;
    // The tower dragged, or else the platform's shown preview; with neither, a copy of the platform's tower.
    Dravik::UnitTower* shown = nullptr;
    if (Unit* tower = TowerOn(platform, node)) shown = tower->GetTower();
    Dravik::BuildPlatformMoneyCheck* checker = platform->buildChecker();
    // The preview is considered only when no tower was found, and only while it is active.
    if (!shown && checker && checker->preview && checker->preview->gameObject()->activeSelf()) shown = checker->preview.get();
    Dravik::UnitTower* tmpl = shown ? Dravik::TowerDB::GetPrefab(shown->prefabID)
                                    : Dravik::TowerDB::GetPrefab(Dravik::QuorBattle::GetBuildableId(platform));
    Dravik::NodeTD* from = platform->GetNode(node);
    // Starts the copy where the player sees the tower or preview, else at the node, else at the
    // platform's own position.
    const engine::Vector3 at = shown ? shown->transform()->position() : from ? from->GetPos() : platform->GetPos();
    const engine::Quaternion rot = shown ? shown->transform()->rotation() : engine::Quaternion::identity();
    if (shown) {
        // The original stays in place with only its skin hidden. Its preview flag and skin state
        // are noted here because ExitDragDrop puts back exactly these values.
        dndTower = shown->gameObject();
        dndTowerIsPreview = shown->isPreview;
        dndTowerIsActive = shown->currentSkin && shown->currentSkin->gameObject()->activeSelf();
        if (shown->currentSkin) shown->currentSkin->gameObject()->SetActive(false);
    }
    engine::GameObject* fake = nullptr;
    if (Dravik::UnitTower* copy = tmpl ? engine::Instantiate(tmpl, at, rot) : nullptr) {
        copy->isPreview = true;
        copy->buildPlatform = platform;
        // The copy travels under the pointer, so its colliders are switched off to keep it out of
        // physics hits.
        for (engine::Collider* c : copy->gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(false);
        fake = copy->gameObject();
    } else {
        // With no template to copy, an empty object still takes the part: Update moves it and runs
        // the bolt from it, and SwapPlatforms reads the drop point from it.
        fake = engine::GameObject::Create("DRAG AND DROP Fake", gameObject()->scene());
        fake->transform()->SetPosition(at);
    }
    fake->SetName("DRAG AND DROP Fake");
    fake->SetActive(true);
    dndTowerFake = fake;
}

// Makes the bolt on first use and keeps it hidden for later drags. Returns null when there is no
// prefab, and tries again on the next call.
engine::GameObject* UIControl::SnapEffect() {
    if (!EffectSnapDrop)
        if (engine::GameObject* tpl = PrefabDictionary::Get(PrefabDictionary::PrefabId::LightningBolt)) {
            EffectSnapDrop = ObjectPoolManager::Spawn(tpl, {}, engine::Quaternion::identity());
            if (EffectSnapDrop) {
                // The template is the bolt's look; the bolt itself is added here, where the drag needs it.
                if (!EffectSnapDrop->GetComponent<Dravik::LightningBolt>()) EffectSnapDrop->AddComponent<Dravik::LightningBolt>();
                EffectSnapDrop->SetActive(false);
            }
        }
    return EffectSnapDrop.get();
}

void UIControl::ShowSnap(engine::Vector3 from, engine::Vector3 to) {
    engine::GameObject* snap = SnapEffect();
    auto* bolt = snap ? snap->GetComponent<Dravik::LightningBolt>() : nullptr;
    if (!bolt) return;
    // Both ends are set before the bolt is shown, so it does not appear between the places of an
    // earlier drag.
    bolt->Source = from;
    bolt->Destination = to;
    snap->SetActive(true);
    bolt->Refresh();
}

void UIControl::HideSnap() {
    if (EffectSnapDrop) EffectSnapDrop->SetActive(false);
}

void UIControl::ExitDragDrop() {
    Dravik::TowerManager::ExitDragNDropPhase();
    HideSnap();
    // Remembered before the flag is cleared, since this method also runs for plain taps, which
    // must not swap.
    bool wasDragging = isDragDropping;
    isDragDropping = false;
    testDragCooldown = 0;
    lastFrameMousePos.reset();
    if (movingPlatform && wasDragging) {
        auto* from = movingPlatform->GetComponent<BuildPlatform>();
        int32_t node = 0;
        // The drop target comes from the pointer's present place, while the start node is the one
        // stored by EnterDragDrop.
        BuildPlatform* to = PlatformAt(Pointer(), &node);
        node = TowerNode(to, node);
        bool ok = SwapPlatforms(from, to, movingNode_, node);
        if (ok) engine::Log::Info("Tower swap: " + std::to_string(feeCount) + " tower(s) moved for " +
                                  std::to_string(int(SwapFee(_switchTowerFee, feeCount, GameControl::HasGameStarted()))) +
                                  " gold");
        // Listeners hear of refused drops too, with false, including a tower put back on its own
        // platform.
        Dravik::Dravik::OnDragDropTower(ok);
    }
    movingPlatform = nullptr;
    // The dragged tower or preview shows again as it was.
    if (dndTower)
        if (auto* shown = dndTower->GetComponent<Dravik::UnitTower>()) {
            shown->isPreview = dndTowerIsPreview;
            if (shown->currentSkin) shown->currentSkin->gameObject()->SetActive(dndTowerIsActive);
        }
    dndTower = nullptr;
    // The copy goes last because SwapPlatforms starts the landing jump from its position.
    if (dndTowerFake) engine::Object::Destroy(dndTowerFake.get());
    dndTowerFake = nullptr;
}

// Exchanges what stands on two nodes of different platforms, and their previews. The checks and
// the payment come before the first change, so a refused swap leaves both platforms as they were.
// Either node may be empty; the swap is then a simple move.
bool UIControl::SwapPlatforms(BuildPlatform* from, BuildPlatform* to, int32_t fromNode, int32_t toNode) {
    if (!from || !to || from == to || !from->GetNode(fromNode) || !to->GetNode(toNode)) return false;
    Unit* moving = TowerOn(from, fromNode);
    Unit* staying = TowerOn(to, toNode);
    // Checked on both sides, so the gate can neither be moved nor be pushed aside by a tower
    // dropped on it.
    if (IsGate(moving) || IsGate(staying)) return false;
    // Counts real towers only, so exchanging two bare platforms with their previews is free.
    // ExitDragDrop reads the count afterwards for its log line.
    feeCount = (moving ? 1 : 0) + (staying ? 1 : 0);
    float fee = SwapFee(_switchTowerFee, feeCount, GameControl::HasGameStarted());
    Dravik::NodeTD* target = to->GetNode(toNode);
    engine::Vector3 at = target ? target->GetPos() : to->transform()->position();
    if (fee > 0) {
        std::vector<float> cost{fee};
        // Tested before spending, so a player who cannot pay for the whole swap pays nothing.
        if (!Dravik::RscManager::HasSufficientRsc(cost)) {
            Dravik::Dravik::TextOverlay(InsufficientText, at, {1, 0, 0, 1}, nullptr);
            return false;
        }
        Dravik::RscManager::SpendRsc(cost);
        char text[32];
        std::snprintf(text, sizeof text, "-%.0f", double(fee));
        Dravik::Dravik::TextOverlay(text, at, {1, 0, 0, 1}, Dravik::RscManager::GetRscIcon(0));
    }
    // The lists change platforms along with the towers, whether or not either node holds one.
    std::swap(from->unavailablePrefabIDList, to->unavailablePrefabIDList);
    // Both towers leave before either is placed. Placing the first earlier would let the second
    // removal take the newcomer off its node.
    if (moving) from->RemoveTower(fromNode);
    if (staying) to->RemoveTower(toNode);
    auto place = [](Unit* tower, BuildPlatform* platform, int32_t nodeID) {
        if (!tower) return;
        platform->BuildTower(nodeID, tower);
        // The node knows its tower and the tower knows its node; both sides have to be updated, or
        // they would disagree about where it stands.
        if (auto* t = dynamic_cast<Dravik::UnitTower*>(tower)) t->SetBuildPoint(platform, nodeID);
        if (Dravik::NodeTD* node = platform->GetNode(nodeID)) tower->transform()->SetPosition(node->GetPos());
    };
    // The tower dropped jumps from under the finger onto its new node; the one it displaces hops over.
    const engine::Vector3 dropAt = dndTowerFake ? dndTowerFake->transform()->position()
                                                : moving ? moving->transform()->position() : engine::Vector3{};
    place(moving, to, toNode);
    place(staying, from, fromNode);
    // The tower already stands at its new node, so the jump is given its starting point
    // explicitly.
    if (moving)
        if (Dravik::NodeTD* n = to->GetNode(toNode)) QuorView::JumpTo(moving->transform(), n->GetPos(), 0, 0.1f, nullptr, dropAt);
    if (staying)
        if (Dravik::NodeTD* n = from->GetNode(fromNode)) {
            // The displaced tower starts from the node it has just left, since its own position
            // has been overwritten by the placing.
            const engine::Vector3 was = target ? target->GetPos() : n->GetPos();
            QuorView::JumpTo(staying->transform(), n->GetPos(), 2, 0.25f, nullptr, was);
        }
    SwapPreviews(from, to, dropAt);
    return true;
}

void UIControl::SwapPreviews(BuildPlatform* from, BuildPlatform* to, engine::Vector3 dropAt) {
    Dravik::BuildPlatformMoneyCheck* a = from->buildChecker();
    Dravik::BuildPlatformMoneyCheck* b = to->buildChecker();
    // Previews are exchanged only between two platforms that both have a checker; otherwise
    // neither is touched.
    if (!a || !b) return;
    // After this swap b holds the preview that came from the dragged side, which is why the calls
    // below send b's to the target platform and a's back to the start.
    std::swap(a->preview, b->preview);
    // A shown preview travels as the tower going its way does; a hidden one is simply placed.
    auto move = [](Dravik::UnitTower* preview, BuildPlatform* platform, float height, float time, engine::Vector3 start) {
        if (!preview) return;
        preview->buildPlatform = platform;
        const engine::Vector3 end = platform->GetPos();
        if (preview->gameObject()->activeSelf()) QuorView::JumpTo(preview->transform(), end, height, time, nullptr, start);
        else preview->transform()->SetPosition(end);
    };
    move(b->preview.get(), to, 0, 0.1f, dropAt);
    move(a->preview.get(), from, 2, 0.25f, to->GetPos());
    // Each halo stays with its platform; their shown states change places.
    engine::GameObject* ha = a->previewHalo.get();
    engine::GameObject* hb = b->previewHalo.get();
    // Both states are read before either is written, or the second halo would copy the first one's
    // new state.
    const bool aShown = ha && ha->activeSelf();
    const bool bShown = hb && hb->activeSelf();
    if (ha) ha->SetActive(bShown);
    if (hb) hb->SetActive(aShown);
}

// ---- Fades

void UIControl::Fade(const std::vector<engine::Ref<engine::CanvasGroup>>& groups) {
    for (auto& g : groups) {
        if (!g) continue;
        engine::CanvasGroup* group = g.get();
        // A group may still be fading from an earlier call; two tweens writing the same alpha
        // would work against each other.
        engine::Tween::Kill(group);
        engine::Tween::To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.5f);
        // Presses are taken from the start of the half-second fade, not from its end.
        group->blocksRaycasts = true;
    }
}

// These groups wait for the camera's opening animation, while the full set waits for the first
// creep.
void UIControl::OnAnimComplete() { Fade(canvasShowOnStart); }

void UIControl::OnSpawnCreep() {
    // Only the first creep starts the fade; later ones would restart it on canvases already shown.
    if (isShownAllCanvas) return;
    isShownAllCanvas = true;
    Fade(allCanvas);
}

void UIControl::HideUIGame() {
    for (auto& o : hideMarketingObjets)
        if (o) o->SetActive(false);
}

void UIControl::ShowUIGame() {
    for (auto& o : hideMarketingObjets)
        if (o) o->SetActive(true);
}

// ---- Game over

void UIControl::OnGameOver(bool playerWon) {
    // Counts a battle played, won or lost; the kills are added whenever there is a spawner to ask.
    MissionManager::Achieve(MissionID::Play_Campaign, 1);
    if (Dravik::SpawnManager* spawner = Dravik::SpawnManager::GetInstance())
        MissionManager::Achieve(MissionID::Kill_Enemies, spawner->creepKillCount);
    StartRoutine(WaitThenOpenEndPopup(playerWon));
}

// Lets the gate play its ending, then decides on the popup from the mode, the result and the
// level's record. The managers are looked up after the wait, so they are the ones present when the
// popup opens.
engine::Routine UIControl::WaitThenOpenEndPopup(bool playerWon) {
    float wait = 0;
    Dravik::QuorGameControl* battle = Dravik::QuorGameControl::Instance();
    Dravik::UnitMainBase* gate = battle ? battle->MainBase.get() : nullptr;
    // Falls back to a search of the scene when the battle control is absent or names no gate; the
    // first one found is used.
    if (!gate)
        for (Dravik::UnitMainBase* g : engine::GameObject::FindObjectsOfType<Dravik::UnitMainBase>()) {
            gate = g;
            break;
        }
    // The gate is told of the result here and answers with the seconds its ending needs. Without a
    // gate the popup follows at once.
    if (gate) wait = gate->OnGameEnd(playerWon);
    if (wait > 0) co_await engine::WaitSeconds{wait};

    LevelDataManager* levels = Levels();
    GameModeControl control = levels ? levels->ControlMode : GameModeControl::Tower_Defense;
    // A running battle's own mode takes precedence over the one in the level data.
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance()) control = q->ControlMode;
    // The sign is dropped, so a playing level of -7 is looked up as level 7.
    int32_t level = levels ? std::abs(levels->playingLevel()) : 0;
    bool bossFirstWin = false;
    if (control == GameModeControl::Tower_Defense && playerWon) {
        LevelCampaignManager* campaign = LevelCampaignManager::Instance();
        const LevelData* record = levels ? levels->GetLevelData(level) : nullptr;
        // A missing record counts as never won. The test depends on this win not having been added
        // to the record yet.
        bossFirstWin = campaign && campaign->IsBossLevel(level) && (!record || record->winCount == 0);
    }
    PopupManager* popups = PopupManager::Instance();
    if (!popups) co_return;
    // Captures nothing and finds the manager again, because after a prize draw it is called later,
    // from the draw's popup.
    auto openWin = [] {
        if (PopupManager* p = PopupManager::Instance()) {
            p->CloseCurrentPopup();
            p->OpenPopup<PopupGameWin>(PopupID::PopupGameWin);
        }
    };
    switch (EndPopupFor(control, playerWon, bossFirstWin)) {
        case EndPopup::None: break;
        case EndPopup::Win: openWin(); break;
        case EndPopup::RandomRewardThenWin: {
            // The boss's first-win prizes, weighted coins 50, gems 45 and a tower card 5.
            std::vector<ItemValue> entries = BossRewardEntries(level);
            const float weights[3] = {50, 45, 5};
            std::vector<SpinItem> prizes;
            // The bound of 3 keeps the index inside the weights should the entries ever grow;
            // without a card only the first two weights are used.
            for (size_t i = 0; i < entries.size() && i < 3; ++i) prizes.push_back({entries[i], weights[i]});
            // The win popup is passed along as the follow-up instead of being opened here, where
            // it would compete with the draw.
            PopupRandomReward::Open(std::move(prizes), "levelBoss", openWin);
            break;
        }
        case EndPopup::Lose:
            popups->CloseCurrentPopup();
            popups->OpenPopup<Popup>(PopupID::PopupGameLose);
            break;
        case EndPopup::QuestLostBox:
            // However the box is closed (its buttons, its close button, the back key), the battle is left.
            PopupMessage::Show(
                QuestLostTitle, QuestLostText,
                [] {
                    if (FirebaseManager* analytics = FirebaseManager::Instance())
                        analytics->buttonPress("PopupGameWin", FirebaseManager::BtnID::Menu);
                },
                [] {}, "OK", "No", [] { Dravik::GameControl::MainMenu(); });
            break;
    }
}

}  // namespace Tarvel
