/*
 * Answers the combat code's questions about the battle by passing them to the game control,
 * spawner, tower and resource managers that own the state. Most calls are plain forwards; the
 * route calls do more. PutOnRoute binds a creep to its CreepMover, StepRoute then advances that
 * mover from the creep's own step, and ContinueRoute hands a parent's progress on to the creep it
 * spawns. Without a controller the gate is null, the level offset is 0 and gauntlet experience is
 * dropped.
 */
#include "game/battle/BattleCombatField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/CameraControl.h"
#include "game/battle/CreepMover.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/Path.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitMainBase.h"

namespace Dravik {

namespace {

// Converts by number, so both enums must keep the same values in the same order. The assertion
// checks RscTower alone at compile time; a value added to one has to be added to the other.
RscManager::GainType GainTypeOf(CombatGain type) {
    static_assert(int(CombatGain::RscTower) == int(RscManager::GainType::RscTower));
    return RscManager::GainType(int(type));
}

}  // namespace

// The rare first lookup, kept out of line so that Controller stays small enough to inline into its
// frequent callers.
[[gnu::noinline]] void BattleCombatField::FindController() const { controller_ = &QuorGameControl::Registration(); }

// Caches the address of the registration, not the controller itself. The instance is read through
// it on each call, so a controller that is replaced or removed is noticed, and callers must expect
// null.
inline QuorGameControl* BattleCombatField::Controller() const {
    if (!controller_) [[unlikely]] FindController();
    return controller_->get();
}

bool BattleCombatField::HasGameStarted() const { return Game().HasGameStarted(); }
bool BattleCombatField::IsGamePlaying() const { return Game().IsGamePlaying(); }
UnitMainBase* BattleCombatField::Gate() const {
    QuorGameControl* c = Controller();
    return c ? c->MainBase.get() : nullptr;
}
void BattleCombatField::LostLife(int value) { GameControl::LostLife(value); }
void BattleCombatField::GainLife(int value) { GameControl::GainLife(value); }

void BattleCombatField::GainRsc(const std::vector<int>& list, CombatGain type) {
    RscManager::GainRsc(list, GainTypeOf(type));
}
void BattleCombatField::GainRsc(const std::vector<float>& list, CombatGain type) {
    RscManager::GainRsc(list, GainTypeOf(type));
}
bool BattleCombatField::HasSufficientRsc(const std::vector<float>& list) const {
    return RscManager::HasSufficientRsc(list);
}
bool BattleCombatField::SpendRsc(const std::vector<float>& list) { return RscManager::SpendRsc(list); }
float BattleCombatField::GetSellMultiplier() const { return RscManager::GetSellMultiplier(); }

const std::vector<Unit*>& BattleCombatField::GetActiveUnitList() const { return Spawner().activeUnitList.Units(); }
// A null source empties the list, as the caller's buffer may still hold the units of an earlier
// scan.
void BattleCombatField::GetUnitsWithinRange(const Unit* src, float range, UnitTower_TargetGroup group, int count,
                                            std::vector<Unit*>& out) const {
    // Every tower's and creep's scan asks this: the source's position goes straight to the query.
    if (src) Spawner().UnitsWithinRange(src->GetPos(), range, group, count, out);
    else out.clear();
}
void BattleCombatField::GetUnitsWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup group, int count,
                                            std::vector<Unit*>& out) const {
    Spawner().UnitsWithinRange(pos, range, group, count, out);
}
void BattleCombatField::AddActiveUnit(Unit* unit) { SpawnManager::AddActiveUnit(unit); }
void BattleCombatField::RemoveActiveUnit(Unit* unit) { SpawnManager::RemoveActiveUnit(unit); }
// Tells both managers, since the unit may be a creep or a tower and the caller does not say which.
void BattleCombatField::Forget(Unit* unit) {
    SpawnManager::Forget(unit);
    TowerManager::RemoveTower(unit);
}
int BattleCombatField::GetCurrentWaveIndex() const { return Spawner().CurrentWaveIndex(); }
void BattleCombatField::ClearCleanWaveFlag(int waveIdx) { SpawnManager::ClearCleanWaveFlag(waveIdx); }
void BattleCombatField::CreepDestroyed(UnitCreep* creep, bool reachDest) {
    SpawnManager::CreepDestroyed(creep, reachDest);
}
void BattleCombatField::SubUnitSpawned(UnitCreep* creep) { SpawnManager::SubUnitSpawned(creep); }
void BattleCombatField::CountCreepKill() {
    // Counts only while a spawner exists; a kill without one is not recorded.
    if (SpawnManager* sm = SpawnManager::GetInstance()) sm->creepKillCount += 1;
}
bool BattleCombatField::IsBossCreep(Unit* unit) const { return QuorBattle::IsBossCreep(unit); }
float BattleCombatField::WaveIdxOffsetCreepHpLevel() const {
    QuorGameControl* c = Controller();
    return c ? c->WaveIdxOffsetCreepHpLevel : 0.0f;
}
void BattleCombatField::GainGauntletExp(int exp) {
    if (QuorGameControl* c = Controller()) c->GainGauntletExp(exp);
}
// The two arguments change places on the way: the camera takes the seconds first.
void BattleCombatField::ShakeCamera(float strength, float seconds) { CameraControl::Shake(seconds, strength); }

