#pragma once
// The thunder tower's skills: more targets per shot for a while, a lightning strike on the densest group of
// creeps, a chain-lightning shot, and the execution of weakened creeps.
#include <vector>

#include "game/combat/Effect.h"
#include "game/combat/UnitSkill.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

// Each use lends the tower more targets per shot while the effect lasts.
class SkillThunder1 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    void StartSkill() override;

    int bonusAttackTargetCount = 0;
    EffectPtr effBonusATC;  // the tower is given a copy of it
};

// Lightning strikes the densest group of creeps anywhere on the field; one draw decides whether every struck
// creep is stunned or none.
class SkillThunder2 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    void StartSkill() override;
    // The first creep of the battle's list with strictly the most creeps about it (itself included); none.
    Unit* FindTargetCenter() const;

    float DamagePercent = 0;
    float Radius = 0;
    float chanceToStun = 0;
    float StunDuration = 0;
    VisualObject effBolt;
    EffectPtr effStun;
};

// A shot of its own at the nearest creep; where it lands lightning jumps on to creeps nearby, each struck for
// a share of the tower's attack.
class SkillThunder3 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    void StartSkill() override;
    void OnShootObjectHit(Unit* target, engine::Vector3 hitPos);
    // The chain from `first`: up to `TargetsCount` distinct creeps, each within `LinkDistance` of the one before.
    std::vector<Unit*> BuildChain(Unit* first) const;

    engine::Ref<ShootObject> shootObject;
    float Multiple = 0;
    int TargetsCount = 1;
    VisualObject effectLink;
    float LinkDistance = 0;
};

// Once started, the tower's shots at creeps at or below a share of their hit points kill them outright (bosses
// are spared when the effect lands).
class SkillThunder4 : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    void StartSkill() override { listening = true; }
    void OnShootAttackInfo(AttackInfo& a) override;

    float HpPercentToKill = 0;
    EffectPtr effInstantKill;
    bool listening = false;
};

// Makes the thunder skills the classes the skill table may name.
void RegisterThunderSkills();

}  // namespace Dravik
