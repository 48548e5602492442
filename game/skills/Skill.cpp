/*
 * Makes unit skills from table rows and starts them on their cooldown scheme. A class must be
 * registered under its row's MechanicType before GetInstance can build it; SetData then binds row
 * and unit, and FixedUpdate or OnUnitDoShoot drives the starts.
 */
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
    if (skillId < 0) return nullptr;
    const SkillRecord* row = Tables::Instance().Skill().Get(skillId);
    if (row == nullptr) return nullptr;
    auto it = Registry().find(row->MechanicType);
    if (it == Registry().end()) {
        engine::Log::Error("The skill " + std::to_string(skillId) + " names the class \"" + row->MechanicType +
                           "\", which no skill has; the unit goes without it");
        return nullptr;
    }
    std::unique_ptr<Skill> skill = it->second();
    if (!skill) return nullptr;
    skill->SetData(*row, srcUnit);
    return skill;
}

// Registering a name again replaces its factory.
void Skill::Register(std::string mechanicType, Factory factory) { Registry()[std::move(mechanicType)] = std::move(factory); }

bool Skill::IsRegistered(std::string_view mechanicType) { return Registry().count(mechanicType) > 0; }

void Skill::SetData(const SkillRecord& row, Dravik::Unit* srcUnit) {
    record = row;
    unit = srcUnit;
    cooldown = 0.0f;
    cooldownBy = row.CooldownBy;
}

// The cooldown keeps falling while CanDoSkill refuses. A start sets it to the full value and drops
// the overshoot: with Cooldown 1 and steps of 0.4, it starts on the third step after a use.
void Skill::FixedUpdate(float dt) {
    if (cooldownBy != CooldownType::Time) return;
    cooldown -= dt;
    if (cooldown <= 0.0f && CanDoSkill()) {
        cooldown = GetCooldown();
        StartSkill();
    }
}

// The counter begins at 0, so the first shot starts the skill; with HitCountCooldown 3 the next
// starts are shots 4 and 7.
void Skill::OnUnitDoShoot() {
    if (cooldownBy != CooldownType::HitCount) return;
    hitCountCooldown -= 1;
    if (hitCountCooldown <= 0 && CanDoSkill()) {
        hitCountCooldown = GetHitCountCooldown();
        StartSkill();
    }
}

}  // namespace Tarvel
