#include "game/skills/Skill.h"

#include <map>

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"

namespace Tarvel {

namespace {

// The skill classes of the running game, by the name the skill table uses.
struct Registered {
    std::map<std::string, Skill::Factory, std::less<>> byName;
};

std::map<std::string, Skill::Factory, std::less<>>& Registry() {
    return GameScope().State<Registered>().byName;
}

}  // namespace

std::unique_ptr<Skill> Skill::GetInstance(Dravik::Unit* srcUnit, int32_t skillId) {
    const SkillRecord* row = Tables::Instance().Skill().Get(skillId);
    if (row == nullptr) return nullptr;
    auto it = Registry().find(row->MechanicType);
    if (it == Registry().end()) {
        engine::Log::Error("The skill " + std::to_string(skillId) + " names the class \"" + row->MechanicType +
                           "\", which no skill has; the unit goes without it");
        return nullptr;
    }
    std::unique_ptr<Skill> skill = it->second();
    skill->SetData(*row, srcUnit);
    return skill;
}

void Skill::Register(std::string mechanicType, Factory factory) { Registry()[std::move(mechanicType)] = std::move(factory); }


void Skill::SetData(const SkillRecord& row, Dravik::Unit* srcUnit) {
    record = row;
    unit = srcUnit;
    cooldown = row.Cooldown;
}

void Skill::FixedUpdate(float dt) {
    if (cooldown > 0.0f) cooldown -= dt;
}

}  // namespace Tarvel
