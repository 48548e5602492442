#pragma once
// Whether a skill is still the skill of its living unit. A shot in flight or a delayed strike checks it before
// it calls back into its skill: the tower may have been sold (and its skill gone) before the shot lands.
#include "engine/core/Ref.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitPet.h"
#include "game/combat/UnitTower.h"

namespace Dravik {

struct SkillGuard {
    engine::Ref<Unit> owner;
    const Tarvel::Skill* skill = nullptr;

    bool Alive() const {
        Unit* u = owner.get();
        if (!u || !skill) return false;
        if (UnitTower* t = u->GetTower()) return t->GetSkill() == skill;
        if (UnitPet* p = u->GetPet()) return p->skill() == skill;
        return false;
    }
};

}  // namespace Dravik
