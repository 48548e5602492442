/*
 * Implements four tower skills that differ in where they step in. SkillPoison1 edits shots as they
 * are made, SkillPoison2 fires a volley whose landing callback spawns a pooled puddle,
 * SkillPoison3 pulses from Update, and SkillPoison4 tells DamageBonusSkill which targets qualify.
 * SetData reads the row before any of this, and negative radii and lifetimes are raised to 0
 * there.
 */
#include "game/combat/SkillPoison.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/PuddleObject.h"
#include "game/combat/SkillGuard.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/PrefabDictionary.h"

namespace Dravik {

namespace {

std::vector<Unit*> TargetList(Unit* t) {
    if (t) return {t};
    return {};
}

}  // namespace

// A share of the shots splash.

void SkillPoison1::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    ChancePercent = row.Value1.ToFloat();
    AoeRadius = std::max(0.0f, row.Value2.ToFloat());
}

std::vector<Unit*> SkillPoison1::GetTargets() { return TargetList(AttackTarget()); }

// When the draw fails, the attack keeps the aoeRange it came with.
void SkillPoison1::OnShootAttackInfo(AttackInfo& a) {
    if (!listening) return;
    const int draw = engine::Random::Range(0, 100);
    if (ChancePercent >= float(draw)) a.aoeRange = AoeRadius;
}

// The puddle shot.

void SkillPoison2::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    shootObject = LoadShootObject(row.Value1);
    puddleObject = LoadTemplate("Misc/", row.Value2);
    // Checking the template at load time means a wrong one is logged here and dropped; the volley
    // can still fly, but its landing then leaves nothing behind.
    if (puddleObject && !puddleObject->GetComponent<PuddleObject>()) {
        engine::Log::Error(Name() + " names Misc/" + row.Value2.ToString() + ", which is no ground area");
        puddleObject.Reset();
    }
    radius = std::max(0.0f, row.Value3.ToFloat());
    lifetime = std::max(0.0f, row.Value4.ToFloat());
    // Cleared first so that a second SetData does not add the new row's effects to the old ones.
    effects.clear();
    for (int id : row.Value5.ToListInt())
        if (EffectPtr e = EffectCopy(id)) effects.push_back(std::move(e));
    damagePercent = row.Value6.ToFloat();
}

std::vector<Unit*> SkillPoison2::GetTargets() { return TargetList(AttackTarget()); }

// The burn is worked out at each use: with damage 10 to 30 and a damagePercent of 50, the mean is
// 20 and hpRate becomes 10. It is stored in the skill's own effect, which is cloned at landing, so
// a shell still in the air when the skill is used again lands with the newer rate.
void SkillPoison2::StartSkill() {
    if (!unit) return;
    // The burn of the first effect follows the tower's damage now; a row without effects burns nothing.
    if (!effects.empty())
        effects.front()->stats.hpRate = damagePercent * ((unit->GetDamageMax() + unit->GetDamageMin()) / 2) * 0.01f;
    std::vector<Unit*> targets = GetTargets();
    if (targets.empty()) return;
    // The shell may land after the tower was sold: the puddle is only made while this skill's tower stands.
    const SkillGuard guard{engine::Ref<Unit>(unit), this};
    StartVolley(targets, shootObject.get(), VolleyKind{false, false, false},
                [guard, self = this](Unit* target, engine::Vector3 hitPos) {
                    // `self` is a raw pointer, so the guard must be asked before it is touched.
                    if (guard.Alive()) self->OnShootObjectHit(target, hitPos);
                });
}

void SkillPoison2::OnShootObjectHit(Unit* target, engine::Vector3 hitPos) {
    engine::GameObject* tpl = puddleObject.get();
    if (!tpl) return;
    // Only the height comes from the target; x and z stay where the shell landed.
    if (target) hitPos.y = target->GetPos().y;
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl, hitPos, engine::Quaternion::identity());
    PuddleObject* puddle = go ? go->GetComponent<PuddleObject>() : nullptr;
    if (!puddle) return;
    std::vector<EffectPtr> copies;
    // The puddle takes over the list it is given, so it gets clones, and later changes to
    // `effects` do not reach puddles already on the ground.
    for (const EffectPtr& e : effects) {
        EffectPtr c = e->Clone();
        c->SetType(e->prefabID, unit);
        copies.push_back(std::move(c));
    }
    puddle->Init(unit, targetGroup, std::move(copies), radius, lifetime);
}

// The aura.

void SkillPoison3::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    DpsPercent = row.Value1.ToFloat();
    AoeRadius = std::max(0.0f, row.Value2.ToFloat());
    EffectObj = VisualObject(Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::EffectAcid3Skill),
                             false, 0);
    effObj.Reset();
    cd = 0;
}

std::vector<Unit*> SkillPoison3::GetTargets() {
    std::vector<Unit*> out;
    if (unit) CreepsWithinRange(unit->GetPos(), AoeRadius, out);
    return out;
}

void SkillPoison3::StartSkill() {
    if (!unit) return;
    // A repeated use keeps an aura that is still active and spawns another only when it is gone or
    // switched off.
    if (!effObj || !effObj->activeSelf()) {
        // The size passed is a diameter that includes the tower's own radius: an AoeRadius of 3
        // and a unitRadius of 0.5 give 7.
        engine::GameObject* go = SpawnScaled(EffectObj, unit->GetPos(), (AoeRadius + unit->unitRadius) * 2);
        if (go) go->transform()->SetParent(unit->GetT() ? unit->GetT() : unit->transform(), true);
        effObj = go;
    }
    // The first pulse comes a second after the use, and using the skill again restarts that
    // second.
    cd = 1;
}

void SkillPoison3::Update() {
    if (!unit || unit->IsDestroyed()) return;
    cd -= engine::Time::deltaTime();
    if (cd > 0) return;
    // The countdown is set, not added to, so one call makes at most one pulse: a frame of 2.5
    // seconds still hits once and the excess is dropped.
    cd = 1;
    for (Unit* creep : GetTargets()) {
        // The list was gathered before the pulse began, so a creep in it may have been destroyed
        // by an earlier hit.
        if (creep->IsDestroyed()) continue;
        // The pulse already reaches every creep about the tower: it does not splash on top.
        AttackInfo a(unit, creep, false);
        // The pulse deals plain damage: effects that came with the attack are removed. At a
        // DpsPercent of 25, an attack of 40 deals 10.
        a.effectList.clear();
        a.damage *= DpsPercent * 0.01f;
        creep->ApplyAttack(a);
    }
}

// More against machines.

void SkillPoison4::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    BonusPercentToMachine = row.Value1.ToFloat();
}

std::vector<Unit*> SkillPoison4::GetTargets() { return TargetList(AttackTarget()); }

// GetCreep gives null for a target that is no creep, and such a target gets no bonus.
bool SkillPoison4::Applies(Unit& target) const {
    UnitCreep* creep = target.GetCreep();
    return creep && creep->isMachine;
}

void RegisterPoisonSkills() {
    Tarvel::Skill::Register("Tarvel.SkillPoison1", [] { return std::make_unique<SkillPoison1>(); });
    Tarvel::Skill::Register("Tarvel.SkillPoison2", [] { return std::make_unique<SkillPoison2>(); });
    Tarvel::Skill::Register("Tarvel.SkillPoison3", [] { return std::make_unique<SkillPoison3>(); });
    Tarvel::Skill::Register("Tarvel.SkillPoison4", [] { return std::make_unique<SkillPoison4>(); });
}

}  // namespace Dravik
