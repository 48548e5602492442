#pragma once
// The droids' skills. Each runs its own small sequence instead of a cooldown: the droid starts it when it turns
// to its skill, steps it each physics step, and goes back to idle once it is done. The cannon droid flies to a
// point of the creeps' ground routes and fires a shell that blasts where it lands; the machine-gun droid drops
// a giant hand on a group of creeps that shrinks and slows them.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/combat/UnitPet.h"
#include "game/combat/UnitSkill.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

// What both droid skills share: the phases Move (flying to where the skill is used), Skill (its routine on the
// droid) and Idle (done), stepped by the droid while it stays in its skill state.
class DroidSkill : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    void StartSkill() override { SetState(UnitPet::State::Move); }
    // The droid's own sequence replaces the cooldown schemes.
    void FixedUpdate(float dt) override { UpdateState(dt); }
    void OnUnitDoShoot() override {}
    void SetState(UnitPet::State s);
    void UpdateState(float dt);

    UnitPet* unitPet = nullptr;
    UnitPet::State state = UnitPet::State::Idle;

protected:
    // Sets the droid's flight target; false when there is none to fly to (the skill then ends at once).
    virtual bool BeginMove() = 0;
    // Each step of the Skill phase, after the droid has aimed.
    virtual void WhileUsing() {}
    virtual engine::Routine IE_DoSkill() = 0;
};

class SkillDroidCannon : public DroidSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    // A waypoint of the level's ground routes, drawn at random; false when the level has none.
    bool GetRandomPathPos(engine::Vector3& out) const;
    // Every creep within the droid's area range of where the shell landed takes twice a damage drawn for it.
    void OnShootObjectHit(Unit* target, engine::Vector3 hitPos);

    engine::Ref<ShootObject> shootObject;

protected:
    bool BeginMove() override;
    engine::Routine IE_DoSkill() override;
};

class SkillDroidMg : public DroidSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    // The creeps about the droid's target; none when the target is no creep on a route or has only just set out
    // (within 5 units of its route's start).
    std::vector<Unit*> GetTargets() override;

    float aoeRange = 0;
    VisualObject smokeFx;
    VisualObject hand;
    engine::Ref<engine::GameObject> handObj;

protected:
    bool BeginMove() override;
    void WhileUsing() override;
    engine::Routine IE_DoSkill() override;
};

// Makes the droid skills the classes the skill table may name.
void RegisterDroidSkills();

}  // namespace Dravik
