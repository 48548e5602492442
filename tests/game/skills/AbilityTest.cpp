/*
 * Checks single boosters and the service that charges for them and fires them. An Ability holds
 * base numbers from a table row or from the test, and its getters combine them with the perks
 * bought in the fixture's battle. A new AbilityManager gets one engine frame before its static
 * calls are used; these reach the service of the current battle, which holds the booster list and
 * the shared resource. Firing goes from ActivateAbility to the BoosterField wired into the battle
 * scope, so a test that fires wires its field first.
 */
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
    // Set before the load, so the check below shows that LoadCsv leaves this flag alone.
    meteor.requireTargetSelection = false;
    meteor.LoadCsv(*row);
    EXPECT_EQ(meteor.name, "Meteor");
    EXPECT_EQ(meteor.effectType, Ability_EffectType::Meteor);
    EXPECT_FALSE(meteor.requireTargetSelection);  // the catalogue's choice: the table has no column for it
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
    // The perks come after the row was loaded, and the same object then gives new answers, so the
    // getters work perks in when asked and not at load time. The range becomes 3 x 2 = 6 and the
    // on-hit chance 1 - 0.5 = 0.5.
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
    // Each case starts at 60 of 100. A raised cap adds the same amount to the resource: x1.5 is 50
    // more cap, so 60 becomes 110. A cut takes only what no longer fits: with a cap of 50 the
    // resource drops to 50, not to 10. A plain gain may pass the cap, so 60 + 70 is 130.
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
        // Set after the first frame, because the service starts full.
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
    // The first step has 0.9 + 1.2 = 2.1 to give: 2 whole points take 98 to 100, and 0.1 stays in
    // the cache.
    boosters->rscRegenCache = 0.9f;
    boosters->rscRegenRate = 60.0f;  // 1.2 a step
    boosters->FixedUpdate();
    EXPECT_EQ(boosters->rsc, 100);
    EXPECT_NEAR(boosters->rscRegenCache, 0.1f, 1e-5f);
    // At the cap a further step leaves the cache alone too, so a full resource does not save up
    // regeneration for later.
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
    // No service is registered at this point, so the gain goes nowhere: the old object keeps its
    // 105 and the listener hears nothing.
    AbilityManager::GainRsc(5);
    auto* next = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
    engine::Engine::Frame(0.02f);
    EXPECT_EQ(AbilityManager::GetInstance(), next);
    // This gain goes to the new service, and the subscription ended with the battle it was made
    // in.
    AbilityManager::GainRsc(1);
    EXPECT_EQ(heard, std::vector<int32_t>{105});
    EXPECT_EQ(boosters->rsc, 105);
}

// The field the boosters are fired at: every aim valid, each fired booster recorded.
struct FiringField final : BoosterField {
    std::vector<int32_t> fired;
    // Returns the asked point as a valid aim, so a refusal in these tests comes from the booster's
    // own price, cooldown, limit or selection.
    AbilityTargeting Aim(const Ability&, engine::Vector3 p) override { return {true, p, false}; }
    void StartEffect(AbilityManager&, Ability& a, engine::Vector3) override { fired.push_back(a.prefabID); }
};

// Every booster of the shipped catalogue: its price, cooldown, use limit and aiming; refused and spending nothing
// when it cannot be paid, on cooldown, or at its limit.
TEST_F(AbilityTest, EachShippedBoosterIsPricedLimitedAndRefusedWhenItCannotFire) {
    // A useLimit of -1 means no limit. A cost of 0 skips the part that tries the booster one point
    // short of its price.
    struct Case { int32_t id; const char* name; int32_t cost; float cooldown; int32_t useLimit; bool aimed; float aoe; };
    const std::vector<Case> cases{
        {0, "Meteor", 40, 20, 3, false, 3},
        {1, "Scanning", 30, 25, -1, false, 0},
        {2, "Freeze", 25, 20, -1, true, 3},
        {3, "Thunder Ball", 30, 18, -1, false, 2.5f},
        {4, "Teleport", 50, 30, 2, false, 0},
        {5, "Rain Of Fire", 0, 45, -1, false, 1.5f},
        {6, "Main Base Clear", 0, 60, -1, false, 4},
    };
    Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});
    FiringField field;
    Tarvel::BattleScope().Wire<BoosterField>(field);
    auto* boosters = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
    engine::Engine::Frame(0.02f);
    ASSERT_EQ(boosters->abilityList.size(), cases.size());
    for (const Case& c : cases) {
        const int32_t i = AbilityManager::GetAbilityIndex(c.id);
        ASSERT_GE(i, 0) << c.name;
        Ability& a = boosters->abilityList[size_t(i)];
        EXPECT_EQ(a.name, c.name);
        EXPECT_EQ(a.GetCost(), c.cost) << c.name;
        EXPECT_FLOAT_EQ(a.GetCooldown(), c.cooldown) << c.name;
        EXPECT_EQ(a.GetUseLimit(), c.useLimit) << c.name;
        EXPECT_EQ(AbilityManager::RequireTargetSelection(i), c.aimed) << c.name;
        EXPECT_FLOAT_EQ(a.GetAOERange(), c.aoe) << c.name;
        Ability::BoosterItemName(a.name);
        Tarvel::ItemID item{};
        EXPECT_TRUE(a.GetBoosterItem(item)) << c.name << " spends an item of its own";

        field.fired.clear();
        if (c.cost > 0) {
            boosters->rsc = c.cost - 1;
            EXPECT_EQ(a.IsReady(), Ability::Status::InsufficientRsc) << c.name;
            EXPECT_EQ(AbilityManager::ActivateAbility(i, {}), nullptr) << c.name;
            EXPECT_EQ(boosters->rsc, c.cost - 1) << c.name << ": a refusal spends nothing";
            EXPECT_EQ(a.useCount, 0) << c.name;
            EXPECT_FALSE(a.OnCooldown()) << c.name;
        }
        // Limited boosters are fired right up to their limit for the checks after the loop; the
        // others fire twice to show that a second use goes through.
        const int32_t uses = c.useLimit > 0 ? c.useLimit : 2;
        for (int32_t n = 0; n < uses; ++n) {
            // Exactly the price is given, so the charge must leave 0. The cooldown of the previous
            // use is cleared, or the next one would be refused.
            boosters->rsc = c.cost;
            a.currentCD = 0;
            ASSERT_EQ(AbilityManager::ActivateAbility(i, {}), &a) << c.name << " use " << n;
            EXPECT_EQ(boosters->rsc, 0) << c.name;
            EXPECT_FLOAT_EQ(a.GetCDRatio(), 0.0f) << c.name;
        }
        EXPECT_EQ(field.fired, std::vector<int32_t>(size_t(uses), c.id)) << c.name;
        // On cooldown: refused even with the resource to pay, the cooldown before the price.
        boosters->rsc = c.cost;
        // A limited booster is both on cooldown and used up here, and it reports the cooldown; the
        // limit shows only once currentCD is cleared below.
        EXPECT_EQ(a.IsReady(), Ability::Status::OnCooldown) << c.name;
        EXPECT_EQ(AbilityManager::ActivateAbility(i, {}), nullptr) << c.name;
        EXPECT_EQ(boosters->rsc, c.cost) << c.name;
        a.currentCD = 0;
        EXPECT_FLOAT_EQ(a.GetCDRatio(), 1.0f) << c.name;
        EXPECT_EQ(a.IsReady(), c.useLimit > 0 ? Ability::Status::UseLimitReached : Ability::Status::Ready) << c.name;
        EXPECT_EQ(a.GetUseLimitText(), c.useLimit > 0 ? "0/" + std::to_string(c.useLimit) : "") << c.name;
    }
    // The field is a local object, so the battle scope must let go of it before the test returns.
    Tarvel::BattleScope().Unwire<BoosterField>(&field);
    Tarvel::DropResourceRoots();
}

