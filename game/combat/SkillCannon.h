#pragma once
// The cannon tower's skills: a chance of faster attacks after a kill, a blast around the tower, a longer reach
// for a while, and more damage against flying creeps.
#include "game/combat/Effect.h"
#include "game/combat/UnitSkill.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

// After each of its tower's kills, with a chance, the tower attacks faster for a while.
class SkillCannon1 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    void StartSkill() override;
    void OnUnitKilled(AttackInfo& a) override;

    float chancePercent = 0;
    float bonusAttackSpeedPercent = 0;
    float bonusDuration = 0;
    EffectPtr effBonusAS;  // the buff the tower is given a copy of
};

// A blast about the tower: every creep within the radius takes a share of the tower's attack, with no effects
// and no splash.
class SkillCannon2 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    bool CanDoSkill() override;
    void StartSkill() override;

    VisualObject effectExplosion;
    VisualObject effectHit;
    float radius = 0;
    float damagePercent = 0;  // a factor: 60 in the row is 0.6
    engine::Ref<ShootObject> shootObject;
};

// The tower reaches further while the effect lasts.
class SkillCannon3 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    void StartSkill() override;

    float rangeMul = 1;
    EffectPtr effBonusRange;
};

// Once started, the tower's attacks on flying creeps deal more.
class SkillCannon4 : public DamageBonusSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    bool Applies(Unit& target) const override;
    float Factor() const override { return 1 + BonusPercentToFlying * 0.01f; }

    float BonusPercentToFlying = 0;
};

// Makes the cannon skills the classes the skill table may name.
void RegisterCannonSkills();

}  // namespace Dravik
