#include "game/skills/Ability.h"

#include <gtest/gtest.h>

#include "game/data/AbilityTable.h"
#include "game/data/Tables.h"
#include "tests/game/TestResources.h"
#include "tests/game/skills/PerkFixture.h"

namespace Dravik {
namespace {

using AbilityTest = PerkFixture;

TEST_F(AbilityTest, TheTableRowFillsTheBoosterAndPerksChangeItsStatistics) {
    Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});
    Ability meteor;
    meteor.prefabID = 0;
    const Tarvel::AbilityRecord* row = Tarvel::Tables::Instance().Ability().Get(meteor);
    ASSERT_NE(row, nullptr);
    meteor.LoadCsv(*row);
    EXPECT_EQ(meteor.name, "Meteor");
    EXPECT_EQ(meteor.effectType, Ability_EffectType::Meteor);
    EXPECT_FALSE(meteor.requireTargetSelection);
    EXPECT_EQ(meteor.GetDamageMin(), 150.0f);
    EXPECT_EQ(meteor.GetDamageMax(), 250.0f);
    EXPECT_EQ(meteor.GetAOERange(), 3.0f);
    EXPECT_EQ(meteor.GetEffectOnHitChance(), 1.0f);  // without perks a booster's own chance
    EXPECT_EQ(meteor.ToAbilityRecord().OnActiveEffectUiAnimation, "Meteor_UiAnimation");
    EXPECT_EQ(meteor.ToAbilityRecord().EffectOnHit, row->EffectOnHit);

    Perk bigger = MakePerk(0, PerkType::ModifyAbility);
    bigger.abilityPIDList = {0};
    bigger.effect.stats.damageMin = 50;
    bigger.effect.stats.effectOnHitChance = -0.5f;
    Perk wider = MakePerk(1, PerkType::ModifyAbility, Perk_EffType::Multiplier);
    wider.abilityPIDList = {0};
    wider.effect.stats.aoeRange = 2;
    wider.effect.stats.damageMin = 1.5f;
    Catalogue({bigger, wider});
    Battle();
    Buy(0, false);
    Buy(1, false);
    EXPECT_EQ(meteor.GetDamageMin(), 300.0f);  // (150 + 50) x 1.5
    EXPECT_EQ(meteor.GetAOERange(), 6.0f);
    EXPECT_EQ(meteor.GetEffectOnHitChance(), 0.5f);
    EXPECT_EQ(meteor.GetHit(), 1.0f);
    Tarvel::DropResourceRoots();
}

// The booster resource: cap changes as perks make them.
TEST_F(AbilityTest, CapChangesMoveTheResourceWithThem) {
    struct Case { const char* name; void (*change)(); int32_t cap, rsc; };
    for (const Case& c : std::vector<Case>{
             {"+20", [] { AbilityManager::ModifyRscCap(20); }, 120, 80},
             {"-50", [] { AbilityManager::ModifyRscCap(-50); }, 50, 50},
             {"x1.5", [] { AbilityManager::MultiplyRscCap(1.5f); }, 150, 110},
             {"above the cap", [] { AbilityManager::GainRsc(70); }, 100, 130},
         }) {
        engine::Engine::Reset();
        auto* boosters = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
        engine::Engine::Frame(0.02f);
        boosters->rsc = 60;
        c.change();
        EXPECT_EQ(boosters->rscCap, c.cap) << c.name;
        EXPECT_EQ(boosters->rsc, c.rsc) << c.name;
    }
}

TEST_F(AbilityTest, RegenerationStopsAtTheCapAndKeepsTheFraction) {
    auto* boosters = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
    engine::Engine::Frame(0.02f);
    EXPECT_EQ(boosters->rsc, 100);  // starts full
    boosters->rsc = 98;
    boosters->rscRegenCache = 0.9f;
    boosters->rscRegenRate = 60.0f;  // 1.2 a step
    boosters->FixedUpdate();
    EXPECT_EQ(boosters->rsc, 100);
    EXPECT_NEAR(boosters->rscRegenCache, 0.1f, 1e-5f);
    boosters->FixedUpdate();
    EXPECT_NEAR(boosters->rscRegenCache, 0.1f, 1e-5f);
}

// The booster service and its events belong to one battle: the next battle starts without them.
TEST_F(AbilityTest, EachBattleStartsWithoutTheLastBattlesBoostersAndListeners) {
    auto* boosters = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
    engine::Engine::Frame(0.02f);
    std::vector<int32_t> heard;
    AbilityManager::onAbilityRscChanged().Subscribe([&](int32_t v) { heard.push_back(v); });
    AbilityManager::GainRsc(5);
    EXPECT_EQ(AbilityManager::GetInstance(), boosters);
    EXPECT_EQ(heard, std::vector<int32_t>{105});

    Tarvel::GameRoot::Current().BeginBattle();
    EXPECT_EQ(AbilityManager::GetInstance(), nullptr);
    EXPECT_EQ(AbilityManager::GetRsc(), 0);
    AbilityManager::GainRsc(5);
    auto* next = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
    engine::Engine::Frame(0.02f);
    EXPECT_EQ(AbilityManager::GetInstance(), next);
    AbilityManager::GainRsc(1);
    EXPECT_EQ(heard, std::vector<int32_t>{105});
    EXPECT_EQ(boosters->rsc, 105);
}

}  // namespace
}  // namespace Dravik