// Selecting a booster and tapping within the guard does not fire it; a tap after it fires the waiting booster.
TEST_F(AbilityTest, ATapFiresTheWaitingBoosterOnlyOnceItsSelectionHasLasted) {
    FiringField field;
    Tarvel::BattleScope().Wire<BoosterField>(field);
    auto* boosters = engine::GameObject::Create("Boosters")->AddComponent<AbilityManager>();
    boosters->abilityList.assign(1, Ability{});
    boosters->abilityList[0].cost = 0;
    boosters->abilityList[0].Init(0);
    engine::Engine::Frame(0.02f);
    AbilityManager::SelectAbility(0);
    ASSERT_TRUE(AbilityManager::InTargetSelectionMode());
    EXPECT_TRUE(boosters->tgtSelectIndicator->activeSelf()) << "the aim marker shows while it waits";
    engine::Engine::Frame(0.1f);
    // Index -1 stands for the booster that waits for a target. This tap, 0.1 s after the
    // selection, is refused but leaves the booster waiting: ten frames of 0.02 s later, at 0.3 s,
    // the same call fires it without a new selection.
    EXPECT_EQ(AbilityManager::ActivateAbility(-1, {1, 0, 1}), nullptr);
    for (int k = 0; k < 10; ++k) engine::Engine::Frame(0.02f);
    EXPECT_EQ(AbilityManager::ActivateAbility(-1, {1, 0, 1}), &boosters->abilityList[0]);
    EXPECT_FALSE(AbilityManager::InTargetSelectionMode());
    EXPECT_FALSE(boosters->tgtSelectIndicator->activeSelf());
    EXPECT_EQ(AbilityManager::ActivateAbility(-1, {1, 0, 1}), nullptr) << "nothing waits any more";
    EXPECT_EQ(field.fired.size(), 1u);
    Tarvel::BattleScope().Unwire<BoosterField>(&field);
}

// Booster perks: a use limit of 3 with 1.5 more uses is 5 (ties to even), a cost of 10 with 2.5 more is 12.
TEST_F(AbilityTest, BoosterPerksRoundTheUseLimitAndThePriceTiesToEven) {
    Perk more = MakePerk(0, PerkType::ModifyAbility);
    more.abilityPIDList = {7};
    more.gain = 1.5f;
    // On a modifier perk costMul is an amount to add, not a factor.
    more.costMul = 2.5f;
    Catalogue({more});
    Battle();
    Ability a;
    a.prefabID = 7;
    a.useLimit = 3;
    a.cost = 10;
    EXPECT_EQ(a.GetUseLimitText(), "3/3");
    EXPECT_EQ(a.GetCost(), 10);
    Buy(0, false);
    // The extra uses are rounded before they are added: 1.5 becomes 2 and 3 + 2 is 5, while
    // rounding the sum 4.5 to even would give 4.
    EXPECT_EQ(a.GetUseLimit(), 5);
    EXPECT_EQ(a.GetUseLimitText(), "5/5");
    a.useCount = 1;
    EXPECT_EQ(a.GetUseLimitText(), "4/5");
    EXPECT_EQ(a.GetCost(), 12);
    // A base limit of 0 means no limit, and the perk's extra uses do not turn it into one.
    a.useLimit = 0;
    EXPECT_EQ(a.GetUseLimitText(), "");
    EXPECT_FALSE(a.UseLimitReached());
}

}  // namespace
}  // namespace Dravik
