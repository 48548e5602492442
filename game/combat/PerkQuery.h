#pragma once
// What units ask of the battle-wide perk service: the modifier and the multiplier the bought unit perks give a
// statistic, by the definition id of a tower, creep or droid, and the on-hit effect lists and effect changes of
// effect perks.
#include <vector>

#include "game/data/UnitStat.h"

namespace Dravik {

class Effect;

struct PerkQuery {
    // A statistic's parts from the perks: added, then multiplied. Neutral without perks.
    struct StatParts {
        float mod = 0.0f;
        float mul = 1.0f;
    };
    static StatParts Parts(UnitStat stat, int prefabID);
    static int ModAoeTargetCount(int prefabID, int start);
    static int MulAoeTargetCount(int prefabID, int start);
    // Per resource kind; `list` holds one entry per kind.
    static void ModRscGain(int prefabID, std::vector<float>& list);
    static void MulRscGain(int prefabID, std::vector<float>& list);
    static int ModSkillId(int prefabID);
    static int ModUpgradeIngame(int prefabID, int start);
    // None (null) when no perk overrides or appends to the unit's on-hit effects. The list stays as it is until
    // the next perk is bought.
    static const std::vector<int>* UnitOverrideOnHitEff(int prefabID);
    static const std::vector<int>* UnitAppendOnHitEff(int prefabID);
    // Folds the effect perks that name the effect into `effect` (a copy).
    static void ModifyEffect(Effect& effect);
};

}  // namespace Dravik
