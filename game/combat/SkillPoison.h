#pragma once
// The acid tower's skills: a chance that a shot splashes, a shot that leaves an acid puddle, a burning aura
// about the tower, and more damage against machines.
#include <vector>

#include "game/combat/Effect.h"
#include "game/combat/UnitSkill.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

// Once started, a share of the tower's shots splash onto the creeps about their target.
class SkillPoison1 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    void StartSkill() override { listening = true; }
    void OnShootAttackInfo(AttackInfo& a) override;

    float ChancePercent = 0;
    float AoeRadius = 0;
    bool listening = false;
};

// A volley of its own shell at the tower's target; where it lands an acid puddle keeps its effects on the
// creeps standing in it for a while. The first effect burns for a share of the tower's mean damage.
class SkillPoison2 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    void StartSkill() override;
    // Where the shell lands (the target's height while it lives): a puddle from the pool.
    void OnShootObjectHit(Unit* target, engine::Vector3 hitPos);

    engine::Ref<ShootObject> shootObject;
    engine::Ref<engine::GameObject> puddleObject;
    float radius = 0;
    float lifetime = 0;
    float damagePercent = 0;
    std::vector<EffectPtr> effects;  // copies of the row's effects; each puddle gets copies of these
};

// A burning aura: once a second every creep about the tower takes a share of the tower's attack. The aura's
// look appears at the first use and follows the tower.
class SkillPoison3 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    void StartSkill() override;
    void Update() override;

    float DpsPercent = 0;
    float AoeRadius = 0;
    VisualObject EffectObj;
    engine::Ref<engine::GameObject> effObj;
    float cd = 0;
};

// Once started, the tower's attacks on machine creeps deal more.
class SkillPoison4 : public DamageBonusSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    bool Applies(Unit& target) const override;
    float Factor() const override { return 1 + BonusPercentToMachine * 0.01f; }

    float BonusPercentToMachine = 0;
};

// Makes the acid skills the classes the skill table may name.
void RegisterPoisonSkills();

}  // namespace Dravik
