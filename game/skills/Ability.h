#pragma once
// A booster: what the ability table gives it, its price, use limit and cooldown in a battle, and the statistics
// it fires with, each with the booster perks of the battle folded in. The catalogue holds the templates; each
// battle's booster manager fires copies of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Math.h"

#include "game/data/FrameworkEnums.h"
#include "game/data/ItemID.h"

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
    std::vector<float>   cost;  // the price in in-battle resources, when the battle pays boosters from them
};

// Why a booster cannot be fired now (`Ready` when it can).
enum class Ability_Status : int32_t { Ready = 0, OnCooldown = 1, InsufficientRsc = 2, UseLimitReached = 3 };

class Ability {
public:
    static constexpr std::string_view TypeName = "Dravik.Ability";

    using TargetType = Ability_TargetType;
    using EffectType = Ability_EffectType;
    using Status = Ability_Status;

    // A battle's copy of this template: no cooldown, no uses, fresh scan records.
    Ability Clone() const;
    // Takes its place in the battle's list: position `index`, no uses, no cooldown.
    void Init(int32_t index);

    bool CanTargetAll() const { return targetType == TargetType::All; }
    bool MustTargetHostile() const { return targetType == TargetType::Hostile; }
    bool MustTargetFriendly() const { return targetType == TargetType::Friendly; }

    // Whether it may be fired now, first reason first: cooldown, use limit, price.
    Status IsReady() const;
    bool OnCooldown() const { return currentCD > 0; }
    bool UseLimitReached() const { return useLimit > 0 && useCount >= GetUseLimit(); }
    // The cooldown's progress: 0 just after firing, 1 once it has run out.
    float GetCDRatio() const;
    void IterateCooldown(float dt);

    // Counts the use, starts the cooldown and pays; the effect routine is the manager's.
    void Activate();

    int32_t GetUseLimit() const;
    std::string GetUseLimitText() const;  // "left/limit", empty when unlimited
    int32_t GetCost() const;
    float GetModCost() const;
    float GetMulCost() const;
    std::vector<float> GetCostRsc() const;
    int32_t GetDamageType() const { return stats.damageType; }
    float GetDamageHpTargetPercent() const { return damageHpTargetPercent; }

    // Base value plus the booster perks' modifiers, times their multipliers; each term on its own too.
    float GetCooldown() const;
    float GetDamageMin() const;
    float GetDamageMax() const;
    float GetAOERange() const;
    float GetHit() const;
    float GetCrit() const;
    float GetCritMultiplier() const;
    float GetEffectOnHitChance() const;
    float GetModCD() const;
    float GetMulCD() const;
    float GetModDmgMin() const;
    float GetMulDmgMin() const;
    float GetModDmgMax() const;
    float GetMulDmgMax() const;
    float GetModAOE() const;
    float GetMulAOE() const;
    float GetModHit() const;
    float GetMulHit() const;
    float GetModCrit() const;
    float GetMulCrit() const;
    float GetModCritMul() const;
    float GetMulCritMul() const;
    float GetModEffOnHitChance() const;
    float GetMulEffOnHitChance() const;

    // The ids of the effects its attacks carry: a booster perk's override list alone, or its own list followed
    // by the perks' append list. The attack makes each effect's perk-modified copy.
    std::vector<int32_t> GetEffectOnHit() const;

    // The inventory item each use spends: "Booster_" and the name without blanks; none when no item has that name.
    bool GetBoosterItem(Tarvel::ItemID& out) const;
    static std::string BoosterItemName(std::string_view boosterName);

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
    bool         requireUnitAsTarget = false;
    TargetType   targetType = TargetType::Hostile;
    int32_t      useLimit = -1;  // uses a battle, 0 or less: unlimited
    int32_t      useCount = 0;
    float        currentCD = 0.0f;
    float        cost = 10.0f;  // in booster resource
    EffectType   effectType = EffectType::Default;
    float        effectDelay = 0.0f;
    AbilityStats stats;
    bool         hideInInspector = false;
    float        damageHpTargetPercent = 0.0f;
    std::string  effectOnActivate;  // the visuals' template names under "Misc/" (empty: none)
    std::string  effectOnTarget;
    std::string  soundOnActivate;
    std::vector<engine::Vector3> rainOfFirePoints;  // built at the copy's first rain of fire
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::Ability_Status, "Dravik.Ability+_Status", Ready, OnCooldown, InsufficientRsc, UseLimitReached);