void BattleCombatField::PutOnRoute(UnitCreep* creep, Path* p, int wpIndex, int subWpIndex, bool resetPos,
                                   bool reverse, const std::vector<Path*>* prevPath,
                                   const std::vector<engine::Vector3>* subPath, float offsetOverride) {
    CreepMover* mover = CreepMover::Of(creep);
    // Set before InitRoute, so the creep is already listening when its route begins. The callback
    // holds a plain pointer to the creep and relies on the creep living as long as its mover.
    mover->onReachDestination = [creep](CreepMover&) { creep->ReachDestination(); };
    // The creep's own step moves it, so that spawning, casting and stuns hold it in place.
    mover->autoMove = false;
    mover->InitRoute(p, wpIndex, subWpIndex, resetPos, reverse, prevPath, subPath, offsetOverride);
}
void BattleCombatField::StepRoute(UnitCreep* creep, float dt) {
    // The creep's route walker is its mover (set as the mover wakes); no component search on every step.
    if (auto* mover = static_cast<CreepMover*>(creep->routeWalker); mover && !mover->autoMove) mover->Move(dt);
}
bool BattleCombatField::RouteLoops(const Path* p) const { return p && p->loop; }
// Collects the waypoints path by path, in route order. With a level its flying paths are left out;
// a waypoint shared by two paths appears twice.
void BattleCombatField::GetGroundRoutePoints(std::vector<engine::Vector3>& out) const {
    out.clear();
    std::vector<Path*> routes;
    if (QuorGameControl* c = Controller(); c && c->levelComponent) {
        const LevelPrefab* level = c->levelComponent.get();
        for (const engine::Ref<Path>& p : level->Paths())
            if (p && !level->IsFlyingPath(p.get())) routes.push_back(p.get());
    } else {
        routes = Path::GetIndividualPathList();  // a field without a map: the routes built for it
    }
    for (Path* p : routes)
        for (const engine::Ref<engine::Transform>& t : p->waypointTList)
            if (t) out.push_back(t->position());
}
// Returns false and leaves the output untouched when the creep is null or has no path, so the
// result must be checked before the point is used.
bool BattleCombatField::GetRouteStart(const UnitCreep* creep, engine::Vector3& out) const {
    if (!creep || !creep->path) return false;
    out = creep->path->GetFirstWP();
    return true;
}
void BattleCombatField::RestartRoute(UnitCreep* creep) {
    if (CreepMover* mover = creep->GetComponent<CreepMover>()) mover->RestartLoop();
}
void BattleCombatField::LeaveRoute(UnitCreep* creep, const UnitMainBase* gate) {
    // Without a gate the creep's own position becomes the goal, so it leaves the route without
    // heading anywhere else.
    if (CreepMover* mover = creep->GetComponent<CreepMover>())
        mover->LeaveRoute(gate ? gate->GetPos() : mover->GetPos());
}
// Unlike LeaveRoute, this aims for the point the mover was already heading to, and a mover without
// a path is left alone.
void BattleCombatField::DropRoute(UnitCreep* creep) {
    if (CreepMover* mover = creep->GetComponent<CreepMover>(); mover && mover->path)
        mover->LeaveRoute(mover->GetTargetPos());
}
engine::Vector3 BattleCombatField::SubCreepSpawnPoint(const UnitCreep* parent) const {
    engine::Vector3 at = parent->GetPos();
    if (auto* mover = parent->GetComponent<CreepMover>(); mover && !mover->subPath.empty()) {
        // The index may already be past the end once the last sub point is reached: with 4 points
        // an index of 4 becomes 3.
        const size_t i = size_t(std::min<int>(mover->subWpIdx, int(mover->subPath.size()) - 1));
        engine::Vector3 dir = mover->subPath[i] - at;
        // Too short a direction cannot be normalized, so the parent's own position is used.
        if (dir.magnitude() > 1e-5f) at = at + dir.normalized() * engine::Random::Range(-1.0f, 1.0f);
    }
    return at;
}
// The sub creep takes over the parent's waypoint indices, direction and path lists, and so walks
// on from there instead of starting again. Without a mover or a path it gets index 0 and no lists.
void BattleCombatField::ContinueRoute(const UnitCreep* parent, UnitCreep* sub) {
    const CreepMover* mover = parent->GetComponent<CreepMover>();
    if (mover && parent->path)
        sub->Init(parent->waveIdx, parent->path, mover->wpIdx, mover->subWpIdx, false, mover->reverse,
                  &mover->prevPathList, &mover->subPath, -1);
    else sub->Init(parent->waveIdx, parent->path, 0, 0, false, false, nullptr, nullptr, -1);
}

