// The skill framework on a real tower: the two cooldown schemes, what stops a skill from starting, and when the
// tower ticks its skill.
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/UnitSkill.h"
#include "game/skills/Skill.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

// Records the step or shot at which it started.
struct ProbeSkill : UnitSkill {
    void StartSkill() override { starts.push_back(now); }
    int now = 0;
    std::vector<int> starts;
};

class SkillFramework : public BattleScene {
protected:
    Tarvel::SkillRecord Row(Tarvel::CooldownType by, int hitCount, float cooldown) {
        Tarvel::SkillRecord r;
        r.Id = 1;
        r.MechanicType = "Tarvel.SkillMg";
        r.CooldownBy = by;
        r.HitCountCooldown = hitCount;
        r.Cooldown = cooldown;
        return r;
    }
    static void Stun(Unit* u, bool on) {
        if (!on) { u->ClearAllEffect(); return; }
        EffectPtr stun = Effect::New();
        stun->SetAsModifier(true);
        stun->stun = true;
        stun->duration = 1000;
        u->ApplyEffect(std::move(stun));
    }
};

// A shot skill starts on the first shot and every third after; a time skill at the first step it may and then
// every full cooldown; a stun or a construction holds it without making up missed uses; a manual one never starts.
TEST_F(SkillFramework, EachSchemeStartsTheSkillAtTheFirstChanceAndThenEveryCooldown) {
    using CT = Tarvel::CooldownType;
    struct Case {
        const char* name;
        CT by;
        int count;              // shots or steps
        int heldUntil;          // held (stunned or built) through this shot or step
        bool building;
        std::vector<int> starts;
    };
    // 8 steps of 0.125 s make the 1 s cooldown.
    const std::vector<Case> cases{
        {"every third shot", CT::HitCount, 10, 0, false, {1, 4, 7, 10}},
        {"shots while stunned", CT::HitCount, 10, 5, false, {6, 9}},
        {"time", CT::Time, 24, 0, false, {1, 9, 17}},
        {"a long stun", CT::Time, 24, 20, false, {21}},
        {"under construction", CT::Time, 24, 5, true, {6, 14, 22}},
        {"manual", CT::Manual, 24, 0, false, {}},
    };
    UnitTower* tower = Tower("Mg_1", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    for (const Case& c : cases) {
        ProbeSkill skill;
        skill.SetData(Row(c.by, 3, 1.0f), tower);
        for (int i = 1; i <= c.count; ++i) {
            const bool held = i <= c.heldUntil;
            if (c.building) tower->constructRemained = held ? 1.0f : -1.0f;
            else if (held != tower->IsStunned()) Stun(tower, held);
            skill.now = i;
            skill.OnUnitDoShoot();
            skill.FixedUpdate(0.125f);
        }
        Stun(tower, false);
        tower->constructRemained = -1;
        EXPECT_EQ(skill.starts, c.starts) << c.name;
    }
}

struct CountingSkill : Tarvel::Skill {
    void FixedUpdate(float) override { ++steps; }
    void Update() override { ++frames; }
    int steps = 0, frames = 0;
};

class SkilledTower : public UnitTower {
public:
    int GetSkillId() const override { return 1; }
};

// A preview tower never ticks its skill, though the battle plays.
TEST_F(SkillFramework, APreviewTowerNeverTicksItsSkill) {
    Framework(0, 10);
    Begin();
    Tarvel::Skill::Register("Tarvel.SkillMg", [] { return std::make_unique<CountingSkill>(); });
    for (bool preview : {false, true}) {
        auto* t = engine::GameObject::Create("Tower")->AddComponent<SkilledTower>();
        t->unitName = "Mg_1";
        t->isPreview = preview;
        Frames(2);
        ASSERT_NE(t->GetSkill(), nullptr);
        auto& skill = static_cast<CountingSkill&>(*t->GetSkill());
        GameControl::StartGame();
        Frames(3);
        EXPECT_EQ(skill.steps, preview ? 0 : 3) << preview;
        EXPECT_EQ(skill.frames, preview ? 0 : 3) << preview;
        GameControl::PauseGame();
    }
}

// A skill made for a destroyed unit does not start.
TEST_F(SkillFramework, ASkillOfADestroyedUnitDoesNotStart) {
    UnitTower* tower = Tower("Mg_1", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    ProbeSkill skill;
    skill.SetData(Row(Tarvel::CooldownType::Time, 0, 1.0f), tower);
    tower->hp = 0;
    skill.FixedUpdate(0.02f);
    EXPECT_TRUE(skill.starts.empty());
    ProbeSkill orphan;
    orphan.SetData(Row(Tarvel::CooldownType::Time, 0, 1.0f), nullptr);
    orphan.FixedUpdate(0.02f);
    EXPECT_TRUE(orphan.starts.empty());
}

}  // namespace
}  // namespace Dravik
