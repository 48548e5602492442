#pragma once
// The plain creep skills: rage at low health, a group heal, vanishing for a while, and bombs that go off at death.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/skills/SkillCreep.h"

namespace Tarvel {

// Once per spawn, below an HP fraction: faster (the effect at 71) and healed by half its full hit points.
// Value1 speed bonus in percent, Value2 HP fraction in percent.
class SCAngry : public SkillCreep {
public:
    static constexpr int SpeedEffectIndex = 71;
    bool IsTriggerStart() override;
    void CasterDie() override;
    void CasterDestroyed() override { DropFire(); }
    void Interrupt() override {
        SkillCreep::Interrupt();
        DropFire();
    }

    float speedMulti = 1.0f;
    float hpTriggerPercent = 0.0f;
    bool  triggered = false;
    engine::GameObject* fireObj = nullptr;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;

private:
    engine::Routine RoutineSkill();
    void DropFire();
};

// At or below an HP fraction, every cooldown: heals every creep within the radius by its own full hit points
// times the percent. Value1 heal percent, Value2 HP fraction in percent, Value3 radius.
class SCRestoreHp : public SkillCreep {
public:
    bool IsTriggerStart() override;

    float healingPercent = 0.0f;
    float hpTriggerPercent = 0.0f;
    float radius = 0.0f;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;

private:
    engine::Routine RoutineSkill();
};

// On its cooldown: leaves the active list, untargetable and hidden, for Value1 seconds; it walks on meanwhile.
class SCInvisible : public SkillCreep {
public:
    void CasterDestroyed() override;
    void Interrupt() override;

    float invisibleDuration = 0.0f;
    bool  invisible = false;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;

private:
    engine::Routine RoutineSkill();
    engine::Routine RoutineWaitReveal();
    void Reveal();
    engine::RoutineHandle reveal;
    bool started = false;
};

// At death (its row active at death): its bombs explode at its place; every creep within the range takes its
// full hit points times Value1, and a bomb (the caster's own shot) is thrown at every tower within the range,
// stunning it for Value3 seconds (the effect at 177) where it lands; a caster without a shot stuns at once.
class SCHoldBomb : public SkillCreep {
public:
    static constexpr int StunEffectIndex = 177;
    // How near a bomb's landing a tower must stand to be stunned.
    static constexpr float BombReach = 0.6f;

    float damageHpMultiplier = 0.0f;
    float range = 0.0f;
    float stunDur = 0.0f;
    int   explosions = 0;  // how often it went off (once per death)

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;
    void OnEndCasting() override {}
};

}  // namespace Tarvel
