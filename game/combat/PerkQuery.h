#pragma once
// What units ask of the battle-wide perk service: a modifier added to a start value and a multiplier applied to
// one, by the definition id of a tower, creep or ability, and the on-hit effect lists and effect changes of
// effect perks.
#include <vector>

namespace Dravik {

class Effect;

struct PerkQuery {
    enum class Stat {
        HP, SH, SHRegen, SHStagger, DmgMin, DmgMax, AttackRange, AOE, CD, Hit, Crit, CritMul, Dodge, DmgReduc,
        CritReduc, EffOnHitChance, CreepCrit, BossCrit, FlyingCreepCrit, AoeTargetCount,
    };
    static float Mod(Stat stat, int prefabID, float start);
    static float Mul(Stat stat, int prefabID, float start);
    // Per resource kind; `list` holds one entry per kind.
    static void ModRscGain(int prefabID, std::vector<float>& list);
    static void MulRscGain(int prefabID, std::vector<float>& list);
    static int ModSkillId(int prefabID);
    static int ModUpgradeIngame(int prefabID, int start);
    // None (null) when no perk overrides or appends to the unit's on-hit effects.
    static const std::vector<int>* UnitOverrideOnHitEff(int prefabID);
    static const std::vector<int>* UnitAppendOnHitEff(int prefabID);
    // Folds the effect perks that name the effect into `effect` (a copy).
    static void ModifyEffect(Effect& effect);
};

}  // namespace Dravik
