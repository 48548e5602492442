// The thunder tower's skills on a scripted field of the shipped content: how each is unlocked, when it acts and
// what it does to the creeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "game/combat/SkillThunder.h"
#include "tests/game/skills/SkillFixture.h"

namespace Dravik {
namespace {

class SkillThunder : public SkillFixture {
protected:
    static bool HasEffect(const Unit* u, int id) {
        return std::any_of(u->allEffectList.begin(), u->allEffectList.end(),
                           [id](const EffectPtr& e) { return e->prefabID == id; });
    }
    std::vector<UnitCreep*> CreepsAt(std::initializer_list<engine::Vector3> at) {
        std::vector<UnitCreep*> out;
        for (engine::Vector3 p : at) {
            UnitCreep* c = Creep("LinhCoBan", p);
            c->hp = 1e6f;
            out.push_back(c);
        }
        return out;
    }
};

TEST_F(SkillThunder, EachThunderTowerUnlocksItsOwnSkillAtItsFirstEvolveLevel) {
    ExpectUnlockedAtFirstEvolve<SkillThunder1>("Thunder_1", 41);
    ExpectUnlockedAtFirstEvolve<SkillThunder2>("Thunder_2", 42);
    ExpectUnlockedAtFirstEvolve<SkillThunder3>("Thunder_3", 43);
    ExpectUnlockedAtFirstEvolve<SkillThunder4>("Thunder_4", 44);
}

// Each use lends the tower one more target per shot while its effect lasts; a second use refreshes it.
TEST_F(SkillThunder, TheForkedBoltAddsTargetsWhileItLasts) {
    UnitTower* tower = StillTower("Thunder_1", {0, 0, 0});
    const int before = tower->GetAoeTargetCount();
    std::unique_ptr<Tarvel::Skill> skill = Make(Row(41), tower);
    skill->StartSkill();
    skill->StartSkill();
    EXPECT_EQ(tower->GetAoeTargetCount(), before + 1);
    EXPECT_EQ(std::count_if(tower->allEffectList.begin(), tower->allEffectList.end(),
                            [](const EffectPtr& e) { return e->prefabID == 110; }), 1);
    tower->SetEnabled(true);  // its effects run out as it steps
    Frames(int(5.1f / engine::Time::fixedDeltaTime()));
    EXPECT_EQ(tower->GetAoeTargetCount(), before);
}

// The strike falls on the first creep with strictly the most creeps about it, anywhere on the field; it strikes
// that group only, and one draw stuns either all of them or none.
TEST_F(SkillThunder, TheStrikeFallsOnTheDensestGroupAndStunsAllOrNone) {
    UnitTower* tower = StillTower("Thunder_2", {0, 0, 0});
    struct Case { const char* what; std::string chance; bool stunned; };
    for (const Case& c : std::vector<Case>{{"always", "100", true}, {"never", "-1", false}}) {
        std::vector<UnitCreep*> cs = CreepsAt({{1, 0, 0}, {30, 0, 0}, {30.5f, 0, 0}, {31, 0, 0}, {40, 0, 0}, {40.5f, 0, 0}});
        Tarvel::SkillRecord row = Row(42);
        row.Value3 = Tarvel::QuorValue(c.chance);
        std::unique_ptr<Tarvel::Skill> skill = Make(row, tower);
        auto& strike = static_cast<SkillThunder2&>(*skill);
        EXPECT_EQ(strike.FindTargetCenter(), cs[1]) << c.what << ": the first of the three counts three";
        skill->StartSkill();
        for (size_t i = 0; i < cs.size(); ++i) {
            const bool struck = i >= 1 && i <= 3;
            EXPECT_EQ(cs[i]->hp < 1e6f, struck) << c.what << " creep " << i;
            EXPECT_EQ(cs[i]->IsStunned(), struck && c.stunned) << c.what << " creep " << i;
        }
        for (UnitCreep* u : cs) u->Destroyed(false, false, false);
        Frames(1);
    }
    // Creeps all apart: the first of the list is the centre; no creeps: no strike.
    std::vector<UnitCreep*> apart = CreepsAt({{5, 0, 0}, {15, 0, 0}});
    std::unique_ptr<Tarvel::Skill> skill = Make(Row(42), tower);
    EXPECT_EQ(static_cast<SkillThunder2&>(*skill).FindTargetCenter(), apart[0]);
    for (UnitCreep* u : apart) u->Destroyed(false, false, false);
    Frames(1);
    EXPECT_EQ(static_cast<SkillThunder2&>(*skill).FindTargetCenter(), nullptr);
    skill->StartSkill();
}

// The chain holds distinct creeps, each within the link distance of the one before, and stops early when none is
// left; every creep of it is struck for a share of the tower's attack.
TEST_F(SkillThunder, TheChainLinksDistinctNearbyCreepsAndStopsEarly) {
    UnitTower* tower = StillTower("Thunder_3", {0, 0, -3});
    std::vector<UnitCreep*> cs = CreepsAt({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {9, 0, 0}});
    struct Case { int count; size_t length; };
    for (Case c : std::vector<Case>{{0, 1}, {-2, 1}, {1, 1}, {3, 3}, {4, 3}, {10, 3}}) {  // no count: the target alone
        Tarvel::SkillRecord row = Row(43);
        row.Value3 = Tarvel::QuorValue(std::to_string(c.count));
        std::unique_ptr<Tarvel::Skill> skill = Make(row, tower);
        auto& chain = static_cast<SkillThunder3&>(*skill);
        std::vector<Unit*> links = chain.BuildChain(cs[0]);
        ASSERT_EQ(links.size(), c.length) << c.count;
        EXPECT_EQ(std::set<Unit*>(links.begin(), links.end()).size(), links.size());
        for (size_t i = 1; i < links.size(); ++i)
            EXPECT_LT(engine::Vector3::HorizontalDistance(links[i]->GetPos(), links[i - 1]->GetPos()), 2.5f + 0.5f);
    }
    std::unique_ptr<Tarvel::Skill> skill = Make(Row(43), tower);
    EXPECT_EQ(skill->GetTargets(), std::vector<Unit*>{cs[0]}) << "the nearest creep in range";
    static_cast<SkillThunder3&>(*skill).OnShootObjectHit(cs[0], cs[0]->GetPos());
    for (size_t i = 0; i < 3; ++i) EXPECT_LT(cs[i]->hp, 1e6f) << i;
    EXPECT_EQ(cs[3]->hp, 1e6f);
}

// The execution: a shot at a creep at or below the threshold carries the instant kill, which kills on landing;
// a shot at a healthier creep, or at something that is no creep, does not; a boss survives it.
TEST_F(SkillThunder, ShotsAtWeakCreepsCarryTheInstantKill) {
    UnitTower* tower = StillTower("Thunder_4", {0, 0, 0});
    UnitTower* other = StillTower("Mg_1", {3, 0, 0});
    UnitCreep* creep = Creep("LinhCoBan", {1, 0, 0});
    std::unique_ptr<Tarvel::Skill> skill = Make(Row(44), tower);  // 10 %
    struct Case { const char* what; float ratio; bool start; bool kill; };
    for (Case c : std::vector<Case>{{"just below a tenth", 0.0999f, true, true}, {"a twentieth", 0.05f, true, true},
                                    {"just above", 0.1001f, true, false}, {"not started", 0.05f, false, false}}) {
        auto& exec = static_cast<SkillThunder4&>(*skill);
        exec.listening = c.start;
        creep->hp = creep->GetFullHP() * c.ratio;
        AttackInfo a(tower, creep, false);
        a.effectList.clear();
        skill->OnShootAttackInfo(a);
        EXPECT_EQ(a.effectList.size(), c.kill ? 1u : 0u) << c.what;
    }
    static_cast<SkillThunder4&>(*skill).listening = true;
    AttackInfo atTower(tower, other, false);
    atTower.effectList.clear();
    other->hp = 0.01f;
    skill->OnShootAttackInfo(atTower);
    EXPECT_TRUE(atTower.effectList.empty());
    // Landing: a creep dies, a boss does not.
    for (bool boss : {false, true}) {
        UnitCreep* c = Creep(boss ? "BossTank" : "LinhCoBan", {1, 0, 1});
        c->hp = c->GetFullHP() * 0.05f;
        AttackInfo a(tower, c, false);
        a.effectList.clear();
        a.damage = 0;
        skill->OnShootAttackInfo(a);
        c->ApplyAttack(a);
        EXPECT_EQ(c->IsDestroyed(), !boss) << (boss ? "boss" : "creep");
    }
}

}  // namespace
}  // namespace Dravik
