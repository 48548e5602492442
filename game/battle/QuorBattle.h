#pragma once
// Small battle questions and actions shared by the battle's parts: kinds of creeps, effect durations, creep
// templates by name, the towers a platform can take now, and firing an attack from every shoot point of a unit.
#include <string_view>
#include <vector>

#include "game/data/GameMode.h"
#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"

namespace Dravik {

class AttackInfo;
class BuildPlatform;
class CreepDB;
class Effect;
class ShootObject;
class Unit;
class UnitCreep;
class UnitTower;

struct QuorBattle {
    static Tarvel::ItemSourceEarn GetSource(Tarvel::GameMode mode);
    static Tarvel::ItemSourceEarn GetSource(Tarvel::ItemID id);
    static bool IsBossCreep(Unit* unit);
    static bool IsMachineCreep(Unit* unit);
    // Sets the duration only when `dur` is above 0.
    static Effect* SetDuration(Effect* eff, float dur);
    static Effect* SetDurationRemain(Effect* eff, float dur);
    // The first creep template whose unit name matches in any letter case, or none.
    static UnitCreep* GetItem(std::string_view unitName);
    // The first buildable tower the platform does not exclude, or none (its id -1).
    static UnitTower* GetTowerPrebuilt(const BuildPlatform* platform);
    static int GetBuildableId(const BuildPlatform* platform);
    // The buildable towers the platform does not exclude and the resources can pay now, in order.
    static std::vector<UnitTower*> GetTowersCanBuildNow(const BuildPlatform* platform);
    // One pooled shot per shoot point of `unit`; the last carries the attack (taken from `aInfo`), the others
    // only fly at its target.
    static void DoShoot(Unit* unit, AttackInfo& aInfo, ShootObject* shootObject);
};

}  // namespace Dravik
