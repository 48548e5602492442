#pragma once
// What units ask of the battle-wide perk service: the modifier and the multiplier the bought unit perks give a
// statistic, by the definition id of a tower, creep or droid, and the on-hit effect lists and effect changes of
// effect perks.
#include <cstdint>
#include <vector>

#include "game/data/GameRoot.h"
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
    // The perk totals of one id as a unit keeps them between its reads: good while the perks' answers stay as
    // they are (no perk bought, no registry or battle changed) in the same running game. Null: neutral.
    struct KeptTotals {
        uint64_t                answers = 0;
        const Tarvel::GameRoot* root = nullptr;
        int                     prefabID = -1;
        const float*            mod = nullptr;
        const float*            mul = nullptr;
    };
    // The same parts as Parts, from the totals `kept` holds, fetched again when they may have changed.
    static StatParts Parts(UnitStat stat, int prefabID, KeptTotals& kept) {
        const Tarvel::GameRoot* root = &Tarvel::GameRoot::Current();
        if (kept.answers != answersStamp || kept.root != root || kept.prefabID != prefabID) Keep(kept, prefabID);
        if (kept.mod == nullptr) return {};
        return {kept.mod[size_t(stat)], kept.mul[size_t(stat)]};
    }
    // Raised whenever a kept answer of the perks may no longer hold: their caches dropped, made or destroyed.
    static const uint64_t& answersStamp;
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

private:
    static void Keep(KeptTotals& kept, int prefabID);
};

}  // namespace Dravik
