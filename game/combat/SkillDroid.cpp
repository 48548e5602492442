/*
 * Runs the two droid skills as a small state machine: StartSkill enters Move, UpdateState flies
 * the droid until it arrives, then Skill starts the routine that does the work and finally writes
 * Idle and isDone itself. BeginMove picks the destination and IE_DoSkill the action, so each droid
 * supplies just those parts and, if needed, a per-step hook. The routines outlast single frames,
 * and a shell outlasts its routine, so units and objects used after a wait are held through
 * references or checked by a guard.
 */
#include "game/combat/SkillDroid.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/CombatField.h"
#include "game/combat/ShootObject.h"
#include "game/combat/SkillGuard.h"
#include "game/combat/UnitCreep.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/PrefabDictionary.h"

namespace Dravik {

namespace {

using State = UnitPet::State;
using engine::Vector3;

constexpr float ArriveSqrDistance = 0.0025f;  // 0.05 world units
constexpr float ShellSpread = 2.0f;
constexpr int HandSlowEffectId = 155;
constexpr float JustSetOutDistance = 5.0f;
constexpr float SmokeLifetime = 2.0f;
constexpr float ShrunkScale = 0.5f;

// A creep that wears no skin is drawn by shapes of its own beside its skin holder: they move under the holder
// (once, in place) so that shrinking the holder shows. A respawn sets the holder's scale back with the skin.
void GatherLooks(Unit* u) {
    // A unit wearing a skin needs no regrouping.
    if (u->currentSkin) return;
    engine::Transform* holder = u->skinParent();
    engine::Transform* root = holder->parent();
    if (!root) return;
    std::vector<engine::Transform*> looks;
    // The children are collected first and moved in a second pass, because SetParent changes the
    // very list this loop walks.
    for (engine::Transform* c : root->children())
        if (c != holder && c->gameObject()->GetComponent<engine::Renderer>()) looks.push_back(c);
    for (engine::Transform* c : looks) c->SetParent(holder, true);
}

// Exact float comparison works because 0.5 has an exact binary form and is the same constant the
// skill writes. It marks creeps the hand has already struck.
bool IsShrunk(Unit* u) {
    const Vector3 s = u->skinParent()->localScale();
    return s.x == ShrunkScale && s.y == ShrunkScale && s.z == ShrunkScale;
}

}  // namespace

// The phases both droids share.

void DroidSkill::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    UnitSkill::SetData(row, srcUnit);
    // Stays null when the unit is no pet; UpdateState then does nothing.
    unitPet = srcUnit ? srcUnit->GetPet() : nullptr;
    state = State::Idle;
    isDone = true;
}

// The state is stored before the switch, so a nested change made while entering it, such as Move
// falling back to Idle, is the one that remains.
void DroidSkill::SetState(State s) {
    state = s;
    switch (s) {
        case State::Skill:
            isDone = false;
            if (unitPet) unitPet->StartRoutine(IE_DoSkill());
            break;
        case State::Move:
            isDone = false;
            if (!unitPet || !BeginMove()) SetState(State::Idle);  // nowhere to fly: the skill ends at once
            break;
        case State::Idle:
        case State::Attack:
            isDone = true;
            break;
    }
}

void DroidSkill::UpdateState(float dt) {
    if (!unitPet) return;
    if (state == State::Move) {
        unitPet->Move(dt);
        // Arrival is tested after the step, with the new position. SetState runs just once here,
        // since the next step takes the other branch, so the routine is started a single time per
        // flight.
        if (Vector3::SqrDistance(unitPet->targetPos, unitPet->GetPos()) <= ArriveSqrDistance) SetState(State::Skill);
    } else if (state == State::Skill) {
        unitPet->Aim();
        WhileUsing();
    }
}

// The cannon droid.

void SkillDroidCannon::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    DroidSkill::SetData(row, srcUnit);
    shootObject = LoadShootObject(row.Value1);
}

