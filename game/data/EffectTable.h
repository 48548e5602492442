/*
 * Describes the status effects and declares how to find one by number or from a live effect.
 * Unlike the creep records, these have no separate prefabId column: the template id is Id itself.
 * Rows are stored by the ListTable base, and each row passes its columns by name to a field
 * visitor.
 */
#pragma once
// Status effects.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"

namespace Dravik {
// A forward declaration suffices for the reference taken by Get, so users of the table need not
// include the combat code.
class Effect;
}

namespace Tarvel {

// One status effect: the stat columns are its modifiers or multipliers.
struct EffectRecord {
    static constexpr std::string_view TypeName = "Tarvel.EffectRecord";

    // This list decides which columns a visitor reaches. When a stat is added, add it here under
    // its column name as well, or it keeps the default given below.
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("DisplayName", DisplayName);
        v.Field("Description", Description);
        v.Field("IconName", IconName);
        v.Field("stackable", stackable);
        v.Field("towerSkillId", towerSkillId);
        v.Field("duration", duration);
        v.Field("effType", effType);
        v.Field("stun", stun);
        v.Field("instantKill", instantKill);
        v.Field("individualChance", individualChance);
        v.Field("Cost", Cost);
        v.Field("SellValue", SellValue);
        v.Field("HitPoint", HitPoint);
        v.Field("HitPointRate", HitPointRate);
        v.Field("HpPercentRate", HpPercentRate);
        v.Field("DamageMin", DamageMin);
        v.Field("DamageMax", DamageMax);
        v.Field("Speed", Speed);
        v.Field("AttackCooldown", AttackCooldown);
        v.Field("AttackRange", AttackRange);
        v.Field("AoeRadius", AoeRadius);
        v.Field("AoeTargetCount", AoeTargetCount);
        v.Field("CriticalChance", CriticalChance);
        v.Field("CriticalMultiple", CriticalMultiple);
        v.Field("EffectOnHitId", EffectOnHitId);
        v.Field("PerkOverrideEffect", PerkOverrideEffect);
        v.Field("rscGain", rscGain);
        v.Field("UpgradeIngame", UpgradeIngame);
        v.Field("CreepCrit", CreepCrit);
        v.Field("BossCrit", BossCrit);
        v.Field("FlyingCreepCrit", FlyingCreepCrit);
    }

    int32_t                Id = 0;
    std::string            DisplayName;
    std::string            Description;
    std::string            IconName;
    bool                   stackable = false;
    int32_t                towerSkillId = 0;
    float                  duration = 0.0f;
    // Starts at value zero of the enum, so a row whose effType is not filled in cannot be told
    // from one that has that value.
    Dravik::Effect_EffType effType{};
    bool                   stun = false;
    bool                   instantKill = false;
    float                  individualChance = 0.0f;
    // The stat columns start at 0. That leaves a sum unchanged but turns a product into 0, so code
    // that multiplies by a column cannot take the default to mean no change.
    float                  Cost = 0.0f;
    float                  SellValue = 0.0f;
    float                  HitPoint = 0.0f;
    // HitPoint, HitPointRate and HpPercentRate are three separate columns; filling one does not
    // set the others.
    float                  HitPointRate = 0.0f;
    float                  HpPercentRate = 0.0f;
    float                  DamageMin = 0.0f;
    float                  DamageMax = 0.0f;
    float                  Speed = 0.0f;
    float                  AttackCooldown = 0.0f;
    float                  AttackRange = 0.0f;
    float                  AoeRadius = 0.0f;
    int32_t                AoeTargetCount = 0;
    float                  CriticalChance = 0.0f;
    float                  CriticalMultiple = 0.0f;
    // Held as a QuorValue, not as a plain number like Id, so it cannot be passed straight to the
    // integer lookup as it stands.
    QuorValue              EffectOnHitId;
    bool                   PerkOverrideEffect = false;
    float                  rscGain = 0.0f;
    int32_t                UpgradeIngame = 0;
    float                  CreepCrit = 0.0f;
    float                  BossCrit = 0.0f;
    float                  FlyingCreepCrit = 0.0f;
};

// The status effects.
struct EffectTable : ListTable<EffectRecord, "Tarvel.EffectTable"> {
    const EffectRecord* Get(int32_t prefabId) const;  // first row whose `Id` is `prefabId`, or null

    const EffectRecord* Get(const Dravik::Effect& eff) const;  // by the effect's template id (combat units)
};

}  // namespace Tarvel
