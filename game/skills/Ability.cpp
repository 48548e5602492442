#include "game/skills/Ability.h"

#include "game/data/AbilityTable.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

namespace {
// A booster statistic with the booster perks of the battle: (base + modifiers) x multipliers.
float WithPerks(UnitStat stat, float base, int32_t prefabID) {
    return (base + PerkManager::GetModAbility(stat, prefabID)) * PerkManager::GetMulAbility(stat, prefabID);
}
}  // namespace

float Ability::GetDamageMin() const { return WithPerks(UnitStat::DamageMin, stats.damageMin, prefabID); }
float Ability::GetDamageMax() const { return WithPerks(UnitStat::DamageMax, stats.damageMax, prefabID); }
float Ability::GetAOERange() const { return WithPerks(UnitStat::AOERange, stats.aoeRange, prefabID); }
float Ability::GetCrit() const { return WithPerks(UnitStat::CritChance, stats.critChance, prefabID); }
float Ability::GetCritMultiplier() const { return WithPerks(UnitStat::CritMultiplier, stats.critMultiplier, prefabID); }
float Ability::GetEffectOnHitChance() const {
    return WithPerks(UnitStat::EffectOnHitChance, stats.effectOnHitChance, prefabID);
}
float Ability::GetHit() const { return WithPerks(UnitStat::Hit, stats.hit, prefabID); }

void Ability::LoadCsv(const Tarvel::AbilityRecord& rec) {
    prefabID = rec.Id;
    name = rec.Name;
    desp = rec.Description;
    icon = rec.IconName;
    requireTargetSelection = false;
    targetType = rec.TargetType;
    effectType = rec.EffectType;
    stats.cooldown = rec.Cooldown;
    stats.damageMin = rec.DamageMin;
    stats.damageMax = rec.DamageMax;
    stats.aoeRange = rec.AoeRadius;
    stats.effectOnHitIDList = rec.EffectOnHit.ToListInt();
    damageHpTargetPercent = rec.DamageHpTargetPercent;
    effectDelay = rec.EffectDelay;
}

Tarvel::AbilityRecord Ability::ToAbilityRecord() const {
    Tarvel::AbilityRecord r;
    r.Id = prefabID;
    r.Name = name;
    r.Description = desp;
    r.IconName = icon.empty() ? "default_ability_icon" : icon;
    r.TargetType = targetType;
    r.EffectType = effectType;
    r.Cooldown = stats.cooldown;
    r.DamageMin = stats.damageMin;
    r.DamageMax = stats.damageMax;
    r.AoeRadius = stats.aoeRange;
    // The table writes -1 for a booster without on-hit effects.
    r.EffectOnHit = stats.effectOnHitIDList.empty() ? Tarvel::QuorValue("-1") : Tarvel::QuorValue(stats.effectOnHitIDList);
    r.DamageHpTargetPercent = damageHpTargetPercent;
    r.EffectDelay = effectDelay;
    r.OnActiveEffectUiAnimation = name + "_UiAnimation";
    r.OnActiveEffectGo = "null";
    r.OnTargetEffectGo = "null";
    r.OnActiveEffectDuration = 0.0f;
    r.OnTargetEffectDuration = 0.0f;
    return r;
}

void AbilityStats::Visit(engine::FieldVisitor& v) {
    v.Field("cooldown", cooldown);
    v.Field("damageMin", damageMin);
    v.Field("damageMax", damageMax);
    v.Field("aoeRange", aoeRange);
    v.Field("hit", hit);
    v.Field("critChance", critChance);
    v.Field("critMultiplier", critMultiplier);
    v.Field("effectOnHitChance", effectOnHitChance);
    v.Field("damageType", damageType);
    v.Field("effectOnHitIDList", effectOnHitIDList);
}

void Ability::Visit(engine::FieldVisitor& v) {
    v.Field("prefabID", prefabID);
    v.Field("instanceID", instanceID);
    v.Field("name", name);
    v.Field("desp", desp);
    v.Field("icon", icon);
    v.Field("requireTargetSelection", requireTargetSelection);
    v.Field("targetType", targetType);
    v.Field("effectType", effectType);
    v.Field("stats", stats);
    v.Field("damageHpTargetPercent", damageHpTargetPercent);
    v.Field("effectDelay", effectDelay);
}

}  // namespace Dravik
