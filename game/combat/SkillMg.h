#pragma once
// The machine-gun tower's skills: one empowered release with a chance of an instant kill, damage that grows with
// the tower's kills, and more damage against bosses.
#include "engine/core/Ref.h"
#include "game/combat/Unit.h"
#include "game/combat/Effect.h"
#include "game/combat/UnitSkill.h"
#include "game/combat/VisualObject.h"

namespace Dravik {

// Each use arms the tower's next release: every attack of it deals `Multiple` times the damage and may kill a
// creep that is no boss outright.
class SkillMg : public UnitSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    void StartSkill() override { armed = true; }
    void OnShootAttackInfo(AttackInfo& a) override;
    void OnShootDone() override;

    float Multiple = 1;
    float ChanceInstantKill = 0;
    VisualObject effHitCrit;
    engine::Ref<Unit> curTarget;  // the last target of the armed release; reads none once it dies or is pooled
    bool armed = false;
};

// The tower's damage grows with its kills, up to a number of stacks; each use sets the factor back to 1 until
// the next kill.
class SkillMg3 : public UnitSkill {
public:
    static constexpr int DamageEffectId = 74;
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    void StartSkill() override;
    void OnUnitKilled(AttackInfo& a) override;
    // The factor the tower's damage is multiplied by now.
    float CurrentFactor() const { return 1 + DamagePercentPerKill * float(CurrentStack) * 0.01f; }

    float DamagePercentPerKill = 0;
    int32_t StackCountMax = 0;
    int32_t CurrentStack = 0;
    EffectPtr effectIncreaseDamage;

private:
    // Gives the tower's copy of the damage effect `factor` (a fresh copy when it has none).
    void SetFactor(float factor);
};

// Once started, the tower's attacks on bosses deal more.
class SkillMg4 : public DamageBonusSkill {
public:
    void SetData(const Tarvel::SkillRecord& row, Unit* unit) override;
    std::vector<Unit*> GetTargets() override;
    bool Applies(Unit& target) const override { return target.IsCreep() && target.IsBoss(); }
    float Factor() const override { return 1 + BonusPercentToBoss * 0.01f; }

    float BonusPercentToBoss = 0;
};

// Makes the machine-gun skills the classes the skill table may name.
void RegisterMgSkills();

}  // namespace Dravik
