#pragma once
// A booster's template: what the ability table gives it and the statistics it fires with, each with the booster
// perks of the battle folded in. Activation, costs and the booster effects come later.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

#include "game/data/FrameworkEnums.h"

namespace Tarvel {
struct AbilityRecord;
}

namespace Dravik {

// The statistics a booster's attack reads.
struct AbilityStats {
    static constexpr std::string_view TypeName = "Dravik.AbilityStats";
    void Visit(engine::FieldVisitor& v);

    float                cooldown = 1.0f;
    float                damageMin = 2.0f;
    float                damageMax = 2.0f;
    float                aoeRange = 0.0f;
    float                hit = 1.0f;
    float                critChance = 0.0f;
    float                critMultiplier = 0.0f;
    float                effectOnHitChance = 1.0f;
    int32_t              damageType = 0;
    std::vector<int32_t> effectOnHitIDList;
};

class Ability {
public:
    static constexpr std::string_view TypeName = "Dravik.Ability";

    using TargetType = Ability_TargetType;
    using EffectType = Ability_EffectType;

    // Base value plus the booster perks' modifiers, times their multipliers.
    float GetDamageMin() const;
    float GetDamageMax() const;
    float GetAOERange() const;
    float GetCrit() const;
    float GetCritMultiplier() const;
    float GetEffectOnHitChance() const;
    float GetHit() const;

    // The table row laid over the booster, and the row made from it (authoring export).
    void LoadCsv(const Tarvel::AbilityRecord& rec);
    Tarvel::AbilityRecord ToAbilityRecord() const;

    void Visit(engine::FieldVisitor& v);

    int32_t      prefabID = -1;
    int32_t      instanceID = -1;
    std::string  name;
    std::string  desp;
    std::string  icon;  // the booster sprite's name
    bool         requireTargetSelection = true;
    TargetType  targetType = TargetType::Hostile;
    EffectType  effectType = EffectType::Default;
    AbilityStats stats;
    float        damageHpTargetPercent = 0.0f;
    float        effectDelay = 0.0f;
};

}  // namespace Dravik
