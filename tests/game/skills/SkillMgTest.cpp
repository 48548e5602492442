// The machine-gun tower's skills: which tower gains which, what starts them, and what they do to a scripted field.
#include <gtest/gtest.h>

#include "game/combat/SkillMg.h"
#include "game/data/GameConfigTable.h"
#include "tests/game/skills/TowerSkillScene.h"

namespace Dravik {
namespace {

using Tarvel::ItemID;

TEST_F(TowerSkillBattle, EachMachineGunTowerGainsItsSkillAtEveryEvolveLevel) {
    const auto built = SkillClassesBuilt({{ItemID::Mg_1, 0}, {ItemID::Mg_2, 2}, {ItemID::Mg_3, 3}, {ItemID::Mg_4, 1}});
    EXPECT_EQ(built, (std::map<std::string, std::string>{{"Mg_1", "Tarvel.SkillMg"},
                                                         {"Mg_2", "Tarvel.SkillMg"},
                                                         {"Mg_3", "Tarvel.SkillMg3"},
                                                         {"Mg_4", "Tarvel.SkillMg4"}}));
}

class MgSkills : public TowerSkillScene {};

// A use arms exactly the next release: each of its attacks deals the factor, and may carry the instant kill
// against any creep but a boss; the release after it is plain.
TEST_F(MgSkills, AUseEmpowersEveryAttackOfTheNextReleaseOnly) {
    UnitTower* tower = Tower("Mg_2", {0, 0, 0});
    UnitCreep* creep = On("LinhCoBan", {1, 0, 0});
    UnitCreep* boss = On("BossTank", {1, 0, 1});
    ASSERT_TRUE(tower && creep && boss);
    auto skill = SkillFor<SkillMg>(tower, 2);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->Multiple, 1.8f);
    skill->ChanceInstantKill = 1;  // every draw
    const int kill = Tarvel::GameConfigTable::InstantKillEffectId();
    auto carriesKill = [&](const AttackInfo& a) {
        for (const EffectPtr& e : a.effectList)
            if (e->ID == kill && e->instantKill) return true;
        return false;
    };
    skill->StartSkill();
    skill->StartSkill();  // armed once
    AttackInfo a = Shot(tower, creep), b = Shot(tower, boss);
    skill->OnShootAttackInfo(a);
    skill->OnShootAttackInfo(b);
    skill->OnShootDone();
    EXPECT_FLOAT_EQ(a.damage, 180);
    EXPECT_FLOAT_EQ(b.damage, 180);
    EXPECT_TRUE(carriesKill(a));
    EXPECT_FALSE(carriesKill(b));
    AttackInfo next = Shot(tower, creep);
    skill->OnShootAttackInfo(next);
    EXPECT_FLOAT_EQ(next.damage, 100);
    EXPECT_FALSE(carriesKill(next));
}

// The release's last target is not kept past its return to the pool.
TEST_F(MgSkills, TheEmpoweredReleaseKeepsNoTargetThatWentBackToItsPool) {
    UnitTower* tower = Tower("Mg_1", {0, 0, 0});
    UnitCreep* creep = On("LinhCoBan", {1, 0, 0});
    ASSERT_TRUE(tower && creep);
    auto skill = SkillFor<SkillMg>(tower, 1);
    ASSERT_NE(skill, nullptr);
    skill->StartSkill();
    AttackInfo a = Shot(tower, creep);
    skill->OnShootAttackInfo(a);
    ASSERT_EQ(skill->curTarget.get(), creep);
    Tarvel::ObjectPoolManager::Unspawn(creep->gameObject());
    EXPECT_EQ(skill->curTarget.get(), nullptr);
    skill->OnShootDone();
    EXPECT_FALSE(skill->armed);
}

// The tower's damage grows by its own kills up to the cap; others' kills count for nothing, and each use sets the
// factor back to 1 until the next kill.
TEST_F(MgSkills, KillStacksRaiseTheTowersDamageUpToTheCap) {
    UnitTower* tower = Tower("Mg_3", {0, 0, 0});
    UnitTower* other = Tower("Mg_3", {6, 0, 0});
    UnitCreep* victim = On("LinhCoBan", {1, 0, 0});
    ASSERT_TRUE(tower && other && victim);
    auto skill = SkillFor<SkillMg3>(tower, 3);
    ASSERT_NE(skill, nullptr);
    skill->DamagePercentPerKill = 10;
    skill->StackCountMax = 5;
    const float base = tower->GetDamageMin();
    skill->StartSkill();
    EXPECT_FLOAT_EQ(tower->GetDamageMin(), base);
    struct Step { Unit* killer; float factor; };
    for (const Step& s : std::vector<Step>{{tower, 1.1f}, {other, 1.1f}, {tower, 1.2f}, {tower, 1.3f}, {tower, 1.4f},
                                           {tower, 1.5f}, {tower, 1.5f}}) {
        Killed(s.killer, victim);
        EXPECT_NEAR(tower->GetDamageMin(), base * s.factor, base * 1e-4f);
    }
    EXPECT_EQ(skill->CurrentStack, 5);
    skill->StartSkill();
    EXPECT_FLOAT_EQ(tower->GetDamageMin(), base);
    EXPECT_EQ(std::count_if(tower->allEffectList.begin(), tower->allEffectList.end(),
                            [](const EffectPtr& e) { return e->ID == SkillMg3::DamageEffectId; }),
              1);
    Killed(tower, victim);
    EXPECT_NEAR(tower->GetDamageMin(), base * 1.5f, base * 1e-4f);
    EXPECT_FLOAT_EQ(other->GetDamageMin(), base);
}

TEST_F(MgSkills, ShotsAtBossesDealMoreOnceStarted) {
    UnitTower* tower = Tower("Mg_4", {0, 0, 0});
    ASSERT_NE(tower, nullptr);
    auto skill = SkillFor<SkillMg4>(tower, 4);
    ASSERT_NE(skill, nullptr);
    ExpectDamageBonus(*skill, tower, {{"BossTank", false, 100},
                                      {"BossTank", true, 130},
                                      {"BossFly", true, 130},
                                      {"Tank", true, 100}});
}

// In a battle the tower's own shots run the whole chain: the shot scheme arms the skill as the first attack starts
// and then every fifth, and the shot each armed attack releases carries the raised damage.
TEST_F(TowerSkillBattle, TheMachineGunsFirstShotAndEveryFifthAreEmpowered) {
    const auto built = SkillClassesBuilt({{ItemID::Mg_1, 0}});
    ASSERT_EQ(built.at("Mg_1"), "Tarvel.SkillMg");
    UnitTower* tower = nullptr;
    for (Unit* t : CombatField::ActiveTowers())
        if (t->GetTower() && t->unitName == "Mg_1" && t->GetTower()->GetSkill()) tower = t->GetTower();
    ASSERT_NE(tower, nullptr);
    UnitCreep* creep = nullptr;
    for (auto& c : *CreepDB::GetList())
        if (c && c->unitName == "Tank") {
            engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(c->gameObject(), tower->GetPos() + engine::Vector3(1.5f, 0, 0),
                                                                     engine::Quaternion::identity());
            creep = go ? go->GetComponent<UnitCreep>() : nullptr;
        }
    ASSERT_NE(creep, nullptr);
    creep->hp = 1e9f;
    std::vector<float> factors;
    auto inner = tower->OnShootAttackInfo;
    tower->OnShootAttackInfo = [&](AttackInfo& a) {
        const float before = a.damage;
        inner(a);
        if (before > 0) factors.push_back(a.damage / before);
    };
    GameControl::StartGame();
    RunFor(30, [&] { return factors.size() >= 6; });
    ASSERT_GE(factors.size(), 6u);
    const std::vector<float> expected{1.5f, 1, 1, 1, 1, 1.5f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(factors[i], expected[i]) << "shot " << i + 1;
}

}  // namespace
}  // namespace Dravik
