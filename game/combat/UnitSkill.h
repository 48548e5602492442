#pragma once
// The skill of a combat unit (a tower or a droid): the skill framework with its unit known. It adds the unit's
// side of whether a skill may start (not stunned, not being built, not destroyed) and what the skill classes of
// every tower family share: the effects they hand out (each carrier its own copy, looked up by effect id), the
// templates they load, the creeps about a point, the battle's kills, and the skill volley.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/combat/Effect.h"
#include "game/combat/ShootObject.h"
#include "game/combat/VisualObject.h"
#include "game/skills/Skill.h"

namespace Dravik {

class AttackInfo;
class Unit;
class UnitTower;

class UnitSkill : public Tarvel::Skill {
public:
    ~UnitSkill() override;

    // The framework's conditions and the unit's: not stunned, not under construction, not destroyed.
    bool CanDoSkill() override;

    UnitTower* Tower() const;
    // The unit's attack target while it is alive and on the field.
    Unit* AttackTarget() const;
    bool HasAttackTarget() const { return AttackTarget() != nullptr; }

    // A copy of the effect database's effect with id `effectId` (the database's own entry is never handed out),
    // or none with an error line naming the skill.
    EffectPtr EffectCopy(int effectId) const;
    // The template under `folder` + the cell's text; none (silently) for an empty cell, none with an error line
    // for a name that loads nothing.
    engine::GameObject* LoadTemplate(std::string_view folder, const Tarvel::QuorValue& name) const;
    ShootObject* LoadShootObject(const Tarvel::QuorValue& name) const;

    // Living creeps of every target group whose ground-plane distance to `pos` is below `range` plus their
    // radius, in the battle's order.
    static void CreepsWithinRange(engine::Vector3 pos, float range, std::vector<Unit*>& out);
    // Spawns `visual` at `pos` scaled uniformly by `scale`; none without a template.
    static engine::GameObject* SpawnScaled(const VisualObject& visual, engine::Vector3 pos, float scale,
                                           engine::Quaternion rot = engine::Quaternion::identity());

    // The battle's kills, heard from now on for the skill's life (registered once however often it is asked).
    void ListenToKills();
    virtual void OnUnitKilled(AttackInfo&) {}
    // Whether the attack was made by this skill's unit.
    bool IsOwnAttack(const AttackInfo& a) const;

    // Which attack the volley's last projectile carries and how it paces itself.
    struct VolleyKind {
        bool carryAttack = true;   // the unit's attack rolled on the target (with area); else visual only
        bool firstTargetOnly = false;
        bool spaced = true;        // waits the unit's shoot-point spacing after each projectile
    };
    // A volley of the skill's own projectile instead of the unit's: reloads the unit's attack cooldown and runs
    // on the unit (waits in game time). `onHit` is called after the carrying projectile's own hit.
    void StartVolley(const std::vector<Unit*>& targets, ShootObject* projectile, VolleyKind kind,
                     ShootObject::OnHit onHit);

protected:
    // The skill's name for its log lines ("The skill 22 (Tarvel.SkillIce2) ...").
    std::string Name() const;

private:
    engine::Routine Volley(std::vector<engine::Ref<Unit>> targets, engine::Ref<ShootObject> projectile,
                           VolleyKind kind, ShootObject::OnHit onHit);
    engine::EventToken killToken_;
};

// A passive damage bonus: once started, the unit's attacks on the targets `Applies` picks deal `Factor()` times
// the damage (later uses change nothing).
class DamageBonusSkill : public UnitSkill {
public:
    void StartSkill() override { listening = true; }
    void OnShootAttackInfo(AttackInfo& a) override;
    virtual bool Applies(Unit& target) const = 0;
    virtual float Factor() const = 0;

    bool listening = false;
};

}  // namespace Dravik
