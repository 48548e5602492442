// The cannon tower's skills: which tower gains which, what starts them, and what they do to a scripted field.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/combat/SkillCannon.h"
#include "tests/game/skills/TowerSkillScene.h"

namespace Dravik {
namespace {

using Tarvel::ItemID;

TEST_F(TowerSkillBattle, EachCannonTowerGainsItsSkillAtEveryEvolveLevel) {
    const auto built =
        SkillClassesBuilt({{ItemID::Cannon_1, 0}, {ItemID::Cannon_2, 3}, {ItemID::Cannon_3, 1}, {ItemID::Cannon_4, 2}});
    EXPECT_EQ(built, (std::map<std::string, std::string>{{"Cannon_1", "Tarvel.SkillCannon1"},
                                                         {"Cannon_2", "Tarvel.SkillCannon2"},
                                                         {"Cannon_3", "Tarvel.SkillCannon3"},
                                                         {"Cannon_4", "Tarvel.SkillCannon4"}}));
}

class CannonSkills : public TowerSkillScene {};

// The buff follows only the tower's own kills, by the chance test (the chance at least the draw of 0 to 99),
// and every buff is a copy of the tower's own.
TEST_F(CannonSkills, TheAttackSpeedBuffFollowsOnlyTheTowersOwnKillsByChance) {
    UnitTower* tower = Tower("Cannon_1", {0, 0, 0});
    UnitTower* other = Tower("Cannon_1", {8, 0, 0});
    UnitCreep* victim = On("LinhCoBan", {1, 0, 0});
    ASSERT_TRUE(tower && other && victim);
    struct Case { const char* name; float chance; bool own; bool started; bool buffed; };
    for (const Case& c : std::vector<Case>{{"own kill, certain", 99, true, true, true},
                                           {"another tower's kill", 99, false, true, false},
                                           {"not started yet", 99, true, false, false},
                                           {"no chance at all", -1, true, true, false}}) {
        tower->ClearAllEffect();
        auto skill = SkillFor<SkillCannon1>(tower, 31);
        ASSERT_NE(skill, nullptr);
        skill->chancePercent = c.chance;
        const size_t listeners = Dravik::onUnitKilledE.Count();
        if (c.started) {
            skill->StartSkill();
            skill->StartSkill();  // a second start registers nothing twice
        }
        EXPECT_EQ(Dravik::onUnitKilledE.Count(), listeners + (c.started ? 1 : 0)) << c.name;
        const float before = tower->GetCooldown();
        Killed(c.own ? tower : other, victim);
        const Effect* buff = Carried(tower, 100);
        EXPECT_EQ(buff != nullptr, c.buffed) << c.name;
        if (!buff) continue;
        EXPECT_NE(buff, skill->effBonusAS.get()) << c.name;
        EXPECT_FLOAT_EQ(buff->durationRemain, skill->bonusDuration) << c.name;
        EXPECT_FLOAT_EQ(tower->GetCooldown(), before * (1 - skill->bonusAttackSpeedPercent * 0.01f)) << c.name;
        EXPECT_EQ(Carried(other, 100), nullptr) << c.name;
    }
}

// The blast rolls the tower's attack on every creep within its radius, a share of it with no effect and no splash;
// it waits for a target.
TEST_F(CannonSkills, TheBlastStrikesEachCreepInItsRadiusWithAShareAndNoSplash) {
    UnitTower* tower = Tower("Cannon_2", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    auto skill = SkillFor<SkillCannon2>(tower, 32);
    ASSERT_NE(skill, nullptr);
    ASSERT_GT(tower->GetAOERange(), 1.0f);
    UnitCreep* inside = On("Tank", {skill->radius - 0.1f, 0, 0});
    UnitCreep* beside = On("Tank", {skill->radius + 0.9f, 0, 0});  // within the tower's splash of `inside`
    ASSERT_TRUE(inside && beside);
    EXPECT_FALSE(skill->CanDoSkill());
    tower->attackTarget = inside;
    ASSERT_TRUE(skill->CanDoSkill());
    EXPECT_EQ(skill->GetTargets(), std::vector<Unit*>{inside});

    engine::Random::InitState(11);
    AttackInfo expected(tower, inside, true);
    const float share = expected.hit ? expected.damage * skill->damagePercent : 0;
    const float insideHp = inside->hp, besideHp = beside->hp;
    engine::Random::InitState(11);
    skill->StartSkill();
    EXPECT_NEAR(insideHp - inside->hp, share, 0.01f);
    EXPECT_GT(share, 0);
    EXPECT_FLOAT_EQ(beside->hp, besideHp);
    EXPECT_TRUE(inside->allEffectList.empty());
}

TEST_F(CannonSkills, TheRangeBuffLengthensTheReachWhileItLasts) {
    UnitTower* tower = Tower("Cannon_3", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    auto skill = SkillFor<SkillCannon3>(tower, 33);
    ASSERT_NE(skill, nullptr);
    const float range = tower->GetAttackRange();
    skill->StartSkill();
    skill->StartSkill();  // refreshed, not doubled
    EXPECT_FLOAT_EQ(tower->GetAttackRange(), range * skill->rangeMul);
    EXPECT_FLOAT_EQ(skill->rangeMul, 1.25f);
    tower->ClearAllEffect();
    EXPECT_FLOAT_EQ(tower->GetAttackRange(), range);
}

// Flying creeps, bosses among them, take more once the skill has started; ground creeps never.
TEST_F(CannonSkills, ShotsAtFlyingCreepsDealMoreOnceStarted) {
    UnitTower* tower = Tower("Cannon_4", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    auto skill = SkillFor<SkillCannon4>(tower, 34);
    ASSERT_NE(skill, nullptr);
    ExpectDamageBonus(*skill, tower, {{"MayBay", false, 100},
                                      {"MayBay", true, 150},
                                      {"BossFly", true, 150},
                                      {"LinhCoBan", true, 100},
                                      {"BossTank", true, 100}});
}

}  // namespace
}  // namespace Dravik
