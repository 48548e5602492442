/*
 * Slows, freezes, longer stuns and a damage bonus against affected creeps, all driven by values
 * SetData takes from a table row. The first two skills act on creeps themselves, one at once
 * around the tower and the other where its shot lands, and give each creep a clone of a prepared
 * effect. The third alters attacks as they are shot, and the last only answers whether a target
 * qualifies for the bonus.
 */
#include "game/combat/SkillIce.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Unit.h"
#include "game/data/GameConfigTable.h"
#include "game/data/PrefabDictionary.h"

namespace Dravik {

namespace {

constexpr int SlowEffectId = 91;
constexpr float WaveLifetime = 5.0f;

}  // namespace

void SkillIce1::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    SlowPercent = row.Value1.ToFloat();
    SlowDuration = row.Value2.ToFloat();
    effObj = VisualObject(Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::EffectIce1Skill), true,
                          WaveLifetime);
    // A slow of 40 sets the speed factor to 0.6. Without a template the wave is still shown, but
    // nothing is slowed.
    effSlow = EffectCopy(SlowEffectId);
    if (!effSlow) return;
    effSlow->duration = SlowDuration;
    // A slow past 100 % stops the creep; it never walks backwards.
    effSlow->stats.speed = std::max(0.0f, 1 - SlowPercent * 0.01f);
    effSlow->SetType(SlowEffectId, srcUnit);
}

std::vector<Unit*> SkillIce1::GetTargets() {
    std::vector<Unit*> out;
    if (unit) CreepsWithinRange(unit->GetPos(), unit->GetAttackRange(), out);
    return out;
}

// The wave waits for an attack target, though it then strikes every creep GetTargets finds in
// range.
bool SkillIce1::CanDoSkill() { return UnitSkill::CanDoSkill() && HasAttackTarget(); }

void SkillIce1::StartSkill() {
    if (!unit) return;
    std::vector<Unit*> creeps = GetTargets();
    // The scale is a diameter that includes the tower's own radius: range 3 and radius 0.5 give 7.
    SpawnScaled(effObj, unit->GetPos(), (unit->GetAttackRange() + unit->GetRadius()) * 2);
    if (!effSlow) return;
    for (Unit* creep : creeps) creep->ApplyEffect(effSlow->Clone());
}

void SkillIce2::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    shootObject = LoadShootObject(row.Value1);
    radius = std::max(0.0f, row.Value2.ToFloat());
    freezeDuration = row.Value3.ToFloat();
    effectFreeze = EffectCopy(row.Value4.ToInt());
    if (effectFreeze) {
        effectFreeze->duration = freezeDuration;
        // Set whatever the loaded effect says, so the effect named by the row always stuns.
        effectFreeze->stun = true;
    }
    vfx_freeze = VisualObject(Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::EffectFreezeEnemy),
                              true, freezeDuration);
}

std::vector<Unit*> SkillIce2::GetTargets() {
    if (Unit* t = AttackTarget()) return {t};
    return {};
}

void SkillIce2::StartSkill() {
    if (!unit) return;
    // The scan comes before GetTargets, which merely reads the tower's current attack target.
    unit->ScanForTarget();
    std::vector<Unit*> targets = GetTargets();
    if (targets.empty()) return;
    // The shot may land after its tower is gone (sold); the freeze then stays off.
    engine::Ref<Unit> owner(unit);
    // The unit that was hit is ignored; the freeze spreads from the landing point, so it needs no
    // surviving target.
    StartVolley(targets, shootObject.get(), VolleyKind{}, [this, owner](Unit*, engine::Vector3 hitPos) {
        if (owner) FreezeAround(hitPos);
    });
}

void SkillIce2::FreezeAround(engine::Vector3 pos) {
    if (!effectFreeze) return;
    std::vector<Unit*> creeps;
    CreepsWithinRange(pos, radius, creeps);
    for (Unit* creep : creeps) {
        // The boss multiplier is applied to the clone. Applied to the template, it would build up
        // with each boss frozen and shorten or lengthen later freezes.
        EffectPtr freeze = effectFreeze->Clone();
        if (creep->IsBoss()) freeze->duration *= Tarvel::GameConfigTable::BossSkillMultiplier();
        freeze->SetType(effectFreeze->prefabID, unit);
        // Saved before the effect is moved away, since it must not be read through the pointer
        // afterwards.
        const float duration = freeze->duration;
        creep->ApplyEffect(std::move(freeze));
        // A copy takes this creep's duration, so the visual lasts as long as its freeze and the
        // shared one keeps its own.
        VisualObject vfx = vfx_freeze;
        vfx.duration = duration;
        SpawnScaled(vfx, creep->GetTargetPoint(), creep->GetRadius(),
                    engine::Quaternion::Euler(0, engine::Random::Range(0.0f, 360.0f), 0));
    }
}

void SkillIce3::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    // A value of 25 gives 1.25; -100 or less gives 0, never a negative duration.
    IncreaseStunMul = std::max(0.0f, 1 + row.Value1.ToFloat() * 0.01f);
}

// Stretches only the first stun in the list and then stops; an attack without one passes
// unchanged.
void SkillIce3::OnShootAttackInfo(AttackInfo& a) {
    if (!listening) return;
    for (EffectPtr& e : a.effectList)
        if (e && e->ID == StunEffectId) {
            e->duration *= IncreaseStunMul;
            return;
        }
}

void SkillIce4::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    DamageBonusSkill::SetData(row, srcUnit);
    // A value of 30 gives a factor of 1.3.
    BonusDamageMul = 1 + row.Value1.ToFloat() * 0.01f;
    EffectFrozenIdList = row.Value2.ToListInt();
}

// One listed effect is enough, and several give no extra. An empty id list matches nothing, and
// empty effect entries are passed over.
bool SkillIce4::Applies(Unit& t) const {
    if (!t.IsCreep()) return false;
    return std::any_of(t.allEffectList.begin(), t.allEffectList.end(), [&](const EffectPtr& e) {
        return e && std::find(EffectFrozenIdList.begin(), EffectFrozenIdList.end(), e->ID) != EffectFrozenIdList.end();
    });
}

// Each name is paired with a factory that builds a new skill per call, so skills share no state
// through it.
void RegisterIceSkills() {
    Tarvel::Skill::Register("Tarvel.SkillIce1", [] { return std::make_unique<SkillIce1>(); });
    Tarvel::Skill::Register("Tarvel.SkillIce2", [] { return std::make_unique<SkillIce2>(); });
    Tarvel::Skill::Register("Tarvel.SkillIce3", [] { return std::make_unique<SkillIce3>(); });
    Tarvel::Skill::Register("Tarvel.SkillIce4", [] { return std::make_unique<SkillIce4>(); });
}

}  // namespace Dravik
