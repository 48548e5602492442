#pragma once
// A creep's skill, one per id of the creep's skill list, made from its creep-skill row by the class the row's
// `MechanicType` names. The skill classes register themselves; names none registered are refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/SkillTable.h"

namespace Dravik {
class UnitCreep;
}

namespace Tarvel {

class SkillCreep {
public:
    using Factory = std::function<std::unique_ptr<SkillCreep>()>;

    virtual ~SkillCreep() = default;

    // One skill per id of `skillIds` (the creep's `skillIds`) that has a row and a registered class, in list order;
    // none when the creep has no skill ids.
    static std::optional<std::vector<std::unique_ptr<SkillCreep>>> GetInstances(Dravik::UnitCreep* srcUnit,
                                                                                const std::vector<int32_t>& skillIds);
    static void Register(std::string mechanicType, Factory factory);

    virtual void SetData(const SkillRecord& row, Dravik::UnitCreep* caster);
    // Each physics step while the battle plays: counts the cooldown down and casts when the skill can.
    virtual void FixedUpdate(float dt);
    // Each frame while the battle plays.
    virtual void Update() {}
    // The caster leaves the battle (killed or at the gate), before it leaves the active list.
    virtual void CasterDestroyed() {}
    // The caster is killed: a skill active at death casts, any other ends its casting.
    virtual void CasterDie();

    virtual bool CanDoSkill() { return false; }
    virtual void OnStartCasting() {}
    virtual void EndCasting() {}

    SkillRecord        record;
    Dravik::UnitCreep* caster = nullptr;
    float              cooldown = 0.0f;
    bool               activeWhenDie = false;
};

}  // namespace Tarvel
