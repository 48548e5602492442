/*
 * Turns the stats of an attacker and a target into one finished attack result, kept in the
 * object's fields. Each roll starts by clearing the old result, then copies the stats and makes
 * its random draws. The critical draw has to come before RollDamage, which reads its outcome.
 */
#include "game/combat/AttackInfo.h"

#include "engine/core/Math.h"
#include "game/combat/Unit.h"

namespace Dravik {

void AttackInfo::Clear() {
    srcUnit.Reset();
    tgtUnit.Reset();
    damageMin = damageMax = aoeRange = critChance = critMultiplier = damage = 0;
    // The effects are appended during a roll, so a reused object would otherwise keep those of its
    // last attack.
    effectList.clear();
    hit = critical = tapStun = false;
}

void AttackInfo::AddEffects(const std::vector<int>& effectIDs) {
    for (int id : effectIDs)
        if (const Effect* e = EffectDB::GetPrefab(id)) effectList.push_back(e->ModifyWithPerk());
}

void AttackInfo::SetFixed(float dmg) {
    Clear();
    hit = true;
    damage = dmg;
}

float AttackInfo::RollDamage() {
    // Rounding comes before the critical factor, so a critical result can be fractional: a draw of
    // 11.2 becomes 11, and times 1.5 gives 16.5.
    float roll = engine::Mathf::Round(engine::Random::Range(damageMin, damageMax));
    return roll * (critical ? critMultiplier : 1.0f);
}

// These helpers give a missing target neutral values: armour type 0, no hit points, no reduction,
// no dodge and no immunity.
int AttackInfo::TargetArmor(const Unit* t) { return t ? t->GetArmorType() : 0; }
float AttackInfo::TargetFullHP(const Unit* t) { return t ? t->GetFullHP() : 0; }
float AttackInfo::TargetDmgReduction(const Unit* t) { return t ? t->GetDmgReduction() : 0; }
float AttackInfo::TargetDodge(const Unit* t) { return t ? t->GetDodge() : 0; }
bool AttackInfo::TargetImmuneToCrit(const Unit* t) { return t && t->GetImmunedToCrit(); }

void AttackInfo::Roll(Unit* sUnit, Unit* tUnit, bool useAOE) {
    Clear();
    srcUnit = sUnit;
    tgtUnit = tUnit;
    damageMin = sUnit->GetDamageMin();
    damageMax = sUnit->GetDamageMax();
    aoeRange = useAOE ? sUnit->GetAOERange() : 0;
    critChance = sUnit->GetCritChance();
    // A target immune to critical hits takes nothing from a critical roll.
    critMultiplier = TargetImmuneToCrit(tUnit) ? 0 : sUnit->GetCritMultiplier();
    if (engine::Random::value() < sUnit->GetEffectOnHitChance()) sUnit->GetEffectOnHit(effectList);
    critical = engine::Random::value() < critChance;
    damage = RollDamage();
    damage *= DamageTable::GetModifier(TargetArmor(tUnit), sUnit->GetDamageType());
    damage *= 1 - TargetDmgReduction(tUnit);
    // A boss creep takes this factor and the creep factor below, multiplied together.
    if (tUnit->IsCreep() && tUnit->IsBoss()) damage *= sUnit->GetBossCrit();
    if (tUnit->IsCreep()) damage *= sUnit->GetCreepCrit();
    if (tUnit->IsFlying()) damage *= sUnit->GetFlyingCreepCrit();
    // Damage is worked out even for a miss; this only records the outcome. With hit 0.95 and dodge
    // 0.2, draws below 0.75 hit.
    hit = engine::Random::value() < sUnit->GetHit() - TargetDodge(tUnit);
}

}  // namespace Dravik
