#pragma once
// A tower's or droid's skill: made from its skill-table row by the class the row's `MechanicType` names. The
// skill classes themselves register here; the registry is closed to every name none of them registered.
//
// A skill starts by the row's cooldown scheme: `Time` counts `Cooldown` seconds of physics steps down and starts
// at the first step at which it may (missed uses are not made up); `HitCount` counts the unit's shots down and
// starts on the first shot and then on every `HitCountCooldown`-th; `Manual` is started by its owner only (the
// droids). Whether the skill may start is `CanDoSkill`: the unit's side of it (not stunned, not being built,
// alive) is added by the skills of combat units, which know their unit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CooldownType.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/SkillTable.h"

namespace Dravik {
class AttackInfo;
class Unit;
}

namespace Tarvel {

class Skill {
public:
    using Factory = std::function<std::unique_ptr<Skill>()>;

    virtual ~Skill() = default;

    // The skill of the unit's skill id (the unit's `GetSkillId()`): none when the skill table has no row for it,
    // or, with an error line, when its row names no registered class.
    static std::unique_ptr<Skill> GetInstance(Dravik::Unit* srcUnit, int32_t skillId);
    // Makes `mechanicType` ("Tarvel." + class name) a class that rows may name.
    static void Register(std::string mechanicType, Factory factory);
    static bool IsRegistered(std::string_view mechanicType);

    // What the skill aims at; none for a skill that aims at nothing.
    virtual std::vector<Dravik::Unit*> GetTargets() { return {}; }
    // Binds the skill to its row and unit; classes read their parameters after calling this.
    virtual void SetData(const SkillRecord& row, Dravik::Unit* unit);
    // Whether the skill may start now.
    virtual bool CanDoSkill() { return true; }
    // One use of the skill (a droid calls it when it enters its skill state).
    virtual void StartSkill() {}
    // Each physics step while the battle plays: the time scheme.
    virtual void FixedUpdate(float dt);
    // Each frame while the battle plays.
    virtual void Update() {}
    // The unit's attack cycle, heard by the skill it holds: an attack started (the shot scheme); the attack a
    // shot carries, rolled and not yet fired (the skill may change it); the shots of an attack were released.
    virtual void OnUnitDoShoot();
    virtual void OnShootAttackInfo(Dravik::AttackInfo&) {}
    virtual void OnShootDone() {}

    float GetCooldown() const { return record.Cooldown; }
    int32_t GetHitCountCooldown() const { return record.HitCountCooldown; }

    SkillRecord   record;  // the row the skill was made from
    Dravik::Unit* unit = nullptr;
    float         cooldown = 0.0f;      // seconds left before the next use (time scheme)
    int32_t       hitCountCooldown = 0; // shots left before the next use (shot scheme)
    CooldownType  cooldownBy = CooldownType::Time;
    Dravik::UnitTower_TargetGroup targetGroup = Dravik::UnitTower_TargetGroup::All;
    bool          isDone = false;  // set when a droid's skill sequence has ended
};

}  // namespace Tarvel
