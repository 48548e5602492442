#pragma once
// What the units ask of the battle they fight in: whether it plays, its gate and life, its resources, the creeps
// and towers on the field, the creeps' routes, the towers' platforms and the looks of a death. The battle
// implements it and wires it into each battle's scope; without a battle (a unit on its own) every question has
// the answer of an empty field and every request does nothing.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/combat/RscList.h"
#include "game/combat/Unit.h"
#include "game/data/GameRoot.h"

namespace Dravik {

class BuildPlatform;
class Path;
class UnitCreep;
class UnitMainBase;
class UnitTower;

// Why resources are gained; the perk rules of each kind apply to it.
enum class CombatGain : int32_t { Generic = 0, CreepKilled = 1, WaveCleared = 2, RscTower = 3 };

struct CombatField {
    static constexpr const char* SeamName = "CombatField";
    virtual ~CombatField() = default;

    // The battle's state, its gate and its life.
    virtual bool HasGameStarted() const = 0;
    virtual bool IsGamePlaying() const = 0;
    virtual UnitMainBase* Gate() const = 0;
    virtual void LostLife(int value) = 0;
    virtual void GainLife(int value) = 0;

    // The battle's resources.
    virtual void GainRsc(const std::vector<int>& list, CombatGain type) = 0;
    virtual void GainRsc(const std::vector<float>& list, CombatGain type) = 0;
    virtual bool HasSufficientRsc(const std::vector<float>& list) const = 0;
    virtual bool SpendRsc(const std::vector<float>& list) = 0;
    virtual float GetSellMultiplier() const = 0;

    // The creeps on the field and the waves they come in.
    virtual const std::vector<Unit*>& GetActiveUnitList() const = 0;
    virtual void GetUnitsWithinRange(const Unit* src, float range, UnitTower_TargetGroup group, int count,
                                     std::vector<Unit*>& out) const = 0;
    // The same about a point of the field (an area a skill or a booster strikes).
    virtual void GetUnitsWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup group, int count,
                                     std::vector<Unit*>& out) const = 0;
    // The draw that ends a range query with a `count` above 0: when `out` holds at least `count` units, `count` of
    // them drawn at random (each drawn one swapped to the front), the rest dropped.
    static void KeepRandom(std::vector<Unit*>& out, int count) {
        if (count <= 0 || int(out.size()) < count) return;
        for (int i = 0; i < count; ++i) std::swap(out[size_t(i)], out[size_t(engine::Random::Range(i, int(out.size())))]);
        out.resize(size_t(count));
    }
    virtual void AddActiveUnit(Unit* unit) = 0;
    virtual void RemoveActiveUnit(Unit* unit) = 0;
    // A unit being destroyed leaves every list of the field.
    virtual void Forget(Unit* unit) = 0;
    virtual int GetCurrentWaveIndex() const = 0;
    virtual void ClearCleanWaveFlag(int waveIdx) = 0;
    virtual void CreepDestroyed(UnitCreep* creep, bool reachDest) = 0;
    virtual void SubUnitSpawned(UnitCreep* creep) = 0;
    virtual void CountCreepKill() = 0;
    virtual bool IsBossCreep(Unit* unit) const = 0;
    // The hit-point level each wave index adds (times the row's hit points), and the gauntlet's experience.
    virtual float WaveIdxOffsetCreepHpLevel() const = 0;
    virtual void GainGauntletExp(int exp) = 0;
    // The camera shake of a heavy death: `strength` world units for `seconds`.
    virtual void ShakeCamera(float strength, float seconds) = 0;

    // A creep's walk along its route (the arguments of UnitCreep::Init).
    virtual void PutOnRoute(UnitCreep* creep, Path* p, int wpIndex, int subWpIndex, bool resetPos, bool reverse,
                            const std::vector<Path*>* prevPath, const std::vector<engine::Vector3>* subPath,
                            float offsetOverride) = 0;
    // One step of the route of a creep that moves itself.
    virtual void StepRoute(UnitCreep* creep, float dt) = 0;
    virtual bool RouteLoops(const Path* p) const = 0;
    // Arrival at the end of a looping route: the route again from its first section.
    virtual void RestartRoute(UnitCreep* creep) = 0;
    // Arrival at the end of a route that does not loop: off the route, facing the gate (where it stands).
    virtual void LeaveRoute(UnitCreep* creep, const UnitMainBase* gate) = 0;
    // The creep dies on its route: off it, where it was heading.
    virtual void DropRoute(UnitCreep* creep) = 0;
    // Where a creep released by `parent` appears, and its route from the parent's place.
    virtual engine::Vector3 SubCreepSpawnPoint(const UnitCreep* parent) const = 0;
    virtual void ContinueRoute(const UnitCreep* parent, UnitCreep* sub) = 0;

    // The points of the level's ground routes (every waypoint of each, in route order), and the first waypoint of
    // the route a creep walks (false without one). A droid's skills aim by them; without a battle there are none.
    virtual void GetGroundRoutePoints(std::vector<engine::Vector3>& out) const { out.clear(); }
    virtual bool GetRouteStart(const UnitCreep*, engine::Vector3&) const { return false; }

    // The towers on the field and their platforms.
    virtual const std::vector<Unit*>& GetActiveTowerList() const = 0;
    virtual const std::vector<UnitTower*>& GetSupportTowerList() const = 0;
    virtual float GetGridSize() const = 0;
    virtual void GetTowersWithinRange(const Unit* src, float range, std::vector<Unit*>& out) const = 0;
    virtual void PreBuildTower(UnitTower* tower) = 0;
    virtual void RemoveTower(Unit* tower) = 0;
    virtual UnitTower* BuildTower(UnitTower* prefab, BuildPlatform* platform, int nodeID, bool useRsc) = 0;
    virtual UnitTower* BuildTower(UnitTower* prefab, engine::Vector3 pos, bool useRsc) = 0;
    virtual void AddTower(UnitTower* tower, BuildPlatform* platform, int nodeID) = 0;
    // The platform's node is free again; after a sale the platform offers its tower again.
    virtual void FreePlatformNode(BuildPlatform* platform, int nodeID) = 0;
    virtual void ReopenPlatform(BuildPlatform* platform) = 0;

    // The field of the current battle; none outside a battle.
    static CombatField* Current() { return Tarvel::BattleScope().Find<CombatField>(); }
    // The creeps and the towers on the current battle's field; none outside a battle.
    static const std::vector<Unit*>& ActiveUnits() {
        static const std::vector<Unit*> none;
        const CombatField* f = Current();
        return f ? f->GetActiveUnitList() : none;
    }
    static const std::vector<Unit*>& ActiveTowers() {
        static const std::vector<Unit*> none;
        const CombatField* f = Current();
        return f ? f->GetActiveTowerList() : none;
    }
};


}  // namespace Dravik
