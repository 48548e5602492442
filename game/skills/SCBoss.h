#pragma once
// The skills of the bosses and special creeps: the throw, the thief, the summoner and the ice of towers.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/skills/SkillCreep.h"

namespace Tarvel {

// Throws the first nearby walker (not flying, not a boss) forward along its way.
// Value1 flyDistance, Value2 flyDuration, Value3 search radius, Value4 flyHigh.
class SCBigFoot : public SkillCreep {
public:
    bool IsTriggerStart() override;
    // The first throwable creep of the active list, or none.
    SkillCreepHost::Creep* FindTarget() const;

    float flyDistance = 0, flyDuration = 0, flyHigh = 0;
    float findTargetRadius = 0;  // squared
    int   throws = 0;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;

private:
    engine::Routine RoutineSkill();
    mutable std::vector<SkillCreepHost::Creep*> scratch;
};

// Steals the gold of every kill while it lives and gives it back when killed. Never casts by cooldown.
class SCDaoTac : public SkillCreep {
public:
    ~SCDaoTac() override;
    bool IsTriggerStart() override { return false; }
    void CasterDie() override;
    void CasterDestroyed() override;

    int coin = 0;
    std::vector<SkillCreepHost::Creep*> coinCreeps;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;

private:
    static std::vector<SCDaoTac*>& Thieves();
    void OnKilled(SkillCreepHost::Creep* killed);
    engine::Routine RoutineGloat();
    void Unhook();
    engine::EventToken killed;
};

// Summons a ring of minions around itself: `MinionCount` creeps named by Value1, `SpawnRadius` away, turned by
// 306 / count degrees each from its forward direction. Value4/Value5 their HP/speed factors, Value6 the first wait.
class SCPharaoh : public SkillCreep {
public:
    bool IsTriggerStart() override { return MinionCount > 0 && MinionToSpawn != nullptr; }
    // Where minion `i` of `count` stands around a caster at `pos` facing `forward`.
    static engine::Vector3 MinionPlace(engine::Vector3 pos, engine::Vector3 forward, float radius, int i, int count);

    SkillCreepHost::Creep* MinionToSpawn = nullptr;
    int   MinionCount = 0;
    float SpawnRadius = 0;
    int   summons = 0;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;

private:
    engine::Routine RoutineSkill();
};

// Freezes the towers within `range` in ice (the effect at 178) that the player breaks with `tapCount` taps.
class SCXacTrang : public SkillCreep {
public:
    static constexpr int IceEffectIndex = 178;

    float range = 0;
    int   tapCount = 0;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;
    void OnEndCasting() override {}
};

// The block of ice on a frozen tower: each accepted tap on it takes one of the taps it needs; the last thaws the
// tower. A block that needs 0 taps never breaks.
class XacTrangIce : public engine::Component {
public:
    void SetData(SkillCreepHost::Tower* tower, int taps, int effectId);
    void OnTap(engine::GameObject* hit);

    void OnEnable() override;
    void OnDisable() override;

    SkillCreepHost::Tower* targetTower = nullptr;
    int tapCount = 0;
    int effectId = 0;

private:
    engine::EventToken tap;
};

}  // namespace Tarvel
