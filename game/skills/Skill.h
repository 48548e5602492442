#pragma once
// A tower's or droid's skill: made from its skill-table row by the class the row's `MechanicType` names. The
// skill classes themselves register here; the registry is closed to every name none of them registered.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

    virtual void SetData(const SkillRecord& row, Dravik::Unit* unit);
    // Begins the skill's action (a droid calls it when it enters its skill state).
    virtual void StartSkill() {}
    // Each physics step while the battle plays: the skill counts its cooldown down.
    virtual void FixedUpdate(float dt);
    virtual void Update() {}
    // The unit's attack cycle, heard by the skill it holds: an attack started; the attack a shot carries, rolled
    // and not yet fired (the skill may change it); the shots of an attack were released.
    virtual void OnUnitDoShoot() {}
    virtual void OnShootAttackInfo(Dravik::AttackInfo&) {}
    virtual void OnShootDone() {}

    SkillRecord   record;
    Dravik::Unit* unit = nullptr;
    float         cooldown = 0.0f;
    bool          isDone = false;  // set when the skill's action has ended
};

}  // namespace Tarvel
