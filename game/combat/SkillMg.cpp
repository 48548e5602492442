/*
 * Turns rows of the skill table into three tower skills that act through hooks on the tower's
 * attacks. SetData has to run first, since it fills the multipliers and prepares the effect copies
 * the hooks use. SkillMg then alters attacks between StartSkill and OnShootDone, while SkillMg3
 * answers kills by rewriting one damage effect on its tower. SkillMg4 stores a percentage and
 * leaves the rest to DamageBonusSkill.
 */
#include "game/combat/SkillMg.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Unit.h"
#include "game/data/GameConfigTable.h"
#include "game/data/PrefabDictionary.h"

namespace Dravik {

namespace {

constexpr float HitCritLifetime = 3.0f;

std::vector<Unit*> TargetOf(const UnitSkill& skill) {
    if (Unit* t = skill.AttackTarget()) return {t};
    return {};
}

}  // namespace

void SkillMg::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    // Percent to factor: 250 in the row makes attacks deal 2.5 times their damage.
    Multiple = float(row.Value1.ToInt()) * 0.01f;
    ChanceInstantKill = row.Value2.ToFloat() * 0.01f;
    effHitCrit = VisualObject(Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::EffectHitCrit), true,
                              HitCritLifetime);
    curTarget.Reset();
}

void SkillMg::OnShootAttackInfo(AttackInfo& a) {
    if (!armed) return;
    Unit* t = a.tgtUnit.get();
    curTarget = t;
    a.damage *= Multiple;
    // The draw comes before the target checks, so an armed attack uses up a random number even
    // without a target. The comparison is strict, so a chance of 0 cannot kill.
    if (engine::Random::value() < ChanceInstantKill && t && !(t->IsCreep() && t->IsBoss())) {
        const int id = Tarvel::GameConfigTable::InstantKillEffectId();
        if (EffectPtr kill = EffectCopy(id)) {
            kill->SetType(id, unit);
            a.effectList.push_back(std::move(kill));
        }
    }
}

// Disarming waits until here because one release may carry several attacks, and all of them must
// find `armed` set. The hit visual appears once, at the last target recorded.
void SkillMg::OnShootDone() {
    if (!armed) return;
    if (Unit* t = curTarget.get(); t && !t->IsDestroyed()) effHitCrit.Spawn(t->GetTargetPoint());
    curTarget.Reset();
    armed = false;
}

void SkillMg3::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    DamagePercentPerKill = row.Value1.ToFloat();
    // A negative limit becomes 0, which pins CurrentStack at 0 and the factor at 1.
    StackCountMax = std::max(0, row.Value2.ToInt());
    CurrentStack = 0;
    effectIncreaseDamage = EffectCopy(DamageEffectId);
    if (effectIncreaseDamage) effectIncreaseDamage->SetType(DamageEffectId, srcUnit);
}

std::vector<Unit*> SkillMg3::GetTargets() { return TargetOf(*this); }

// CurrentStack survives the reset. At 5 percent per kill and 3 stacks, a use drops the factor to
// 1, and the next kill raises it to 1.2 for 4 stacks if the limit allows.
void SkillMg3::StartSkill() {
    SetFactor(1);
    ListenToKills();
}

void SkillMg3::OnUnitKilled(AttackInfo& a) {
    if (!IsOwnAttack(a)) return;
    CurrentStack = std::min(CurrentStack + 1, StackCountMax);
    SetFactor(CurrentFactor());
}

// Writes the factor into the skill's own effect first, so a clone made below carries it. An effect
// already on the tower is changed in place and its time renewed, which keeps kills from piling up
// separate effects.
void SkillMg3::SetFactor(float factor) {
    if (!unit || !effectIncreaseDamage || unit->IsDestroyed()) return;
    effectIncreaseDamage->stats.damageMin = effectIncreaseDamage->stats.damageMax = factor;
    for (EffectPtr& e : unit->allEffectList)
        if (e && Effect::FromSimilarSource(*e, *effectIncreaseDamage)) {
            e->stats.damageMin = e->stats.damageMax = factor;
            e->durationRemain = e->duration;
            unit->UpdateActiveEffect();
            return;
        }
    unit->ApplyEffect(effectIncreaseDamage->Clone());
}

void SkillMg4::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    DamageBonusSkill::SetData(row, srcUnit);
    BonusPercentToBoss = row.Value1.ToFloat();
}

std::vector<Unit*> SkillMg4::GetTargets() { return TargetOf(*this); }

void RegisterMgSkills() {
    Tarvel::Skill::Register("Tarvel.SkillMg", [] { return std::make_unique<SkillMg>(); });
    Tarvel::Skill::Register("Tarvel.SkillMg3", [] { return std::make_unique<SkillMg3>(); });
    Tarvel::Skill::Register("Tarvel.SkillMg4", [] { return std::make_unique<SkillMg4>(); });
}

}  // namespace Dravik
