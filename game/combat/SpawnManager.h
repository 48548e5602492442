#pragma once
// The living targetable creeps of a battle and the range queries through which towers, shots and splashes find
// them; and the towers on the field with theirs. Queries fill a list the caller owns, so a list iterated by a
// caller is never the live one that dying units leave.
#include <vector>

#include "game/data/FrameworkEnums.h"

namespace Dravik {

class Unit;

class SpawnManager {
public:
    static void AddActiveUnit(Unit* unit);
    // Announces the unit as untargetable first.
    static void RemoveActiveUnit(Unit* unit);
    // Drops the unit without announcing it (a unit that is destroyed).
    static void Forget(Unit* unit);
    static const std::vector<Unit*>& GetActiveUnitList() { return activeUnitList; }
    // Every active creep with hit points above 0 of the group whose horizontal distance from `srcUnit` is below
    // `range` plus its radius; when `count` is above 0 and at least that many qualify, a random `count` of them.
    static void GetUnitsWithinRange(const Unit* srcUnit, float range, UnitTower_TargetGroup tgtGroup, int count,
                                    std::vector<Unit*>& out);
    static void Clear() { activeUnitList.clear(); }

private:
    static inline std::vector<Unit*> activeUnitList;
};

class TowerManager {
public:
    static void AddTower(Unit* tower);
    static void RemoveTower(Unit* tower);
    static const std::vector<Unit*>& GetActiveTowerList() { return activeTowerList; }
    // Every active tower whose horizontal distance from `srcUnit` is below `range` plus its radius, in list order.
    static void GetUnitsWithinRange(const Unit* srcUnit, float range, std::vector<Unit*>& out);
    static void Clear() { activeTowerList.clear(); }

private:
    static inline std::vector<Unit*> activeTowerList;
};

}  // namespace Dravik