// The output is written only on success. Without a current field the list stays empty, which must
// be ruled out before an index is drawn.
bool SkillDroidCannon::GetRandomPathPos(Vector3& out) const {
    std::vector<Vector3> points;
    if (const CombatField* f = CombatField::Current()) f->GetGroundRoutePoints(points);
    if (points.empty()) return false;
    out = points[size_t(engine::Random::Range(0, int(points.size())))];
    return true;
}

bool SkillDroidCannon::BeginMove() {
    Vector3 to;
    if (!GetRandomPathPos(to)) return false;
    // The destination is a fixed point, so a unit left over from an earlier flight is dropped.
    unitPet->targetPosUnit.Reset();
    unitPet->targetPos = to;
    return true;
}

engine::Routine SkillDroidCannon::IE_DoSkill() {
    co_await engine::WaitNextFrame{};
    UnitPet* pet = unitPet;
    if (ShootObject* tpl = shootObject.get()) {
        // With no shoot point, or one that has gone, the shell appears at the droid's own
        // position.
        engine::Transform* sp = pet->shootPoint.empty() ? nullptr : pet->shootPoint.front().get();
        const Vector3 from = sp ? sp->position() : pet->GetPos();
        engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), from, engine::Quaternion::identity());
        if (ShootObject* so = go ? go->GetComponent<ShootObject>() : nullptr) {
            // The landing point shifts by 0 to 2 units along x and z and keeps its height: (10, 0,
            // 4) with a draw of 1.5 and 0.5 becomes (11.5, 0, 4.5).
            const Vector3 offset(engine::Random::Range(0.0f, ShellSpread), 0, engine::Random::Range(0.0f, ShellSpread));
            // The callback may run long after this routine has ended. It captures the guard by
            // value and uses the raw skill pointer only after the guard has found the droid still
            // holding this skill.
            const SkillGuard guard{engine::Ref<Unit>(pet), this};
            so->InitShoot(pet->GetPos(), pet->targetPos + offset, [guard, self = this](Unit* t, Vector3 at) {
                if (guard.Alive()) self->OnShootObjectHit(t, at);
            }, nullptr);
        }
    }
    // The skill is done once the shell is fired, not when it lands; this also ends it when nothing
    // could be spawned.
    state = State::Idle;
    isDone = true;
}

void SkillDroidCannon::OnShootObjectHit(Unit*, Vector3 hitPos) {
    if (!unitPet) return;
    std::vector<Unit*> struck;
    // Range and damage bounds are read at impact, so they reflect the droid's values at that
    // moment rather than at firing.
    CreepsWithinRange(hitPos, unitPet->GetAOERange(), struck);
    const float lo = unitPet->GetDamageMin(), hi = unitPet->GetDamageMax();
    for (Unit* creep : struck) {
        if (creep->IsDestroyed()) continue;
        // Damage is drawn anew for each creep: with bounds 10 and 20, a draw of 15 deals 30. This
        // constructor is given no units, so the target is set by hand.
        AttackInfo a(2 * engine::Random::Range(lo, hi));
        a.tgtUnit = creep;
        creep->ApplyAttack(a);
    }
}

// The machine-gun droid.

void SkillDroidMg::SetData(const Tarvel::SkillRecord& row, Unit* srcUnit) {
    DroidSkill::SetData(row, srcUnit);
    aoeRange = std::max(0.0f, row.Value1.ToFloat());
    smokeFx = VisualObject(Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::SmokeExplosionWhite), true,
                           SmokeLifetime);
    // Unlike the smoke, the hand gets no lifetime; IE_DoSkill returns it to the pool itself.
    hand = VisualObject(Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::MG_Hand), false, 0);
}

std::vector<Unit*> SkillDroidMg::GetTargets() {
    if (!unitPet) return {};
    // Scanning first keeps the choice from resting on an outdated target.
    unitPet->ScanForTarget();
    Unit* t = unitPet->attackTarget.get();
    UnitCreep* creep = t && !t->IsDestroyed() ? t->GetCreep() : nullptr;
    if (!creep) return {};
    Vector3 start;
    const CombatField* f = CombatField::Current();
    if (!f || !f->GetRouteStart(creep, start)) return {};
    if (Vector3::Distance(creep->GetPos(), start) < JustSetOutDistance) return {};
    std::vector<Unit*> out;
    CreepsWithinRange(creep->GetPos(), aoeRange, out);
    // The hand falls on the droid's target first.
    auto it = std::find(out.begin(), out.end(), creep);
    // Moves the target to the front and keeps the others in order: a, b, c with target c becomes
    // c, a, b.
    if (it != out.end()) std::rotate(out.begin(), it, it + 1);
    return out;
}

