/*
 * Describes a skill as a flat row and gives the table of such rows a lookup by id. Visit shows the
 * row's fields to a visitor by name, and the table hands out pointers to const rows. The columns
 * common to skills have fixed types, while the six numbered values stay as text until a caller
 * picks a type.
 */
#pragma once
// Tower and creep skills.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/CooldownType.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One tower or creep skill.
struct SkillRecord {
    static constexpr std::string_view TypeName = "Tarvel.SkillRecord";

    // The fields are passed in declaration order, each under its member's name. A new column needs
    // both a member and a line here, or visitors will not see it.
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("Icon", Icon);
        v.Field("Description", Description);
        v.Field("MechanicType", MechanicType);
        v.Field("ActiveWhenDie", ActiveWhenDie);
        v.Field("TargetGroup", TargetGroup);
        v.Field("CooldownBy", CooldownBy);
        v.Field("HitCountCooldown", HitCountCooldown);
        v.Field("Cooldown", Cooldown);
        v.Field("CastDuration", CastDuration);
        v.Field("CastPoint", CastPoint);
        v.Field("Value1", Value1);
        v.Field("Value2", Value2);
        v.Field("Value3", Value3);
        v.Field("Value4", Value4);
        v.Field("Value5", Value5);
        v.Field("Value6", Value6);
    }

    int32_t                       Id = 0;
    std::string                   Icon;
    std::string                   Description;
    std::string                   MechanicType;
    bool                          ActiveWhenDie = false;
    // The empty braces value-initialise this field and the next, so a default row holds no
    // indeterminate values.
    Dravik::UnitTower_TargetGroup TargetGroup{};
    CooldownType                  CooldownBy{};
    int32_t                       HitCountCooldown = 0;
    float                         Cooldown = 0.0f;
    float                         CastDuration = 0.0f;
    float                         CastPoint = 0.0f;
    // The caller chooses the reader for each of these, such as ToFloat or ToListInt; one that does
    // not hold a number reads as 0 and logs an error.
    QuorValue                     Value1;
    QuorValue                     Value2;
    QuorValue                     Value3;
    QuorValue                     Value4;
    QuorValue                     Value5;
    QuorValue                     Value6;
};

// Skills; two tables of this class: tower skills and creep skills.
struct SkillTable : ListTable<SkillRecord, "Tarvel.SkillTable"> {
    const SkillRecord* Get(int32_t id) const;  // first row with that `Id`, or null
};

}  // namespace Tarvel
