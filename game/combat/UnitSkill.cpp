/*
 * Gives unit skills their shared tools: checked loading of effects and templates, creep lookup,
 * kill events and volleys of shots. StartVolley starts the unit's cooldown and hands the targets
 * to Volley, a routine that waits for the attack animation and then fires from the unit's shoot
 * points at one target after another. Since creeps can vanish during its waits, the routine holds
 * them as Refs and checks them again before firing.
 */
#include "game/combat/UnitSkill.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/CombatField.h"
#include "game/combat/Dravik.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/ResourcesGame.h"

namespace Dravik {

UnitSkill::~UnitSkill() {
    // The skill goes with its unit (a sold tower): the battle no longer calls into it.
    if (killToken_) Dravik::onUnitKilledE.Unsubscribe(killToken_);
}

bool UnitSkill::CanDoSkill() {
    if (!Tarvel::Skill::CanDoSkill() || !unit) return false;
    return !unit->IsStunned() && !unit->InConstruction() && !unit->IsDestroyed();
}

UnitTower* UnitSkill::Tower() const { return unit ? unit->GetTower() : nullptr; }

Unit* UnitSkill::AttackTarget() const {
    Unit* t = unit ? unit->attackTarget.get() : nullptr;
    return t && !t->IsDestroyed() ? t : nullptr;
}

std::string UnitSkill::Name() const {
    return "The skill " + std::to_string(record.Id) + " (" + record.MechanicType + ")";
}

// Callers get a clone, so changing it leaves the database's effect alone, and must be ready for
// null when the id is unknown.
EffectPtr UnitSkill::EffectCopy(int effectId) const {
    if (const Effect* e = EffectDB::GetPrefab(effectId)) return e->Clone();
    engine::Log::Error(Name() + " asks for the effect " + std::to_string(effectId) +
                       ", which the effect database does not hold; it goes without it");
    return nullptr;
}

engine::GameObject* UnitSkill::LoadTemplate(std::string_view folder, const Tarvel::QuorValue& name) const {
    const std::string& text = name.ToString();
    // An empty name means the skill has no such template and passes without a log line; a name
    // that fails to load is logged.
    if (text.empty()) return nullptr;
    engine::GameObject* tpl = Tarvel::ResourcesGame::Load(std::string(folder) + text);
    if (!tpl) engine::Log::Error(Name() + " names the template " + std::string(folder) + text + ", which does not load");
    return tpl;
}

ShootObject* UnitSkill::LoadShootObject(const Tarvel::QuorValue& name) const {
    engine::GameObject* tpl = LoadTemplate("ShootObjects/", name);
    ShootObject* so = tpl ? tpl->GetComponent<ShootObject>() : nullptr;
    // LoadTemplate has already logged a failed load, so this reports only a template that loaded
    // but lacks the component.
    if (tpl && !so) engine::Log::Error(Name() + " names ShootObjects/" + name.ToString() + ", which is no shot");
    return so;
}

void UnitSkill::CreepsWithinRange(engine::Vector3 pos, float range, std::vector<Unit*>& out) {
    // Cleared before the battle check, so the caller never sees old entries when no battle is
    // running.
    out.clear();
    if (const CombatField* f = CombatField::Current())
        f->GetUnitsWithinRange(pos, range, UnitTower_TargetGroup::All, 0, out);
}

engine::GameObject* UnitSkill::SpawnScaled(const VisualObject& visual, engine::Vector3 pos, float scale,
                                           engine::Quaternion rot) {
    engine::GameObject* go = visual.Spawn(pos, rot);
    // Sets the same scale on all axes, replacing the object's own scale and not multiplying it.
    if (go) go->transform()->SetLocalScale(engine::Vector3::one() * scale);
    return go;
}

void UnitSkill::ListenToKills() {
    // Dropping the earlier subscription keeps a second call from reporting each kill twice. The
    // callback captures this, which is why the destructor has to unsubscribe too.
    if (killToken_) Dravik::onUnitKilledE.Unsubscribe(killToken_);
    killToken_ = Dravik::onUnitKilledE.Subscribe([this](AttackInfo* a) {
        if (a) OnUnitKilled(*a);
    });
}

bool UnitSkill::IsOwnAttack(const AttackInfo& a) const { return unit && a.srcUnit.get() == unit; }

void DamageBonusSkill::OnShootAttackInfo(AttackInfo& a) {
    if (!listening) return;
    // The factor multiplies what the attack already carries: 40 with a factor of 1.5 becomes 60.
    if (Unit* t = a.tgtUnit.get(); t && Applies(*t)) a.damage *= Factor();
}

void UnitSkill::StartVolley(const std::vector<Unit*>& targets, ShootObject* projectile, VolleyKind kind,
                            ShootObject::OnHit onHit) {
    if (!unit || targets.empty()) return;
    // The cooldown starts with the volley, before the animation wait; with no targets it is left
    // untouched.
    unit->cooldown = unit->GetCooldown();
    std::vector<engine::Ref<Unit>> refs(targets.begin(), targets.end());
    unit->StartRoutine(Volley(std::move(refs), projectile, kind, std::move(onHit)));
}

// The arguments are taken by value because the routine outlives the StartVolley call that made
// them.
engine::Routine UnitSkill::Volley(std::vector<engine::Ref<Unit>> targets, engine::Ref<ShootObject> projectile,
                                  VolleyKind kind, ShootObject::OnHit onHit) {
    // The routine runs on the unit, so it stops with it; the unit is read afresh after every wait.
    Unit* src = unit;
    float d = src->AnimPlayAttack(true);
    if (d > 0) {
        const float cd = src->GetCooldown();
        const float clipLength = src->clipAttack ? src->clipAttack.length : 0.0f;
        if (clipLength > 0) {
            // Scales the wait to the cooldown: a hit at 0.4 s in a 0.8 s clip with a cooldown of 2
            // s waits 0.5 * 2 = 1 s, while the clip plays at 0.8 / 2 = 0.4 speed.
            d = std::clamp(d / clipLength, 0.0f, 1.0f) * cd;
            if (engine::Animator* a = src->animator.get(); a && cd > 0) a->SetFloat("AttackSpeedClip", clipLength / cd);
        }
        co_await engine::WaitSeconds{d};
    }
    for (size_t ti = 0; ti < targets.size(); ++ti) {
        Unit* tgt = targets[ti].get();
        if (!tgt || tgt->IsDestroyed()) {
            if (kind.firstTargetOnly) co_return;
            continue;
        }
        // Finds the end of the usable points: with two set and a third null, last is 2, so the
        // shot at index 1 carries onHit. Taking the plain size would give it to the null point,
        // which is skipped.
        size_t last = src->shootPoint.size();
        while (last > 0 && !src->shootPoint[last - 1]) --last;
        for (size_t i = 0; i < src->shootPoint.size(); ++i) {
            engine::Transform* sp = src->shootPoint[i].get();
            ShootObject* tpl = projectile.get();
            if (!sp || !tpl) continue;
            // Read again for each point, because a spaced volley waits between shots and the creep
            // may be gone by then.
            tgt = targets[ti].get();
            if (!tgt) break;
            engine::GameObject* go =
                Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), sp->position(), engine::Quaternion::identity());
            ShootObject* so = go ? go->GetComponent<ShootObject>() : nullptr;
            if (!so) continue;
            src->aimCD = so->aimCooldown;
            so->SetTower(src);
            if (i + 1 == last && kind.carryAttack) {
                AttackInfo& a = so->TakeAttackInfo();
                // The attack is rolled into the shot before launch, as the carried launch is given
                // no target.
                a.Roll(src, tgt, true);
                so->InitShootCarried(sp, onHit);
            } else if (i + 1 == last) {
                so->InitShoot(tgt, sp, onHit, nullptr);
            } else {
                // Earlier shots go without the callback, so onHit is handed to at most one shot
                // per target.
                so->InitShoot(tgt, sp, nullptr, nullptr);
            }
            // The wait also follows a target's last shot, which spaces it from the first shot at
            // the next target.
            if (kind.spaced) co_await engine::WaitSeconds{src->shootPointSpacing};
        }
        if (kind.firstTargetOnly) co_return;
    }
}

}  // namespace Dravik
