#pragma once
// The ice tower's skills: a frost wave that slows every creep in range, a freezing shot that stuns everything
// about its target, longer stuns from the tower's own hits, and more damage against frozen creeps.
#include <vector>

#include "game/combat/Effect.h"
#include "game/combat/UnitSkill.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

// Slows every creep within the tower's attack range.
class SkillIce1 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    bool CanDoSkill() override;
    void StartSkill() override;

    float SlowPercent = 0;
    float SlowDuration = 0;
    EffectPtr effSlow;
    VisualObject effObj;
};

// A volley of the skill's own shot at the tower's target; where it lands, every creep within the radius freezes
// (a boss for a share of the time).
class SkillIce2 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    void StartSkill() override;
    // The freeze about `pos`, where the carrying shot landed.
    void FreezeAround(engine::Vector3 pos);

    engine::Ref<ShootObject> shootObject;
    float radius = 0;
    float freezeDuration = 0;
    EffectPtr effectFreeze;  // the skill's own copy: the database's entry stays as it is
    VisualObject vfx_freeze;
};

// Once started, the stun the tower's hits carry lasts longer.
class SkillIce3 : public UnitSkill {
public:
    static constexpr int StunEffectId = 6;
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    void StartSkill() override { listening = true; }
    void OnShootAttackInfo(AttackInfo& a) override;

    float IncreaseStunMul = 1;
    bool listening = false;
};

// Once started, the tower's attacks on creeps that carry a frost effect deal more.
class SkillIce4 : public DamageBonusSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    bool Applies(Unit& target) const override;
    float Factor() const override { return BonusDamageMul; }

    float BonusDamageMul = 1;
    std::vector<int32_t> EffectFrozenIdList;
};

// Makes the ice skills the classes the skill table may name.
void RegisterIceSkills();

}  // namespace Dravik
