/*
 * Checks how skills are built from shipped table rows through factories registered under class
 * names, and when creep skills cast. A row yields a skill only if its class is registered, so the
 * tests register factories between lookups. A counting stub then records the casts and ends that
 * death and fixed updates trigger.
 */
#include "game/skills/Skill.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/skills/SkillCreep.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

struct CountingSkill : SkillCreep {
    bool CanDoSkill() override { return cooldown <= 0.0f; }
    void OnStartCasting() override { ++casts; }
    void OnEndCasting() override { ++ends; }
    int casts = 0;
    int ends = 0;
};

// Each test starts with no skill class registered: its game root is fresh.
class SkillTest : public TestShippedTables {};

TEST_F(SkillTest, ATowerSkillIsMadeOnlyFromARowNamingARegisteredClass) {
    engine::LogCapture log;
    EXPECT_EQ(Skill::GetInstance(nullptr, 999), nullptr);  // no row
    // A missing row is silent here, while the creep list below logs the same id.
    EXPECT_FALSE(log.Contains("999"));
    EXPECT_EQ(Skill::GetInstance(nullptr, 1), nullptr);    // row 1 names Tarvel.SkillMg, not registered
    EXPECT_TRUE(log.Contains("Tarvel.SkillMg"));
    Skill::Register("Tarvel.SkillMg", [] { return std::make_unique<Skill>(); });
    std::unique_ptr<Skill> skill = Skill::GetInstance(nullptr, 1);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->record.Id, 1);
    EXPECT_EQ(skill->record.HitCountCooldown, 5);
}

TEST_F(SkillTest, CreepSkillsFollowTheSkillListAndCastOnTheirCooldown) {
    // An empty id list gives no value at all, not an empty vector.
    EXPECT_FALSE(SkillCreep::GetInstances(nullptr, {}).has_value());
    SkillCreep::Register("Tarvel.SCAngry", [] { return std::make_unique<CountingSkill>(); });
    SkillCreep::Register("Tarvel.SCHoldBomb", [] { return std::make_unique<CountingSkill>(); });
    engine::LogCapture log;
    // Unusable ids are skipped and list order is kept, so rows 5 and 1 land at indexes 0 and 1.
    auto skills = SkillCreep::GetInstances(nullptr, {5, 2, 999, 1});  // 2 names an unregistered class
    ASSERT_TRUE(skills.has_value());
    ASSERT_EQ(skills->size(), 2u);
    EXPECT_EQ((*skills)[0]->record.Id, 5);
    EXPECT_EQ((*skills)[1]->record.Id, 1);
    EXPECT_TRUE(log.Contains("999"));

    auto& bomb = static_cast<CountingSkill&>(*(*skills)[0]);  // active when its creep dies
    auto& angry = static_cast<CountingSkill&>(*(*skills)[1]);
    bomb.CasterDie();
    angry.CasterDie();
    EXPECT_EQ(bomb.casts, 1);
    EXPECT_EQ(angry.ends, 1);

    angry.record.Cooldown = 1.0f;
    angry.cooldown = 0.05f;
    // The cooldown runs 0.03, 0.01, -0.01; the cast resets it to the full 1.0, dropping the
    // overshoot, and the fourth step leaves 0.98.
    for (int step = 0; step < 4; ++step) angry.FixedUpdate(0.02f);  // casts at the third
    EXPECT_EQ(angry.casts, 1);
    EXPECT_FLOAT_EQ(angry.cooldown, 0.98f);
}

}  // namespace
}  // namespace Tarvel