const std::vector<Unit*>& BattleCombatField::GetActiveTowerList() const { return Towers().activeTowerList; }
const std::vector<UnitTower*>& BattleCombatField::GetSupportTowerList() const {
    return TowerManager::GetSupportTowerList();
}
float BattleCombatField::GetGridSize() const { return TowerManager::GetGridSize(); }
void BattleCombatField::GetTowersWithinRange(const Unit* src, float range, std::vector<Unit*>& out) const {
    // Cleared before the source is tested, so a null source gives an empty list rather than old
    // entries.
    out.clear();
    if (src) Towers().TowersWithinRange(src->GetPos(), range, out);
}
void BattleCombatField::PreBuildTower(UnitTower* tower) { TowerManager::PreBuildTower(tower); }
void BattleCombatField::RemoveTower(Unit* tower) { TowerManager::RemoveTower(tower); }
UnitTower* BattleCombatField::BuildTower(UnitTower* prefab, BuildPlatform* platform, int nodeID, bool useRsc) {
    return TowerManager::BuildTower(prefab, platform, nodeID, useRsc);
}
UnitTower* BattleCombatField::BuildTower(UnitTower* prefab, engine::Vector3 pos, bool useRsc) {
    return TowerManager::BuildTower(prefab, pos, useRsc);
}
void BattleCombatField::AddTower(UnitTower* tower, BuildPlatform* platform, int nodeID) {
    TowerManager::AddTower(tower, platform, nodeID);
}
void BattleCombatField::FreePlatformNode(BuildPlatform* platform, int nodeID) {
    if (platform) platform->RemoveTower(nodeID);
}
void BattleCombatField::ReopenPlatform(BuildPlatform* platform) {
    // Does nothing for a null platform or for one without a build checker, so callers need not
    // test either.
    if (BuildPlatformMoneyCheck* checker = platform ? platform->buildChecker() : nullptr) checker->EnableBuild();
}

}  // namespace Dravik
