#pragma once
// The unit statistics that effects and perks change, as one table. Each statistic has a member of `UnitStat`, the
// field name the stored records and templates use for it, the value of a new unit level, and whether the bought
// unit perks change it. Code that treats every statistic alike (folding effects, summing perks, resetting to
// neutral, reading a unit's value) indexes the table; code that means one statistic names its field.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Field.h"

namespace Dravik {

// X(member, field, new-level value, changed by unit perks). In the order the stored records list the fields: the
// building and selling durations; the statistics an effect acts through (`HP` to `EffectOnHitChance`); the crit
// factors against creeps. A unit's speed and its regeneration rates come from its effects alone.
#define DRAVIK_UNIT_STATS(X)                            \
    X(BuildDuration, buildDuration, 1.0f, true)         \
    X(SellDuration, sellDuration, 1.0f, true)           \
    X(HP, hp, 5.0f, true)                               \
    X(SH, sh, 0.0f, true)                               \
    X(SHRegen, shRegen, 0.5f, true)                     \
    X(SHStagger, shStagger, 3.0f, true)                 \
    X(HPRate, hpRate, 0.0f, false)                      \
    X(SHRate, shRate, 0.0f, false)                      \
    X(HPPercentRate, hpPercentRate, 0.0f, false)        \
    X(Speed, speed, 3.0f, false)                        \
    X(Dodge, dodge, 0.0f, true)                         \
    X(DmgReduc, dmgReduc, 0.0f, true)                   \
    X(CritReduc, critReduc, 0.0f, true) /* infinity: immune to crits */ \
    X(Hit, hit, 1.0f, true)                             \
    X(DamageMin, damageMin, 2.0f, true)                 \
    X(DamageMax, damageMax, 2.0f, true)                 \
    X(AttackRange, attackRange, 2.0f, true)             \
    X(AOERange, aoeRange, 0.0f, true)                   \
    X(Cooldown, cooldown, 1.0f, true)                   \
    X(CritChance, critChance, 0.0f, true)               \
    X(CritMultiplier, critMultiplier, 0.0f, true)       \
    X(EffectOnHitChance, effectOnHitChance, 1.0f, true) \
    X(CreepCrit, creepCrit, 1.0f, true)                 \
    X(BossCrit, bossCrit, 1.0f, true)                   \
    X(FlyingCreepCrit, flyingCreepCrit, 1.0f, true)

enum class UnitStat : uint8_t {
#define DRAVIK_UNIT_STAT_MEMBER(member, field, value, perks) member,
    DRAVIK_UNIT_STATS(DRAVIK_UNIT_STAT_MEMBER)
#undef DRAVIK_UNIT_STAT_MEMBER
};

inline constexpr size_t UnitStatCount = 0
#define DRAVIK_UNIT_STAT_COUNT(member, field, value, perks) +1
    DRAVIK_UNIT_STATS(DRAVIK_UNIT_STAT_COUNT)
#undef DRAVIK_UNIT_STAT_COUNT
    ;

// One value per statistic: the statistics of a unit level, or an effect's or a perk's changes to them.
struct UnitStatValues {
#define DRAVIK_UNIT_STAT_FIELD(member, field, value, perks) float field = value;
    DRAVIK_UNIT_STATS(DRAVIK_UNIT_STAT_FIELD)
#undef DRAVIK_UNIT_STAT_FIELD

    float& operator[](UnitStat s);
    float  operator[](UnitStat s) const;
};

struct UnitStatInfo {
    UnitStat                member;
    float UnitStatValues::* field;
    const char*             name;
    bool                    perks;
};

inline constexpr std::array<UnitStatInfo, UnitStatCount> UnitStats{{
#define DRAVIK_UNIT_STAT_INFO(member, field, value, perks) \
    {UnitStat::member, &UnitStatValues::field, #field, perks},
    DRAVIK_UNIT_STATS(DRAVIK_UNIT_STAT_INFO)
#undef DRAVIK_UNIT_STAT_INFO
}};

inline float& UnitStatValues::operator[](UnitStat s) { return this->*UnitStats[size_t(s)].field; }
inline float UnitStatValues::operator[](UnitStat s) const { return this->*UnitStats[size_t(s)].field; }

// The statistics from `first` to `last`, both included, in table order.
constexpr std::span<const UnitStatInfo> UnitStatRange(UnitStat first, UnitStat last) {
    return std::span<const UnitStatInfo>(UnitStats).subspan(size_t(first), size_t(last) - size_t(first) + 1);
}
// The statistics an effect acts through: every one but the building and selling durations.
constexpr std::span<const UnitStatInfo> EffectStats() {
    return UnitStatRange(UnitStat::HP, UnitStat::FlyingCreepCrit);
}

// Visits the statistics from `first` to `last` by their stored names.
inline void VisitUnitStats(engine::FieldVisitor& v, UnitStatValues& values, UnitStat first, UnitStat last) {
    for (const UnitStatInfo& s : UnitStatRange(first, last)) v.Field(s.name, values.*s.field);
}

}  // namespace Dravik
