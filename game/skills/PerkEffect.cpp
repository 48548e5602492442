/*
 * Turns an effect-table row into the values a perk adds or multiplies. LoadCsv takes the row's
 * kind, resets everything to that kind's neutral value and then writes the columns over it, so a
 * statistic without a column changes nothing. The two Reset methods share the same rule: 1 for a
 * multiplier, 0 for a modifier.
 */
#include "game/skills/PerkEffect.h"

#include "game/data/EffectTable.h"

namespace Dravik {

void PerkStats::Reset(bool isMultiplier, int32_t resourceCount) {
    const float v = isMultiplier ? 1.0f : 0.0f;
    // Selling's factor too is 1 for a multiplier, so that a multiplier perk never makes selling instant; the crit
    // factors against creeps keep their values.
    for (const UnitStatInfo& s : UnitStatRange(UnitStat::BuildDuration, UnitStat::EffectOnHitChance))
        this->*s.field = v;
    aoeTargetCount = isMultiplier ? 1 : 0;
    // One entry per resource; a count of 0 or less gives empty lists.
    cost.assign(size_t(resourceCount > 0 ? resourceCount : 0), v);
    rscGain.assign(size_t(resourceCount > 0 ? resourceCount : 0), v);
}

void PerkStats::Visit(engine::FieldVisitor& v) {
    v.Field("cost", cost);
    VisitUnitStats(v, *this, UnitStat::BuildDuration, UnitStat::EffectOnHitChance);
    v.Field("overrideExistingEffect", overrideExistingEffect);
    v.Field("effectOnHitIDList", effectOnHitIDList);
    v.Field("rscGain", rscGain);
    v.Field("aoeTargetCount", aoeTargetCount);
    v.Field("towerSkillId", towerSkillId);
    v.Field("upgradeIngame", upgradeIngame);
    // The crit factors form a range of their own, apart from the one that Reset overwrites.
    VisitUnitStats(v, *this, UnitStat::CreepCrit, UnitStat::FlyingCreepCrit);
}

void PerkEffect::Reset(int32_t resourceCount) {
    stun = false;
    instantKill = false;
    individualChance = 1.0f;
    stats.Reset(IsMultiplier(), resourceCount);
    duration = IsMultiplier() ? 1.0f : 0.0f;
}

void PerkEffect::LoadCsv(const Tarvel::EffectRecord& rec, int32_t resourceCount) {
    // Must come before Reset, which picks 1 or 0 by this kind.
    effType = rec.effType;
    // Also sizes the cost and gain lists that the columns below write into. Build duration, for
    // one, has no column here and keeps the neutral value.
    Reset(resourceCount);
    prefabID = rec.Id;
    name = rec.DisplayName;
    desp = rec.Description;
    icon = rec.IconName;
    stackable = rec.stackable;
    duration = rec.duration;
    stun = rec.stun;
    instantKill = rec.instantKill;
    individualChance = rec.individualChance;
    // Lists are not grown: a single-resource column lands in item 0 only when the list has one.
    if (!stats.cost.empty()) stats.cost[0] = rec.Cost;
    if (!stats.rscGain.empty()) stats.rscGain[0] = rec.rscGain;
    stats.hpRate = rec.HitPointRate;
    stats.hpPercentRate = rec.HpPercentRate;
    stats.hp = rec.HitPoint;
    stats.damageMin = rec.DamageMin;
    stats.damageMax = rec.DamageMax;
    stats.speed = rec.Speed;
    stats.cooldown = rec.AttackCooldown;
    stats.attackRange = rec.AttackRange;
    stats.aoeRange = rec.AoeRadius;
    stats.aoeTargetCount = rec.AoeTargetCount;
    stats.critChance = rec.CriticalChance;
    stats.critMultiplier = rec.CriticalMultiple;
    stats.effectOnHitIDList = rec.EffectOnHitId.ToListInt();
    stats.overrideExistingEffect = rec.PerkOverrideEffect;
    stats.towerSkillId = rec.towerSkillId;
    stats.upgradeIngame = rec.UpgradeIngame;
    stats.creepCrit = rec.CreepCrit;
    stats.bossCrit = rec.BossCrit;
    stats.flyingCreepCrit = rec.FlyingCreepCrit;
}

void PerkEffect::Visit(engine::FieldVisitor& v) {
    v.Field("prefabID", prefabID);
    v.Field("name", name);
    v.Field("desp", desp);
    v.Field("icon", icon);
    v.Field("stackable", stackable);
    v.Field("duration", duration);
    v.Field("effType", effType);
    v.Field("stun", stun);
    v.Field("instantKill", instantKill);
    v.Field("individualChance", individualChance);
    v.Field("stats", stats);
}

}  // namespace Dravik
