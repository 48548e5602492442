#pragma once
// The values a perk carries: one effect-table row read as a modifier (amounts added) or a multiplier (factors),
// statistic by statistic. Field names are the unit statistics' names, so the combat code reads them as it reads
// its own effects.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/UnitStat.h"

namespace Tarvel {
struct EffectRecord;
}

namespace Dravik {

// The statistics of a perk's effect: the shared table's, and the lists and counts a perk lends. Defaults are those
// of a new unit statistic.
struct PerkStats : UnitStatValues {
    static constexpr std::string_view TypeName = "Dravik.PerkStats";
    static constexpr bool IsValueType = true;

    // All values 1 (multiplier) or 0 (modifier), `aoeTargetCount` 1 for a multiplier. The
    // crit factors against creeps, `towerSkillId`, `upgradeIngame` and the id lists are kept. `cost` and `rscGain`
    // become one entry per in-battle resource: 1 for a multiplier, 0 for a modifier.
    void Reset(bool isMultiplier, int32_t resourceCount);

    void Visit(engine::FieldVisitor& v);

    std::vector<float>   cost;
    bool                 overrideExistingEffect = false;
    std::vector<int32_t> effectOnHitIDList;
    std::vector<float>   rscGain;
    int32_t              aoeTargetCount = -1;
    int32_t              towerSkillId = -1;
    int32_t              upgradeIngame = 1;
};

// A perk's effect: its statistics and the flags it lends to the effects it modifies.
struct PerkEffect {
    static constexpr std::string_view TypeName = "Dravik.PerkEffect";
    static constexpr bool IsValueType = true;

    bool IsMultiplier() const { return effType == Effect_EffType::Multiplier; }
    // Clears the flags; a multiplier gets its statistics and duration at 1, a modifier at 0.
    void Reset(int32_t resourceCount);
    // Fills the effect from its table row, as every effect is filled.
    void LoadCsv(const Tarvel::EffectRecord& rec, int32_t resourceCount);

    void Visit(engine::FieldVisitor& v);

    int32_t                prefabID = -1;
    std::string            name;
    std::string            desp;
    std::string            icon;
    bool                   stackable = false;
    float                  duration = 1.0f;
    Effect_EffType         effType = Effect_EffType::Multiplier;
    bool                   stun = false;
    bool                   instantKill = false;
    float                  individualChance = 1.0f;
    PerkStats              stats;
};

}  // namespace Dravik
