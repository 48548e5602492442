/*
 * Declares the object that answers creep skills on behalf of the running battle, so that skill
 * code depends on the SkillCreepHost interface and not on battle classes. The class declares no
 * data of its own; what a call works on comes in as a creep, a tower, a token or a plain value.
 * The combat wiring creates it in the game scope, not in a battle scope, so one object serves
 * successive battles under the same root. State belonging to one battle therefore must not be
 * added here.
 */
#pragma once
// The battle's answers to the creep skills: its units, spawner, towers, resources and taps.
#include "game/skills/SkillCreepHost.h"

namespace Tarvel {

class BattleSkillCreepHost : public SkillCreepHost {
public:
    bool IsStunned(const Creep* c) const override;
    bool InConstruction(const Creep* c) const override;
    bool IsDestroyed(const Creep* c) const override;
    bool IsFlying(const Creep* c) const override;
    bool IsBoss(const Creep* c) const override;
    int PrefabId(const Creep* c) const override;
    // Hands out a reference, so a skill raises or lowers the count in place. The count needs
    // storage that outlives the call; a local or a computed value cannot back it.
    int& NumberOfCastingSpells(Creep* c) override;
    float HP(const Creep* c) const override;
    float FullHP(const Creep* c) const override;
    BaseStats Base(const Creep* c) const override;
    engine::Vector3 Pos(const Creep* c) const override;
    engine::Vector3 AimPoint(const Creep* c) const override;
    engine::Vector3 Forward(const Creep* c) const override;
    engine::Transform* Body(Creep* c) override;
    // The handle returned here is what StopRoutine takes, so a skill that may have to cancel its
    // routine must keep it along with the creep.
    engine::RoutineHandle StartRoutine(Creep* c, engine::Routine routine) override;
    void StopRoutine(Creep* c, engine::RoutineHandle handle) override;
    void PlayCast(Creep* c, float castingDuration, bool looping) override;
    void EndCastAnimation(Creep* c) override;
    void PlayIdle(Creep* c) override;

    void ApplySpeedEffect(Creep* c, int effectIndex, float speedMul) override;
    void Heal(Creep* target, Creep* src, float amount) override;
    void StrikeFixed(Creep* target, float damage) override;
    void SetUntargetable(Creep* c, bool untargetable) override;
    void ShowBody(Creep* c, bool shown) override;

    // The lists are filled with raw pointers, which keep nothing alive. Use a result at once
    // instead of storing it across frames.
    void ActiveCreeps(std::vector<Creep*>& out) const override;
    void CreepsWithin(engine::Vector3 centre, float radius, std::vector<Creep*>& out) const override;
    void TowersWithin(engine::Vector3 centre, float range, std::vector<Tower*>& out) const override;

    bool TowerHasEffect(const Tower* t, int effectId) const override;
    bool StunTower(Tower* t, int effectIndex, float duration, Creep* src) override;
    void EndTowerEffect(Tower* t, int effectId) override;
    void SetTowerFrozen(Tower* t, bool frozen) override;
    engine::Vector3 TowerPos(const Tower* t) const override;
    engine::Vector3 TowerBarPos(const Tower* t) const override;
    // The callback is kept for later taps, so whatever it captures has to stay valid until the
    // token goes to OffTap. The kill and game-over listeners pair up in the same way.
    engine::EventToken OnTap(std::function<void(engine::GameObject*)> fn) override;
    void OffTap(engine::EventToken& token) override;

    Creep* CreepTemplate(int dbIndex) const override;
    Creep* CreepTemplateByName(const std::string& unitName) const override;
    void SetDrops(Creep* c, Creep* tpl, int count) override;
    int DropCount(const Creep* c) const override;
    void SetDropFactors(Creep* c, float hp, float sh, float spd, float exp, float rsc) override;
    Creep* SpawnMinion(Creep* c, Creep* tpl, engine::Vector3 at) override;
    bool LaunchShot(Creep* c, engine::Vector3 to, std::function<void(engine::Vector3)> onLand) override;
    engine::GameObject* TakeAsPassenger(Creep* passenger) override;
    void Throw(Creep* thrown, float distance, float height, float duration) override;

    void SetCoinFlights(bool on) override;
    void SpendGold(int amount) override;
    void GainGold(int amount) override;
    engine::EventToken OnCreepKilled(std::function<void(Creep*)> fn) override;
    void OffCreepKilled(engine::EventToken& token) override;
    engine::EventToken OnGameOver(std::function<void(bool)> fn) override;
    void OffGameOver(engine::EventToken& token) override;
};

}  // namespace Tarvel
