/*
 * Four creep skills that read their numbers in OnConfigLoaded and act through the SkillCreepHost.
 * Rage, heal and vanishing run as routines that clear co and call EndCasting when done, while the
 * bomb does its work inside OnStartCasting. Rage and vanishing leave something on the caster after
 * the cast, a fire or a hidden body, so their CasterDestroyed and Interrupt must undo it before
 * the caster is used again.
 */
#include "game/skills/SCSimple.h"

#include "engine/core/Transform.h"
#include "game/data/ObjectPoolManager.h"

namespace Tarvel {

using Id = PrefabDictionary::PrefabId;

// ---- SCAngry -------------------------------------------------------------------------------------------------

void SCAngry::OnConfigLoaded(const SkillRecord& row) {
    // Percents become factors: a Value1 of 30 gives a speed of 1.3, and a Value2 of 25 a threshold
    // of 0.25.
    speedMulti = 1.0f + row.Value1.ToFloat() * 0.01f;
    hpTriggerPercent = row.Value2.ToFloat() * 0.01f;
    triggered = false;
    // Only forgets the pointer; returning the fire to the pool is left to DropFire when the caster
    // goes.
    fireObj = nullptr;
}

// Asking has a side effect: a true answer sets triggered, and further calls return false until the
// config is loaded again. The threshold is exclusive: at 0.25, 25 of 100 hit points do not trigger
// but 24 do.
bool SCAngry::IsTriggerStart() {
    if (triggered) return false;
    SkillCreepHost* h = Host();
    if (!h || !caster) return false;
    const float full = h->FullHP(caster);
    if (full <= 0.0f || h->HP(caster) / full >= hpTriggerPercent) return false;
    triggered = true;
    return true;
}

void SCAngry::OnStartCasting() { RunCo(RoutineSkill()); }

engine::Routine SCAngry::RoutineSkill() {
    // The only wait in this routine: fire, speed and heal all follow within one frame. Host and
    // caster are therefore checked after it.
    co_await engine::WaitNextFrame{};
    SkillCreepHost* h = Host();
    if (!h || !caster) co_return;
    if (!fireObj) {
        fireObj = SpawnLook(Id::RedFire, h->Pos(caster), -1);
        if (fireObj)
            if (engine::Transform* body = h->Body(caster)) {
                // Attached to the body with a zero offset, the fire follows the caster. Without a
                // body it stays where it was spawned.
                fireObj->transform()->SetParent(body, false);
                fireObj->transform()->SetLocalPosition(engine::Vector3::zero());
            }
    }
    h->PlayCast(caster, castingDuration, true);
    h->ApplySpeedEffect(caster, SpeedEffectIndex, speedMulti);
    // Half of the full hit points, not of the missing ones: 100 for a creep with 200.
    h->Heal(caster, caster, 0.5f * h->FullHP(caster));
    co = {};
    EndCasting();
}

void SCAngry::CasterDie() {
    SkillCreep::CasterDie();
    DropFire();
    if (SkillCreepHost* h = Host(); h && caster) h->EndCastAnimation(caster);
}

// The fire stays on the caster for its life and leaves with it (killed or at the gate): the pooled caster
// never carries it into its next life.
void SCAngry::DropFire() {
    if (fireObj) {
        // Detached first, so that the pool does not take back an object still hanging on the
        // caster's body.
        fireObj->transform()->SetParent(nullptr, true);
        ObjectPoolManager::Unspawn(fireObj);
        // CasterDie, CasterDestroyed and Interrupt may follow one another; the null pointer makes
        // the later calls do nothing.
        fireObj = nullptr;
    }
}

// ---- SCRestoreHp ---------------------------------------------------------------------------------------------

void SCRestoreHp::OnConfigLoaded(const SkillRecord& row) {
    healingPercent = row.Value1.ToFloat() * 0.01f;
    hpTriggerPercent = row.Value2.ToFloat() * 0.01f;
    radius = row.Value3.ToFloat();
}

// Unlike the rage there is no latch, so this stays true while health is low, and the threshold
// itself counts. The check on full avoids a division by zero.
bool SCRestoreHp::IsTriggerStart() {
    SkillCreepHost* h = Host();
    if (!h || !caster) return false;
    const float full = h->FullHP(caster);
    return full > 0.0f && h->HP(caster) / full <= hpTriggerPercent;
}

void SCRestoreHp::OnStartCasting() { RunCo(RoutineSkill()); }

engine::Routine SCRestoreHp::RoutineSkill() {
    SkillCreepHost* h = Host();
    if (!h || !caster) co_return;
    h->PlayCast(caster, castingDuration, false);
    co_await engine::WaitSeconds{Lead()};
    SpawnLook(Id::SkillHp, h->AimPoint(caster), 5.0f);
    std::vector<SkillCreepHost::Creep*> around;
    // Searched after the lead wait, so the creeps healed are those near the caster at that moment,
    // not at the start of the cast.
    h->CreepsWithin(h->Pos(caster), radius, around);
    // Scaled by each creep's own size: at 15 percent, one with 1000 full hit points gets 150 and
    // one with 200 gets 30.
    for (SkillCreepHost::Creep* c : around) h->Heal(c, caster, h->FullHP(c) * healingPercent);
    co_await engine::WaitSeconds{Tail()};
    co = {};
    EndCasting();
}

// ---- SCInvisible ---------------------------------------------------------------------------------------------

void SCInvisible::OnConfigLoaded(const SkillRecord& row) {
    invisibleDuration = row.Value1.ToFloat();
    invisible = false;
    started = false;
}

void SCInvisible::OnStartCasting() {
    // Tells CasterDestroyed and Interrupt that there may be something to undo. It stays set after
    // the cast, because the hiding outlasts it.
    started = true;
    RunCo(RoutineSkill());
}

engine::Routine SCInvisible::RoutineSkill() {
    SkillCreepHost* h = Host();
    if (!h || !caster) co_return;
    h->PlayCast(caster, castingDuration, false);
    co_await engine::WaitSeconds{Lead()};
    // The caster may die during the lead wait; it must not be hidden after that.
    if (h->IsDestroyed(caster)) {
        co = {};
        EndCasting();
        co_return;
    }
    h->SetUntargetable(caster, true);
    h->ShowBody(caster, false);
    // Records that SetUntargetable was applied, so that Reveal takes it back once.
    invisible = true;
    SpawnLook(Id::SmokeExplosionWhite, h->AimPoint(caster), 2.0f);
    co_await engine::WaitSeconds{Tail()};
    // A routine of its own, because the cast ends here while the caster stays hidden. The time
    // starts after the tail: with a tail of 0.5 and a duration of 3, the body is hidden for 3.5
    // seconds.
    reveal = h->StartRoutine(caster, RoutineWaitReveal());
    co = {};
    EndCasting();
}

engine::Routine SCInvisible::RoutineWaitReveal() {
    co_await engine::WaitSeconds{invisibleDuration};
    SkillCreepHost* h = Host();
    if (!h || !caster || h->IsDestroyed(caster)) co_return;
    Reveal();
    SpawnLook(Id::SmokeExplosionWhite, h->AimPoint(caster), 2.0f);
}

// Shared by the timer, CasterDestroyed and Interrupt. Showing the body can be repeated freely, but
// targeting is restored only if this skill took it away.
void SCInvisible::Reveal() {
    SkillCreepHost* h = Host();
    if (!h || !caster) return;
    if (invisible) h->SetUntargetable(caster, false);
    h->ShowBody(caster, true);
    invisible = false;
}

void SCInvisible::CasterDestroyed() {
    SkillCreepHost* h = Host();
    if (!h || !caster || !started) return;
    // Back on the active list before the spawner takes it off, so that its wave counts it out; a creep killed
    // while hidden is put back too, for the same reason.
    Reveal();
    // A timer left running could reveal the pooled caster in its next life.
    if (reveal) h->StopRoutine(caster, reveal);
    reveal = {};
    StopCo();
}

// Cutting the skill short must also end the hiding, which by then may depend on the separate
// reveal timer alone.
void SCInvisible::Interrupt() {
    SkillCreep::Interrupt();
    if (!started) return;
    Reveal();
    if (reveal)
        if (SkillCreepHost* h = Host(); h && caster) h->StopRoutine(caster, reveal);
    reveal = {};
}

// ---- SCHoldBomb ----------------------------------------------------------------------------------------------

void SCHoldBomb::OnConfigLoaded(const SkillRecord& row) {
    damageHpMultiplier = row.Value1.ToFloat();
    range = row.Value2.ToFloat();
    stunDur = row.Value3.ToFloat();
    explosions = 0;
}

void SCHoldBomb::OnStartCasting() {
    SkillCreepHost* h = Host();
    if (!h || !caster) return;
    ++explosions;
    const engine::Vector3 centre = h->Pos(caster);
    SpawnLook(Id::SmokeExplosionWhite, h->AimPoint(caster), 1.5f);
    // Based on the caster's full hit points, not on what it has left: 400 with a multiplier of 0.5
    // deals 200 to each other creep in range.
    const float damage = h->FullHP(caster) * damageHpMultiplier;
    std::vector<SkillCreepHost::Creep*> creeps;
    h->CreepsWithin(centre, range, creeps);
    for (SkillCreepHost::Creep* c : creeps)
        if (c != caster) h->StrikeFixed(c, damage);
    std::vector<SkillCreepHost::Tower*> towers;
    h->TowersWithin(centre, range, towers);
    for (SkillCreepHost::Tower* t : towers) {
        // A bomb flies to each tower in reach and stuns what stands where it lands. The landing keeps nothing of
        // this skill or its caster (both may be reused while it flies) and finds the towers there afresh.
        const float stun = stunDur;
        auto land = [stun](engine::Vector3 at) {
            // Asked again at landing, since the battle may be over by then; without a host the
            // bomb does nothing.
            SkillCreepHost* host = Host();
            if (!host) return;
            std::vector<SkillCreepHost::Tower*> struck;
            // Two towers 0.5 apart are both within BombReach of either landing, so a bomb aimed at
            // one also stuns the other.
            host->TowersWithin(at, BombReach, struck);
            for (SkillCreepHost::Tower* s : struck)
                if (host->StunTower(s, StunEffectIndex, stun, nullptr))
                    SpawnLook(Id::TapDamageStun, host->TowerBarPos(s), stun > 0 ? stun : 1.0f);
        };
        // The target point is fixed at launch.
        const engine::Vector3 to = h->TowerPos(t);
        // If no shot can be launched, the landing code runs at once at the same point, so the stun
        // does not depend on a projectile.
        if (!h->LaunchShot(caster, to, land)) land(to);
    }
    EndCasting();
}

}  // namespace Tarvel