bool SkillDroidMg::BeginMove() {
    unitPet->InitStateMove();
    return bool(unitPet->targetPosUnit);
}

void SkillDroidMg::WhileUsing() {
    // The hand turns to the droid while it hangs over its target.
    if (engine::GameObject* h = handObj.get(); h && h->activeSelf()) {
        // Points from the hand to one unit above the droid; the length test below skips a
        // direction too short to give a rotation.
        const Vector3 look = unitPet->GetPos() + Vector3::up() - h->transform()->position();
        if (look.sqrMagnitude() > 1e-8f) h->transform()->SetRotation(engine::Quaternion::LookRotation(look));
    }
}

engine::Routine SkillDroidMg::IE_DoSkill() {
    std::vector<Unit*> found = GetTargets();
    if (!found.empty()) {
        // Creeps may go during the waits below, so they are kept as references; the raw pointers
        // in found are used only before the first wait.
        std::vector<engine::Ref<Unit>> targets(found.begin(), found.end());
        // The slow lands on each creep as its own copy.
        EffectPtr slow;
        if (EffectPtr e = EffectCopy(HandSlowEffectId)) {
            slow = e->ModifyWithPerk();
            slow->SetType(HandSlowEffectId, unitPet);
        }
        Vector3 aim = found.front()->GetTargetPoint();
        const Vector3 above = aim + Vector3(0, 5, 0);
        SpawnScaled(smokeFx, above, 20);
        handObj = hand.Spawn(above);
        co_await engine::WaitSeconds{0.5f};
        // The hand falls on its target, easing in (quintic), over 0.25 s of game time.
        const float fall = 0.25f;
        for (float t = 0; t < fall;) {
            // The aim follows the first creep while it lives and stays at its last point once it
            // is gone.
            if (Unit* first = targets.front().get(); first && !first->IsDestroyed()) aim = first->GetTargetPoint();
            if (engine::GameObject* h = handObj.get()) {
                const float k = t / fall;
                // Halfway, k is 0.5 and its fifth power 0.03125, so the hand has covered about 3 %
                // of the way; nearly all the drop comes at the end.
                h->transform()->SetPosition(Vector3::Lerp(above, aim, k * k * k * k * k));
            }
            co_await engine::WaitNextFrame{};
            t += engine::Time::deltaTime();
        }
        // The loop ends without drawing k = 1, so the hand is set on the target here.
        if (engine::GameObject* h = handObj.get()) h->transform()->SetPosition(aim);
        SpawnScaled(smokeFx, aim, 3);
        for (const engine::Ref<Unit>& r : targets) {
            Unit* creep = r.get();
            // A creep already shrunk is skipped altogether and gets no second slow from this
            // strike.
            if (!creep || creep->IsDestroyed() || IsShrunk(creep)) continue;
            // Must come before the scaling, or a creep without a skin would show no change.
            GatherLooks(creep);
            creep->skinParent()->SetLocalScale(Vector3::one() * ShrunkScale);
            if (slow) creep->ApplyEffect(slow->Clone());
        }
        co_await engine::WaitSeconds{1.0f};
    }
    // Reached with or without targets; with none, the routine comes here without waiting.
    if (engine::GameObject* h = handObj.get()) Tarvel::ObjectPoolManager::Unspawn(h);
    handObj.Reset();
    state = State::Idle;
    isDone = true;
}

void RegisterDroidSkills() {
    Tarvel::Skill::Register("Tarvel.SkillDroidCannon", [] { return std::make_unique<SkillDroidCannon>(); });
    Tarvel::Skill::Register("Tarvel.SkillDroidMg", [] { return std::make_unique<SkillDroidMg>(); });
}

}  // namespace Dravik
