#pragma once
// One attack, rolled once when it is made (hit, critical hit, damage after the damage-type table, the target's
// reduction and the attacker's factors, the effects it carries) and applied later by the target's ApplyAttack.
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/combat/DamageTable.h"
#include "game/combat/Effect.h"

namespace Dravik {

class Unit;

class AttackInfo {
public:
    AttackInfo() = default;
    // A unit's attack on a target; the splash radius only with `useAOE`.
    AttackInfo(Unit* sUnit, Unit* tUnit, bool useAOE) { Roll(sUnit, tUnit, useAOE); }
    // A fixed-damage attack: it hits, with no source, target or effects.
    explicit AttackInfo(float dmg) { SetFixed(dmg); }
    AttackInfo(AttackInfo&&) = default;
    AttackInfo& operator=(AttackInfo&&) = default;

    // Rolls this attack again in place (four draws: effect chance, critical chance, damage, hit).
    void Roll(Unit* sUnit, Unit* tUnit, bool useAOE);
    void SetFixed(float dmg);
    // A booster's attack: its damage range, critical roll and effects, the damage-type table, a share of the
    // target's full hit points and the target's reduction; no boss, creep or flying factors and no splash source.
    template <class AbilityT>
    void RollAbility(const AbilityT& ability, Unit* tUnit, bool useAOE);

    bool UseEffect() const { return !effectList.empty(); }

    engine::Ref<Unit> srcUnit;
    engine::Ref<Unit> tgtUnit;
    float damageMin = 0;
    float damageMax = 0;
    float aoeRange = 0;
    float critChance = 0;
    float critMultiplier = 0;
    std::vector<EffectPtr> effectList;
    float damage = 0;
    bool hit = false;
    bool critical = false;
    bool tapStun = false;

private:
    void Clear();
    // A perk-modified copy of each listed effect the database has (an unknown id is skipped).
    void AddEffects(const std::vector<int>& effectIDs);
    // Shared by both rolls: the draw, the rounding and the critical factor.
    float RollDamage();
    static int TargetArmor(const Unit* tUnit);
    static float TargetFullHP(const Unit* tUnit);
    static float TargetDmgReduction(const Unit* tUnit);
    static float TargetDodge(const Unit* tUnit);
    static bool TargetImmuneToCrit(const Unit* tUnit);
};

template <class AbilityT>
void AttackInfo::RollAbility(const AbilityT& ability, Unit* tUnit, bool useAOE) {
    Clear();
    tgtUnit = tUnit;
    damageMin = ability.GetDamageMin();
    damageMax = ability.GetDamageMax();
    if (useAOE) aoeRange = ability.GetAOERange();
    critChance = ability.GetCrit();
    critMultiplier = TargetImmuneToCrit(tUnit) ? 0 : ability.GetCritMultiplier();
    if (engine::Random::value() < ability.GetEffectOnHitChance()) AddEffects(ability.GetEffectOnHit());
    critical = engine::Random::value() < critChance;
    damage = RollDamage();
    damage *= DamageTable::GetModifier(TargetArmor(tUnit), ability.stats.damageType);
    damage += ability.damageHpTargetPercent * 0.01f * TargetFullHP(tUnit);
    damage *= 1 - TargetDmgReduction(tUnit);
    hit = engine::Random::value() < ability.GetHit() - TargetDodge(tUnit);
}

}  // namespace Dravik
