/*
 * Holds the booster rows and the lookups over them. A field visitor receives the rows as a list
 * and, within each row, the columns by name. Of the lookups, the one taking an ability object
 * reduces it to its template id and hands over to the integer one, so a battle ability and a plain
 * id find the same row.
 */
#pragma once
// Boosters (player abilities).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/ItemID.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One booster.
struct AbilityRecord {
    static constexpr std::string_view TypeName = "Tarvel.AbilityRecord";

    // Each string is the name the visitor sees for a column, separate from the member's own name.
    // A member added below but not listed here never reaches the visitor and keeps its default.
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("itemId", itemId);
        v.Field("Name", Name);
        v.Field("IconName", IconName);
        v.Field("UnlockAtLevel", UnlockAtLevel);
        v.Field("TargetType", TargetType);
        v.Field("EffectType", EffectType);
        v.Field("Cooldown", Cooldown);
        v.Field("DamageMin", DamageMin);
        v.Field("DamageMax", DamageMax);
        v.Field("DamageHpTargetPercent", DamageHpTargetPercent);
        v.Field("AoeRadius", AoeRadius);
        v.Field("EffectDelay", EffectDelay);
        v.Field("EffectOnHit", EffectOnHit);
        v.Field("OnActiveEffectUiAnimation", OnActiveEffectUiAnimation);
        v.Field("OnActiveEffectGo", OnActiveEffectGo);
        v.Field("OnActiveEffectDuration", OnActiveEffectDuration);
        v.Field("OnTargetEffectGo", OnTargetEffectGo);
        v.Field("OnTargetEffectDuration", OnTargetEffectDuration);
        v.Field("EffectOnTargetScale", EffectOnTargetScale);
        v.Field("CustomParam1", CustomParam1);
        v.Field("CustomParam2", CustomParam2);
        v.Field("CustomParam3", CustomParam3);
        v.Field("CustomParam4", CustomParam4);
        v.Field("Description", Description);
    }

    int32_t                    Id = 0;
    ItemID                     itemId{};
    std::string                Name;
    std::string                IconName;
    int32_t                    UnlockAtLevel = 0;
    // Braces make both enums start at value zero, as the numbers around them do.
    Dravik::Ability_TargetType TargetType{};
    Dravik::Ability_EffectType EffectType{};
    float                      Cooldown = 0.0f;
    float                      DamageMin = 0.0f;
    float                      DamageMax = 0.0f;
    float                      DamageHpTargetPercent = 0.0f;
    float                      AoeRadius = 0.0f;
    float                      EffectDelay = 0.0f;
    QuorValue                  EffectOnHit;
    std::string                OnActiveEffectUiAnimation;
    std::string                OnActiveEffectGo;
    float                      OnActiveEffectDuration = 0.0f;
    std::string                OnTargetEffectGo;
    float                      OnTargetEffectDuration = 0.0f;
    bool                       EffectOnTargetScale = false;
    QuorValue                  CustomParam1;
    QuorValue                  CustomParam2;
    QuorValue                  CustomParam3;
    QuorValue                  CustomParam4;
    std::string                Description;
};

// The boosters.
struct AbilityTable {
    static constexpr std::string_view TypeName = "Tarvel.AbilityTable";
    using ListElement = AbilityRecord;

    const AbilityRecord* Get(ItemID id) const;   // first row whose `itemId` is `id`, or null
    const AbilityRecord* Get(int32_t id) const;  // first row whose `Id` is `id` (an ability's template id), or null
    // The row of a booster (its template id `prefabID`), or null.
    template <class A>
        requires requires(const A& ability) { ability.prefabID; }
    const AbilityRecord* Get(const A& ability) const {
        // The cast settles the overload: whatever integer type prefabID has, the search runs over
        // Id and not over itemId.
        return Get(int32_t(ability.prefabID));
    }

    void Visit(engine::FieldVisitor& v) {
        // The rows go over as the table's own list, without a column name.
        v.ListBase(items);
    }

    // Adding rows can move the vector's storage, so a pointer to a row must not be kept across
    // such a change.
    std::vector<AbilityRecord> items;
};

}  // namespace Tarvel
