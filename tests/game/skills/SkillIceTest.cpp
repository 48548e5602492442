// The ice tower's skills: which tower gains which, what starts them, and what they do to a scripted field.
#include <gtest/gtest.h>

#include "game/combat/SkillIce.h"
#include "game/combat/UnitStatusMark.h"
#include "game/data/GameConfigTable.h"
#include "tests/game/skills/TowerSkillScene.h"

namespace Dravik {
namespace {

using Tarvel::ItemID;

TEST_F(TowerSkillBattle, EachIceTowerGainsItsSkillAtEveryEvolveLevel) {
    const auto built = SkillClassesBuilt({{ItemID::Ice_1, 1}, {ItemID::Ice_2, 0}, {ItemID::Ice_3, 3}, {ItemID::Ice_4, 2}});
    EXPECT_EQ(built, (std::map<std::string, std::string>{{"Ice_1", "Tarvel.SkillIce1"},
                                                         {"Ice_2", "Tarvel.SkillIce2"},
                                                         {"Ice_3", "Tarvel.SkillIce3"},
                                                         {"Ice_4", "Tarvel.SkillIce4"}}));
}

class IceSkills : public TowerSkillScene {};

// The wave waits for a target, then slows every creep in the tower's reach, flying ones too, each with a slow of
// its own; a creep out of reach keeps its pace.
TEST_F(IceSkills, TheFrostWaveSlowsEveryCreepInReachEachWithItsOwnSlow) {
    UnitTower* tower = Tower("Ice_1", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    auto skill = SkillFor<SkillIce1>(tower, 21);
    ASSERT_NE(skill, nullptr);
    const float reach = tower->GetAttackRange();
    UnitCreep* walker = On("LinhCoBan", {reach - 0.5f, 0, 0});
    UnitCreep* flyer = On("MayBay", {0, 0, reach - 0.5f});
    UnitCreep* far = On("LinhCoBan", {reach + 2, 0, 0});
    ASSERT_TRUE(walker && flyer && far);
    const float pace = walker->GetSpeed(), farPace = far->GetSpeed(), flyPace = flyer->GetSpeed();
    EXPECT_FALSE(skill->CanDoSkill());
    tower->attackTarget = walker;
    ASSERT_TRUE(skill->CanDoSkill());
    skill->StartSkill();
    EXPECT_FLOAT_EQ(walker->GetSpeed(), pace * 0.7f);
    EXPECT_FLOAT_EQ(flyer->GetSpeed(), flyPace * 0.7f);
    EXPECT_FLOAT_EQ(far->GetSpeed(), farPace);
    const Effect* a = Carried(walker, 91);
    const Effect* b = Carried(flyer, 91);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a->durationRemain, skill->SlowDuration);
}

// The freezing shot lands where its target was, even when the target is gone by then: every creep about that
// point freezes, a boss for the configured share; the effect database keeps its own entry as it was.
TEST_F(IceSkills, TheFreezingShotFreezesAboutWhereItsTargetWasAndABossForAShare) {
    Framework(0, 10);
    Begin();
    GameControl::StartGame();
    UnitTower* tower = Tower("Ice_2", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    auto skill = SkillFor<SkillIce2>(tower, 22);
    ASSERT_NE(skill, nullptr);
    const Effect* entry = EffectDB::GetPrefab(5);
    ASSERT_NE(entry, nullptr);
    const float entryDuration = entry->duration;
    UnitCreep* target = On("LinhCoBan", {2, 0, 0});
    UnitCreep* near = On("LinhCoBan", {2.8f, 0, 0});
    UnitCreep* boss = On("BossTank", {2, 0, 1});
    UnitCreep* far = On("LinhCoBan", {2 + skill->radius + 1.5f, 0, 0});
    ASSERT_TRUE(target && near && boss && far);
    tower->attackTarget = target;
    tower->cooldown = 0;
    skill->StartSkill();
    EXPECT_FLOAT_EQ(tower->cooldown, tower->GetCooldown());
    Tarvel::ObjectPoolManager::Unspawn(target->gameObject());  // gone before the shot lands
    for (int i = 0; i < 120 && !near->IsStunned(); ++i) Frames(1);
    EXPECT_TRUE(near->IsStunned());
    EXPECT_TRUE(boss->IsStunned());
    EXPECT_FALSE(far->IsStunned());
    const Effect* frozen = Carried(near, 5);
    const Effect* bossFrozen = Carried(boss, 5);
    ASSERT_TRUE(frozen && bossFrozen);
    EXPECT_FLOAT_EQ(frozen->duration, skill->freezeDuration);
    EXPECT_FLOAT_EQ(bossFrozen->duration, skill->freezeDuration * Tarvel::GameConfigTable::BossSkillMultiplier());
    EXPECT_EQ(frozen->srcType, Effect::SrcType::Tower);
    EXPECT_FLOAT_EQ(entry->duration, entryDuration);
}

TEST_F(IceSkills, ANoTargetFreezingShotFiresNothingAndLeavesTheTowersCooldown) {
    UnitTower* tower = Tower("Ice_2", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    auto skill = SkillFor<SkillIce2>(tower, 22);
    ASSERT_NE(skill, nullptr);
    tower->cooldown = 0;
    skill->StartSkill();
    EXPECT_FLOAT_EQ(tower->cooldown, 0);
}

// Once started: the stun a hit carries lasts longer (only the ice stun, only that hit's copy), and attacks on
// creeps that carry a listed frost effect deal more.
TEST_F(IceSkills, StunsLastLongerAndFrozenCreepsTakeMoreOnceStarted) {
    UnitTower* tower = Tower("Ice_3", {0, 0, 0});
    UnitTower* other = Tower("Ice_4", {4, 0, 0});
    UnitCreep* chilled = On("LinhCoBan", {1, 0, 0});
    UnitCreep* plain = On("LinhCoBan", {1, 0, 1});
    ASSERT_TRUE(tower && other && chilled && plain);
    auto longer = SkillFor<SkillIce3>(tower, 23);
    auto colder = SkillFor<SkillIce4>(other, 24);
    ASSERT_TRUE(longer && colder);
    chilled->ApplyEffect(EffectDB::GetPrefab(209)->Clone());
    chilled->allEffectList.back()->SetType(209, other);
    struct Case { const char* name; bool started; int carried; Unit* target; float duration; float damage; };
    const float stun = EffectDB::GetPrefab(6)->duration;
    for (const Case& c : std::vector<Case>{{"not started", false, 6, chilled, stun, 100},
                                           {"ice stun on a chilled creep", true, 6, chilled, stun * 1.5f, 140},
                                           {"another effect on a plain creep", true, 113, plain, -1, 100},
                                           {"a tower as target", true, 6, other, stun * 1.5f, 100}}) {
        if (c.started) {
            longer->StartSkill();
            colder->StartSkill();
        }
        AttackInfo a = Shot(tower, c.target);
        a.effectList.clear();
        a.effectList.push_back(EffectDB::GetPrefab(c.carried)->Clone());
        a.effectList.back()->SetType(c.carried, tower);
        const float before = a.effectList.back()->duration;
        longer->OnShootAttackInfo(a);
        colder->OnShootAttackInfo(a);
        EXPECT_FLOAT_EQ(a.effectList.back()->duration, c.duration < 0 ? before : c.duration) << c.name;
        EXPECT_FLOAT_EQ(a.damage, c.damage) << c.name;
    }
    EXPECT_FLOAT_EQ(EffectDB::GetPrefab(6)->duration, stun);
}

// A creep slowed and frozen that goes back to its pool comes out of it again neither slowed nor frozen.
TEST_F(IceSkills, ACreepBackFromItsPoolCarriesNoSlowOrFreezeOfItsLastLife) {
    UnitTower* tower = Tower("Ice_1", {0, 0, 0});
    UnitCreep* creep = On("MayBay", {1, 0, 0});
    ASSERT_TRUE(tower && creep);
    const float pace = creep->GetSpeed();
    auto skill = SkillFor<SkillIce1>(tower, 21);
    ASSERT_NE(skill, nullptr);
    skill->StartSkill();
    creep->ApplyEffect(EffectDB::GetPrefab(5)->Clone());
    ASSERT_TRUE(creep->IsStunned());
    ASSERT_LT(creep->GetSpeed(), pace);
    Tarvel::ObjectPoolManager::Unspawn(creep->gameObject());
    UnitCreep* again = On("MayBay", {1, 0, 0});
    ASSERT_EQ(again, creep);  // the same pooled object
    EXPECT_TRUE(again->allEffectList.empty());
    EXPECT_FALSE(again->IsStunned());
    EXPECT_FLOAT_EQ(again->GetSpeed(), pace);
}

// A creep shows a star while it is stunned or frozen and a ring while it is slowed, each mark by itself.
TEST_F(IceSkills, ACreepShowsWhatHoldsItByItsMarks) {
    struct Case { const char* name; std::vector<int> effects; bool star; bool ring; };
    for (const Case& c : std::vector<Case>{{"free", {}, false, false},
                                           {"frozen", {5}, true, false},
                                           {"slowed", {91}, false, true},
                                           {"both", {6, 209}, true, true}}) {
        UnitCreep* creep = On("LinhCoBan", {1, 0, 0});
        ASSERT_NE(creep, nullptr);
        for (int id : c.effects) creep->ApplyEffect(EffectDB::GetPrefab(id)->Clone());
        Frames(1);
        auto* mark = creep->GetComponent<UnitStatusMark>();
        ASSERT_NE(mark, nullptr);
        ASSERT_TRUE(mark->stunMark && mark->slowMark);
        EXPECT_EQ(mark->stunMark->activeSelf(), c.star) << c.name;
        EXPECT_EQ(mark->slowMark->activeSelf(), c.ring) << c.name;
        Tarvel::ObjectPoolManager::Unspawn(creep->gameObject());
    }
}

}  // namespace
}  // namespace Dravik
