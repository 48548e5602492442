#include "game/skills/SkillCreep.h"

#include <map>

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"

namespace Tarvel {

namespace {

// The skill classes of the running game, by the name the skill table uses.
struct Registered {
    std::map<std::string, SkillCreep::Factory, std::less<>> byName;
};

std::map<std::string, SkillCreep::Factory, std::less<>>& Registry() {
    return GameScope().State<Registered>().byName;
}

}  // namespace

std::optional<std::vector<std::unique_ptr<SkillCreep>>> SkillCreep::GetInstances(Dravik::UnitCreep* srcUnit,
                                                                                const std::vector<int32_t>& skillIds) {
    if (skillIds.empty()) return std::nullopt;
    std::vector<std::unique_ptr<SkillCreep>> skills;
    for (int32_t id : skillIds) {
        const SkillRecord* row = Tables::Instance().SkillCreep().Get(id);
        if (row == nullptr) {
            engine::Log::Error("The creep skill " + std::to_string(id) + " has no row; the creep goes without it");
            continue;
        }
        auto it = Registry().find(row->MechanicType);
        if (it == Registry().end()) {
            engine::Log::Error("The creep skill " + std::to_string(id) + " names the class \"" + row->MechanicType +
                               "\", which no creep skill has; the creep goes without it");
            continue;
        }
        std::unique_ptr<SkillCreep> skill = it->second();
        skill->SetData(*row, srcUnit);
        skills.push_back(std::move(skill));
    }
    return skills;
}

void SkillCreep::Register(std::string mechanicType, Factory factory) {
    Registry()[std::move(mechanicType)] = std::move(factory);
}


void SkillCreep::SetData(const SkillRecord& row, Dravik::UnitCreep* skillCaster) {
    record = row;
    caster = skillCaster;
    activeWhenDie = row.ActiveWhenDie;
    cooldown = row.Cooldown;
}

void SkillCreep::FixedUpdate(float dt) {
    cooldown -= dt;
    if (CanDoSkill()) {
        cooldown = record.Cooldown;
        OnStartCasting();
    }
}

void SkillCreep::CasterDie() {
    if (activeWhenDie) OnStartCasting();
    else EndCasting();
}

}  // namespace Tarvel
