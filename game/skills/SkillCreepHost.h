#pragma once
// What a creep skill may ask of the battle about its caster, the other creeps and the towers. The skills sit
// below the units, so they hold their caster and targets as opaque pointers and act on them through this seam;
// the game wires the battle's implementation.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Dravik {
class Unit;
class UnitCreep;
}  // namespace Dravik

namespace Tarvel {

struct SkillCreepHost {
    static constexpr const char* SeamName = "SkillCreepHost";
    using Creep = Dravik::UnitCreep;
    using Tower = Dravik::Unit;

    // A creep's statistics at its level, with its kill rewards.
    struct BaseStats {
        float hp = 0, sh = 0, speed = 0;
        int exp = 0;
        int gold = 0;  // the first of its kill rewards
    };

    virtual ~SkillCreepHost() = default;

    // The caster.
    virtual bool IsStunned(const Creep* c) const = 0;
    virtual bool InConstruction(const Creep* c) const = 0;
    virtual bool IsDestroyed(const Creep* c) const = 0;
    virtual bool IsFlying(const Creep* c) const = 0;
    virtual bool IsBoss(const Creep* c) const = 0;
    virtual int PrefabId(const Creep* c) const = 0;
    virtual int& NumberOfCastingSpells(Creep* c) = 0;
    virtual float HP(const Creep* c) const = 0;
    virtual float FullHP(const Creep* c) const = 0;
    virtual BaseStats Base(const Creep* c) const = 0;
    virtual engine::Vector3 Pos(const Creep* c) const = 0;
    virtual engine::Vector3 AimPoint(const Creep* c) const = 0;
    virtual engine::Vector3 Forward(const Creep* c) const = 0;
    virtual engine::Transform* Body(Creep* c) = 0;
    virtual engine::RoutineHandle StartRoutine(Creep* c, engine::Routine routine) = 0;
    virtual void StopRoutine(Creep* c, engine::RoutineHandle handle) = 0;
    // The cast clip stretched over `castingDuration` (looping for a held cast), and its end.
    virtual void PlayCast(Creep* c, float castingDuration, bool looping) = 0;
    virtual void EndCastAnimation(Creep* c) = 0;
    virtual void PlayIdle(Creep* c) = 0;

    // Acting on creeps.
    // A copy of the effect database entry at `effectIndex`, from `c`, its speed factor `speedMul`, applied to `c`.
    virtual void ApplySpeedEffect(Creep* c, int effectIndex, float speedMul) = 0;
    virtual void Heal(Creep* target, Creep* src, float amount) = 0;
    // A fixed-damage attack that always hits.
    virtual void StrikeFixed(Creep* target, float damage) = 0;
    // Off the active list and held as untargetable, or back on it.
    virtual void SetUntargetable(Creep* c, bool untargetable) = 0;
    virtual void ShowBody(Creep* c, bool shown) = 0;

    // The field.
    virtual void ActiveCreeps(std::vector<Creep*>& out) const = 0;
    // Living creeps within `radius` of `centre` on the ground plane (their radius counted), every group.
    virtual void CreepsWithin(engine::Vector3 centre, float radius, std::vector<Creep*>& out) const = 0;
    // Towers (not the gate) within `range` of `centre`.
    virtual void TowersWithin(engine::Vector3 centre, float range, std::vector<Tower*>& out) const = 0;

    // Towers.
    virtual bool TowerHasEffect(const Tower* t, int effectId) const = 0;
    // A perk-modified copy of the effect database entry at `effectIndex` (its duration `duration` when above 0),
    // from `src`, applied to the tower; false without the entry.
    virtual bool StunTower(Tower* t, int effectIndex, float duration, Creep* src) = 0;
    // The effect `effectId` on the tower ends at its next effect update.
    virtual void EndTowerEffect(Tower* t, int effectId) = 0;
    // Frozen: its animation stops and its platform takes no taps.
    virtual void SetTowerFrozen(Tower* t, bool frozen) = 0;
    virtual engine::Vector3 TowerPos(const Tower* t) const = 0;
    virtual engine::Vector3 TowerBarPos(const Tower* t) const = 0;
    // Each tap the battle accepts, with the object it hit (none when it hit nothing).
    virtual engine::EventToken OnTap(std::function<void(engine::GameObject*)> fn) = 0;
    virtual void OffTap(engine::EventToken& token) = 0;

    // Creeps a creep leaves or releases.
    virtual Creep* CreepTemplate(int dbIndex) const = 0;
    virtual Creep* CreepTemplateByName(const std::string& unitName) const = 0;
    virtual void SetDrops(Creep* c, Creep* tpl, int count) = 0;
    virtual int DropCount(const Creep* c) const = 0;
    virtual void SetDropFactors(Creep* c, float hp, float sh, float spd, float exp, float rsc) = 0;
    // One creep of `tpl` released by `c` at `at` with its drop factors (HP, speed; no shield or rewards).
    virtual Creep* SpawnMinion(Creep* c, Creep* tpl, engine::Vector3 at) = 0;
    // `passenger` is taken off the field as a kill (its rewards, no death animation); answers a copy of its look
    // for a seat, or none.
    virtual engine::GameObject* TakeAsPassenger(Creep* passenger) = 0;
    // `thrown` is held off its route, flies `distance` toward where it walks on an arc of `height` for
    // `duration` seconds, and rejoins its route at the nearest waypoint ahead.
    virtual void Throw(Creep* thrown, float distance, float height, float duration) = 0;
    // Launches `c`'s own shot (its template's projectile) from its first shoot point to `to`; `onLand` runs where
    // it lands. False, with nothing launched, when `c` has no shot (the caller acts at once).
    virtual bool LaunchShot(Creep* c, engine::Vector3 to, std::function<void(engine::Vector3)> onLand) = 0;

    // Gold and battle events.
    // Whether the kills' gold flies to the currency bar (off while a thief takes it).
    virtual void SetCoinFlights(bool on) = 0;
    virtual void SpendGold(int amount) = 0;
    virtual void GainGold(int amount) = 0;
    virtual engine::EventToken OnCreepKilled(std::function<void(Creep*)> fn) = 0;
    virtual void OffCreepKilled(engine::EventToken& token) = 0;
    virtual engine::EventToken OnGameOver(std::function<void(bool)> fn) = 0;
    virtual void OffGameOver(engine::EventToken& token) = 0;
};

}  // namespace Tarvel
