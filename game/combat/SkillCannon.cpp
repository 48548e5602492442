/*
 * Turns skill table rows into tower buffs, a blast and a damage bonus. SetData runs the base class
 * first, then converts percentages into factors and prepares effect templates; the later calls
 * only read what it stored. Buffs are handed out as clones, so the template keeps its values from
 * one use to the next. Where no effect template was obtained, the skill still runs but grants no
 * buff.
 */
#include "game/combat/SkillCannon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Unit.h"
#include "game/data/ObjectPoolManager.h"

namespace Dravik {

namespace {

constexpr int AttackSpeedEffectId = 100;
constexpr int RangeEffectId = 105;
constexpr float VisualLifetime = 5.0f;
// The least share of its cooldown a buffed tower waits: a bonus of 100 % or more would make it fire every step.
constexpr float MinCooldownFactor = 0.1f;

}  // namespace

void SkillCannon1::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    chancePercent = row.Value1.ToFloat();
    bonusAttackSpeedPercent = row.Value2.ToFloat();
    bonusDuration = row.Value3.ToFloat();
    effBonusAS = EffectCopy(AttackSpeedEffectId);
    if (!effBonusAS) return;
    // The factor multiplies the cooldown: a bonus of 30 gives 0.7, while 95 gives 0.05 and is
    // raised to 0.1.
    float factor = 1 - bonusAttackSpeedPercent * 0.01f;
    // Written as a negated comparison so that a NaN factor also ends up at the minimum.
    if (!(factor >= MinCooldownFactor)) {
        engine::Log::Error(Name() + ": an attack speed bonus of " + row.Value2.ToString() +
                           " % would leave no cooldown; the tower waits a tenth of it");
        factor = MinCooldownFactor;
    }
    effBonusAS->duration = bonusDuration;
    effBonusAS->stats.cooldown = factor;
    effBonusAS->SetType(AttackSpeedEffectId, srcUnit);
}

// Starting only subscribes to kills; the buff itself is given in OnUnitKilled.
void SkillCannon1::StartSkill() { ListenToKills(); }

void SkillCannon1::OnUnitKilled(AttackInfo& a) {
    if (!effBonusAS || !IsOwnAttack(a) || !unit || unit->IsDestroyed()) return;
    const int draw = engine::Random::Range(0, 100);
    if (chancePercent >= float(draw)) unit->ApplyEffect(effBonusAS->Clone());
}

void SkillCannon2::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    effectExplosion = VisualObject(LoadTemplate("Misc/", row.Value1), true, VisualLifetime);
    effectHit = VisualObject(LoadTemplate("Misc/", row.Value2), true, VisualLifetime);
    radius = std::max(0.0f, row.Value3.ToFloat());
    damagePercent = row.Value4.ToFloat() * 0.01f;
    shootObject = LoadShootObject(row.Value5);
}

// Gathers creeps around the tower by the skill's own radius, not by the tower's attack range.
std::vector<Unit*> SkillCannon2::GetTargets() {
    std::vector<Unit*> out;
    if (unit) CreepsWithinRange(unit->GetPos(), radius, out);
    return out;
}

bool SkillCannon2::CanDoSkill() { return UnitSkill::CanDoSkill() && HasAttackTarget(); }

void SkillCannon2::StartSkill() {
    if (!unit) return;
    SpawnScaled(effectExplosion, unit->GetPos(), radius);
    if (ShootObject* tpl = shootObject.get(); tpl && !unit->shootPoint.empty())
        if (engine::Transform* sp = unit->shootPoint[0].get()) {
            engine::GameObject* go =
                Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), sp->position(), engine::Quaternion::identity());
            if (ShootObject* so = go ? go->GetComponent<ShootObject>() : nullptr) {
                so->SetTower(unit);
                // The last two arguments are null because the blast's damage is dealt by the loop
                // below, not through a hit callback.
                so->InitShoot(unit, sp, nullptr, nullptr);
            }
        }
    for (Unit* creep : GetTargets()) {
        if (creep->IsDestroyed()) continue;  // killed by this blast already (a creep it split into stays)
        // A fresh attack is built for each creep, so clearing its effects and scaling its damage
        // touches no other hit. With a factor of 0.6, a damage of 50 becomes 30.
        AttackInfo a(unit, creep, true);
        a.effectList.clear();
        a.aoeRange = 0;
        a.damage *= damagePercent;
        // The position is read before the attack, which may destroy the creep, so the hit visual
        // still has its place.
        const engine::Vector3 at = creep->GetPos();
        creep->ApplyAttack(a);
        effectHit.Spawn(at);
    }
}

void SkillCannon3::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    // A value of 20 gives 1.2; anything at or below -100 gives 0, so the range never turns
    // negative.
    rangeMul = std::max(0.0f, 1 + row.Value1.ToFloat() * 0.01f);
    effBonusRange = EffectCopy(RangeEffectId);
    if (!effBonusRange) return;
    // Only the range factor is overwritten here; the duration stays the one the copied effect came
    // with.
    effBonusRange->stats.attackRange = rangeMul;
    effBonusRange->SetType(RangeEffectId, srcUnit);
}

void SkillCannon3::StartSkill() {
    if (unit && effBonusRange) unit->ApplyEffect(effBonusRange->Clone());
}

void SkillCannon4::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    DamageBonusSkill::SetData(row, srcUnit);
    BonusPercentToFlying = row.Value1.ToFloat();
}

std::vector<Unit*> SkillCannon4::GetTargets() {
    if (Unit* t = AttackTarget()) return {t};
    return {};
}

// Both conditions must hold, so a flying unit that is no creep gets no bonus.
bool SkillCannon4::Applies(Unit& t) const { return t.IsCreep() && t.IsFlying(); }

void RegisterCannonSkills() {
    Tarvel::Skill::Register("Tarvel.SkillCannon1", [] { return std::make_unique<SkillCannon1>(); });
    Tarvel::Skill::Register("Tarvel.SkillCannon2", [] { return std::make_unique<SkillCannon2>(); });
    Tarvel::Skill::Register("Tarvel.SkillCannon3", [] { return std::make_unique<SkillCannon3>(); });
    Tarvel::Skill::Register("Tarvel.SkillCannon4", [] { return std::make_unique<SkillCannon4>(); });
}

}  // namespace Dravik
