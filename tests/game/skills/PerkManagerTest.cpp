/*
 * Checks how PerkManager sells perks and turns the bought ones into numbers for towers, creeps,
 * boosters, effects and gains. A test lists its perks with Catalogue, starts the service with
 * Battle and then buys by list position. A purchase registers the perk in the battle's state, and
 * the queries combine the bought perks that name the asked id, modifiers by sum and multipliers by
 * product. Points and perks reach a later battle only through CachedProgress with carryOver set.
 * The static calls follow the current game and battle, and several are also made with no service
 * present.
 */
#include "game/skills/PerkManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/RecordingAudioOutput.h"
#include "game/data/GameRoot.h"
#include "game/services/AudioManager.h"
#include "tests/game/skills/PerkFixture.h"

namespace Dravik {
namespace {

// A tower perk with one statistic set, for the towers in `towers`.
Perk TowerPerk(int32_t id, Perk_EffType kind, float PerkStats::*stat, float value, std::vector<int32_t> towers) {
    // The kind also decides the statistics left unset: MakePerk makes them neutral for it, so only
    // the one given here changes an answer.
    Perk p = MakePerk(id, PerkType::ModifyTower, kind);
    p.effect.stats.*stat = value;
    p.towerPIDList = std::move(towers);
    return p;
}

// With an empty gainList, gain alone acts on each resource: a modifier of 1 turns {10, 0} into
// {11, 1}. With a list, a modifier adds gain and the entry, and a multiplier uses gain x entry.
Perk GainPerk(int32_t id, PerkType type, Perk_EffType kind, float gain, std::vector<float> gainList = {}) {
    Perk p = MakePerk(id, type, kind);
    p.gain = gain;
    p.gainList = std::move(gainList);
    return p;
}

using PerkManagerTest = PerkFixture;

TEST_F(PerkManagerTest, PurchasesSpendPointsOnceAndRefuseWhatCannotBeBought) {
    Perk cheap = MakePerk(0, PerkType::ModifyTower);
    cheap.cost = 3;
    Perk dear = MakePerk(1, PerkType::ModifyTower);
    dear.cost = 50;
    Catalogue({cheap, dear});
    Battle();
    PerkManager::GainRsc(10);

    EXPECT_TRUE(Buy(0));
    EXPECT_FALSE(Buy(0));  // a perk is bought once per battle
    EXPECT_EQ(PerkManager::GetRsc(), 7);
    EXPECT_FALSE(Buy(1));
    // One message after two refusals: buying an owned perk again fails silently, and only the lack
    // of points is reported to the battle.
    EXPECT_EQ(invalid, std::vector<std::string>{"Insufficient Resource"});
    EXPECT_FALSE(PerkManager::GetPerkFromList(1)->IsPurchased());
    EXPECT_FALSE(Buy(2));   // no perk there
    EXPECT_FALSE(Buy(-1));
    EXPECT_TRUE(Buy(1, false));  // free grants pay nothing
    EXPECT_EQ(PerkManager::GetRsc(), 7);
    EXPECT_EQ(PerkManager::GetPurchasedPrefabIDList(), (std::vector<int32_t>{0, 1}));
    // Only the gain to 10 and the payment of 3 are announced; refusals and the free grant leave
    // the points alone and raise no event.
    EXPECT_EQ(rscEvents, (std::vector<int32_t>{10, 7}));
}

TEST_F(PerkManagerTest, PurchasesFromTheResourceListTestAndSpendTheResourceCost) {
    Perk p = MakePerk(0, PerkType::ModifyTower);
    p.cost = 99;  // perk points are not asked
    p.costRsc = {30, 2};
    Catalogue({p});
    battle.enough = false;
    Battle([](PerkManager& m) { m.useRscManagerForCost = true; });

    EXPECT_FALSE(Buy(0));
    EXPECT_TRUE(battle.spent.empty());
    battle.enough = true;
    EXPECT_TRUE(Buy(0));
    // The price is asked on both tries but taken on one, so a refusal comes before any spending.
    // The purchase succeeds with 0 points against a cost of 99, which shows that this setting
    // replaces points as the currency.
    EXPECT_EQ(battle.askedCost, (std::vector<std::vector<float>>{{30, 2}, {30, 2}}));
    EXPECT_EQ(battle.spent, (std::vector<std::vector<float>>{{30, 2}}));
    EXPECT_EQ(PerkManager::GetRsc(), 0);
}

TEST_F(PerkManagerTest, PerkCostPerksAreRegisteredAndLeavePricesAsTheyAre) {
    Perk priced = MakePerk(0, PerkType::ModifyTower);
    priced.cost = 5;
    priced.costRsc = {10, 1};
    Perk discount = MakePerk(1, PerkType::ModifyPerkCost, Perk_EffType::Multiplier);
    discount.applyToAll = true;
    discount.costMul = 0.5f;
    Catalogue({priced, discount});
    Battle();
    EXPECT_TRUE(Buy(1, false));
    // The perk is registered here and changes no price: 5 stays 5 and does not become 2.5, even
    // with applyToAll set.
    EXPECT_EQ(PerkManager::S().pPIDList, std::vector<int32_t>{1});
    EXPECT_EQ(PerkManager::GetPerkFromList(0)->GetPurchaseCost(), 5);
    EXPECT_EQ(PerkManager::GetPerkFromList(0)->GetPurchaseCostRsc(), (std::vector<float>{10, 1}));
}

TEST_F(PerkManagerTest, TheSoundPlaysOnlyForAPaidPurchaseWithSoundOn) {
    auto output = std::make_shared<engine::RecordingAudioOutput>();
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<Tarvel::AudioManager>(output);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "perk";
    clip->sampleRate = 1000;
    clip->channels = 1;
    clip->samples.assign(100, 0.1f);
    audio->perkPurchased = clip;
    audio->sources.enableSoundFx = [] { return true; };
    audio->Init();
    Catalogue({MakePerk(0, PerkType::ModifyTower), MakePerk(1, PerkType::ModifyTower),
               MakePerk(2, PerkType::ModifyTower)});
    Battle();
    auto perkSounds = [&] {
        return std::count_if(output->calls.begin(), output->calls.end(),
                             [](const std::string& c) { return c.find("perk") != std::string::npos; });
    };
    // Each try needs a perk of its own, because a perk is bought once. No points were gained, so
    // the perks cost nothing here, and it is the useRsc flag, not an amount spent, that makes a
    // purchase count as paid.
    PerkManager::PurchasePerk(0, false, true);
    PerkManager::PurchasePerk(1, true, false);
    EXPECT_EQ(perkSounds(), 0);
    PerkManager::PurchasePerk(2, true, true);
    EXPECT_EQ(perkSounds(), 1);
}

TEST_F(PerkManagerTest, ABoughtPerkIsLoggedWithItsNameAndId) {
    Catalogue({MakePerk(0, PerkType::ModifyTower)});
    Battle();
    engine::LogCapture log;
    Buy(0);
    EXPECT_TRUE(log.Contains("_PurchasePerk   Perk0    0"));
}

TEST_F(PerkManagerTest, WavePerksArriveFreeWhenTheirWaveIsCleared) {
    Perk third = MakePerk(0, PerkType::ModifyTower);
    third.autoUnlockOnWave = 3;
    third.cost = 5;
    Perk never = MakePerk(1, PerkType::ModifyTower);  // autoUnlockOnWave -1
    Catalogue({third, never});
    Battle();
    PerkManager::GainRsc(5);
    for (int wave = 1; wave <= 2; ++wave) PerkManager::WaveCleared(wave);
    EXPECT_TRUE(PerkManager::GetPurchasedPrefabIDList().empty());
    // Clearing wave 3 grants the perk set to 3 without touching the 5 points, which are exactly
    // its cost. Wave 4 neither buys it twice nor grants the perk left at -1.
    PerkManager::WaveCleared(3);
    PerkManager::WaveCleared(4);
    EXPECT_EQ(PerkManager::GetPurchasedPrefabIDList(), std::vector<int32_t>{0});
    EXPECT_EQ(PerkManager::GetRsc(), 5);
}

TEST_F(PerkManagerTest, ABattleStartGrantsNoWavePerk) {
    Perk first = MakePerk(0, PerkType::ModifyTower);
    first.autoUnlockOnWave = 1;
    Catalogue({first});
    Battle();
    EXPECT_EQ(PerkManager::GetPurchasedPerkCount(), 0);
    PerkManager::WaveCleared(1);
    EXPECT_EQ(PerkManager::GetPurchasedPerkCount(), 1);
}

TEST_F(PerkManagerTest, LeftOutPerksAreNotCopiedIntoTheBattle) {
    Catalogue({MakePerk(0, PerkType::ModifyTower), MakePerk(1, PerkType::GainLife), MakePerk(2, PerkType::LifeCap)});
    Battle([](PerkManager& m) { m.unavailablePrefabIDList = {1}; });
    ASSERT_EQ(PerkManager::GetPerkList().size(), 2u);
    // Leaving out id 1 moves id 2 to position 1, so positions and ids part ways: GetPerkFromList
    // counts positions, while GetPerk looks for the id. The catalogue itself keeps all three.
    EXPECT_EQ(PerkManager::GetPerkFromList(1)->prefabID, 2);
    EXPECT_EQ(PerkManager::GetPerk(1), nullptr);
    EXPECT_EQ(PerkDB::GetList().size(), 3u);
}

// Carry-over: a won battle keeps its points and perks for the next one; a lost one keeps nothing.
TEST_F(PerkManagerTest, CarriedPerksAreReappliedOnceAndALostBattleAddsNothing) {
    Perk damage = TowerPerk(0, Perk_EffType::Modifier, &PerkStats::damageMin, 2, {7});
    Perk other = TowerPerk(1, Perk_EffType::Modifier, &PerkStats::damageMin, 3, {7});
    Perk bounty = GainPerk(2, PerkType::RscGainCreepDestroyed, Perk_EffType::Modifier, 1);
    Catalogue({damage, other, bounty});
    // Battle applies this while the object is still inactive, so the setting is in place when the
    // service starts and buys the carried perks again.
    auto carry = [](PerkManager& m) { m.carryOver = true; };

    Battle(carry);  // won
    Buy(0, false);
    Buy(2, false);
    PerkManager::GainRsc(4);
    PerkManager::CachedProgress();

    Battle(carry);  // lost: perk 1 is bought but never cached
    EXPECT_EQ(PerkManager::GetRsc(), 4);
    // The carried perk counts once: 2, where applying it twice would give 4.
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 2.0f);
    std::vector<float> kill{10, 0};
    EXPECT_EQ(PerkManager::ApplyRscGainCreepKilled(kill), (std::vector<float>{11, 1}));
    EXPECT_FALSE(Buy(0, false));
    EXPECT_TRUE(Buy(1, false));
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 5.0f);

    // Nothing was cached after the first battle, so this one starts again from perks 0 and 2, and
    // the purchase of perk 1 is gone.
    Battle(carry);
    EXPECT_EQ(PerkManager::GetPurchasedPrefabIDList(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(PerkManager::GetCachedPurchasedIDList(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 2.0f);
    kill = {10, 0};
    EXPECT_EQ(PerkManager::ApplyRscGainCreepKilled(kill), (std::vector<float>{11, 1}));
}

// A battle built in a fresh battle scope starts with no perk registered and no gain changed; only what the won
// battle carried over is bought again.
TEST_F(PerkManagerTest, AFreshBattleScopeStartsCleanAndKeepsTheCarriedProgress) {
    Catalogue({TowerPerk(0, Perk_EffType::Modifier, &PerkStats::damageMin, 2, {7}),
               GainPerk(1, PerkType::RscGain, Perk_EffType::Multiplier, 2, {1, 1})});
    auto carry = [](PerkManager& m) { m.carryOver = true; };
    Battle(carry);
    Buy(0, false);
    PerkManager::GainRsc(3);
    PerkManager::CachedProgress();
    Buy(1, false);  // after the battle was won: not carried

    // The registered ids and the unit totals go with the old battle scope at once, while the
    // cached points and perks live outside it and wait for the next service.
    Tarvel::GameRoot::Current().BeginBattle();
    EXPECT_FALSE(PerkManager::IsEnabled());
    EXPECT_TRUE(PerkManager::S().uPIDList.empty());
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 0.0f);
    EXPECT_EQ(PerkManager::GetUnitTotals(7), nullptr);

    Battle(carry);
    EXPECT_EQ(PerkManager::GetRsc(), 3);
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 2.0f);
    // Perk 1 would double this to 20 if it had been carried.
    std::vector<float> gain{10, 0};
    EXPECT_EQ(PerkManager::ApplyRscGain(gain), (std::vector<float>{10, 0}));
}

// A game made while another runs (a test's fresh game) has its own perk state; the other's comes back after it.
TEST_F(PerkManagerTest, ANestedGameHasItsOwnPerkStateAndTheOuterOneComesBack) {
    Catalogue({TowerPerk(0, Perk_EffType::Modifier, &PerkStats::damageMin, 2, {7})});
    Battle([](PerkManager& m) { m.carryOver = true; });
    Buy(0, false);
    PerkManager::CachedProgress();
    ASSERT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 2.0f);
    {
        // The new game becomes the current one as soon as it is made, and the static calls follow
        // it. Its cached list is empty too, so carried progress belongs to one game and is not
        // shared between games.
        Tarvel::GameRoot fresh;
        EXPECT_FALSE(PerkManager::IsEnabled());
        EXPECT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 0.0f);
        EXPECT_TRUE(PerkManager::GetCachedPurchasedIDList().empty());
        // The id is registered with neither a service nor a perk behind it, to leave a mark that
        // must not show up in the outer game.
        PerkManager::AddUnitPerkID(5);
        EXPECT_EQ(PerkManager::S().uPIDList, std::vector<int32_t>{5});
    }
    EXPECT_TRUE(PerkManager::IsEnabled());
    EXPECT_EQ(PerkManager::S().uPIDList, std::vector<int32_t>{0});
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::DamageMin, 7), 2.0f);
    EXPECT_EQ(PerkManager::GetCachedPurchasedIDList(), std::vector<int32_t>{0});
}

TEST_F(PerkManagerTest, WithoutCarryOverEveryBattleStartsNeutral) {
    Catalogue({TowerPerk(0, Perk_EffType::Modifier, &PerkStats::hp, 5, {1}),
               GainPerk(1, PerkType::RscGain, Perk_EffType::Multiplier, 2, {1, 1}),
               GainPerk(2, PerkType::LifeGainWaveCleared, Perk_EffType::Modifier, 3),
               GainPerk(3, PerkType::AbilityRscGainWaveCleared, Perk_EffType::Multiplier, 2)});
    Battle();
    for (int i = 0; i < 4; ++i) Buy(i, false);
    PerkManager::GainRsc(6);
    PerkManager::CachedProgress();  // no carry-over: nothing kept

    // This battle would take over anything that was kept, so the neutral answers below show that
    // the first one, run without the setting, kept nothing. With perks 2 and 3 still active, a
    // base of 2 would give 2 + 3 = 5 lives and 2 x 2 = 4 booster points.
    Battle([](PerkManager& m) { m.carryOver = true; });
    EXPECT_EQ(PerkManager::GetRsc(), 0);
    EXPECT_TRUE(PerkManager::GetPurchasedPrefabIDList().empty());
    EXPECT_EQ(PerkManager::GetModUnit(UnitStat::HP, 1), 0.0f);
    std::vector<float> gain{10, 0};
    EXPECT_EQ(PerkManager::ApplyRscGain(gain), (std::vector<float>{10, 0}));
    EXPECT_EQ(PerkManager::GetLifeGainOnWaveCleared(2), 2);
    EXPECT_EQ(PerkManager::GetAbRscGainOnWaveCleared(2), 2);
}

// The unit aggregators: (statistic, modifier or multiplier, asked id) -> answer, with no perk and with a fixed set
// of bought perks.
struct FloatCase {
    const char* name;
    UnitStat    stat;
    bool        multiplier;
    int32_t     id;
    // The value the perks are added to or multiplied into: 0 is neutral for a sum and 1 for a
    // product, and with no matching perk the answer is this value itself.
    float       start;
    float       expected;

    // Sums and products come from separate queries and neither includes the other, so a modifier
    // and a multiplier on the same statistic are checked apart.
    float Ask(PerkUnitType side = PerkUnitType::Any) const {
        return multiplier ? PerkManager::GetMulUnit(stat, id, start, side)
                          : PerkManager::GetModUnit(stat, id, start, side);
    }
};

TEST_F(PerkManagerTest, UnitStatisticsSumModifiersAndMultiplyMultipliersForTheAskedId) {
    Catalogue({TowerPerk(0, Perk_EffType::Modifier, &PerkStats::damageMin, 2, {1}),
               TowerPerk(1, Perk_EffType::Modifier, &PerkStats::damageMin, 3, {1}),
               TowerPerk(2, Perk_EffType::Multiplier, &PerkStats::damageMin, 1.5f, {1}),
               TowerPerk(3, Perk_EffType::Multiplier, &PerkStats::cooldown, 0.5f, {1, 2}),
               TowerPerk(4, Perk_EffType::Modifier, &PerkStats::attackRange, 1, {2}),
               TowerPerk(5, Perk_EffType::Modifier, &PerkStats::creepCrit, 0.25f, {1}),
               TowerPerk(6, Perk_EffType::Multiplier, &PerkStats::sh, 3, {9})});
    Battle();
    const std::vector<FloatCase> none{
        {"mod dmg", UnitStat::DamageMin, false, 1, 0, 0},   {"mul dmg", UnitStat::DamageMin, true, 1, 1, 1},
        {"mod hp", UnitStat::HP, false, 1, 0, 0},        {"mul cd", UnitStat::Cooldown, true, 1, 1, 1},
        {"mod crit", UnitStat::CreepCrit, false, 1, 0, 0},   {"mul boss", UnitStat::BossCrit, true, 1, 1, 1},
        {"mod start", UnitStat::DamageMin, false, 1, 4, 4}, {"mul start", UnitStat::Cooldown, true, 1, 2, 2},
    };
    for (const FloatCase& c : none) EXPECT_EQ(c.Ask(), c.expected) << c.name;

    for (int i = 0; i < 7; ++i) Buy(i, false);
    // Perks 0 and 1 give tower 1 a sum of 2 + 3 = 5, or 6 from a start of 1, and perk 2 gives 2 x
    // 1.5 = 3 from a start of 2. Perk 3 names towers 1 and 2, so tower 2 gets its 0.5 as well.
    const std::vector<FloatCase> bought{
        {"two modifiers add", UnitStat::DamageMin, false, 1, 0, 5},
        {"a multiplier multiplies", UnitStat::DamageMin, true, 1, 1, 1.5f},
        {"from the caller's start", UnitStat::DamageMin, false, 1, 1, 6},
        {"a product from the start", UnitStat::DamageMin, true, 1, 2, 3},
        {"another statistic", UnitStat::Cooldown, true, 2, 1, 0.5f},
        {"another tower's perk", UnitStat::AttackRange, false, 1, 0, 0},
        {"its own tower", UnitStat::AttackRange, false, 2, 0, 1},
        {"crit against creeps", UnitStat::CreepCrit, false, 1, 0, 0.25f},
        {"a tower no perk names", UnitStat::DamageMin, false, 3, 0, 0},
        {"a tower no perk names", UnitStat::DamageMin, true, 3, 1, 1},
        {"max damage untouched", UnitStat::DamageMax, false, 1, 0, 0},
        {"shield", UnitStat::SH, true, 9, 1, 3},
        {"hit chance", UnitStat::Hit, true, 9, 1, 1},
    };
    for (const FloatCase& c : bought) EXPECT_FLOAT_EQ(c.Ask(), c.expected) << c.name;
}

TEST_F(PerkManagerTest, TowerPerksAnswerTowersAndCreepPerksAnswerCreepsOfTheSameId) {
    Perk creepArmor = MakePerk(1, PerkType::ModifyCreep);
    creepArmor.creepPIDList = {4};
    creepArmor.effect.stats.hp = 10;
    Catalogue({TowerPerk(0, Perk_EffType::Modifier, &PerkStats::hp, 2, {4}), creepArmor});
    Battle();
    Buy(0, false);
    Buy(1, false);
    struct Case { PerkUnitType side; float hp; };
    // Any does not pick a side but adds both up, 2 + 10 = 12, so a caller whose id is shared by a
    // tower and a creep must name the side it means.
    for (auto [side, hp] : std::vector<Case>{{PerkUnitType::Tower, 2}, {PerkUnitType::Creep, 10}, {PerkUnitType::Any, 12}})
        EXPECT_EQ(PerkManager::GetModUnit(UnitStat::HP, 4, 0, side), hp) << int(side);
}

TEST_F(PerkManagerTest, IntegerListAndSkillQueriesStartNeutral) {
    Catalogue({MakePerk(0, PerkType::ModifyTower)});
    Battle();
    // The perk is listed but not bought, so these are the answers for a unit no perk touches: the
    // start value for a number, 0 or 1 in each entry of a list, -1 for no skill and nullopt for no
    // on-hit change.
    EXPECT_EQ(PerkManager::GetModAoeTargetCount(1, 0), 0);
    EXPECT_EQ(PerkManager::GetMulAoeTargetCount(1, 1), 1);
    EXPECT_EQ(PerkManager::GetModUpgradeIngame(1, 1), 1);
    EXPECT_EQ(PerkManager::GetModUnitCost(1), (std::vector<float>{0, 0}));
    EXPECT_EQ(PerkManager::GetMulUnitCost(1), (std::vector<float>{1, 1}));
    EXPECT_EQ(PerkManager::GetModUnitRscGain(1), (std::vector<float>{0, 0}));
    EXPECT_EQ(PerkManager::GetMulUnitRscGain(1), (std::vector<float>{1, 1}));
    EXPECT_EQ(PerkManager::GetModSkillId(1), -1);
    EXPECT_EQ(PerkManager::GetUnitOverrideOnHitEff(1), std::nullopt);
    EXPECT_EQ(PerkManager::GetUnitAppendOnHitEff(1), std::nullopt);
    EXPECT_EQ(PerkManager::GetModAbility(UnitStat::EffectOnHitChance, 1), 0.0f);
}

TEST_F(PerkManagerTest, IntegerAndListStatisticsCombineEntryByEntry) {
    Perk count = MakePerk(0, PerkType::ModifyTower);
    count.towerPIDList = {1};
    count.effect.stats.aoeTargetCount = 2;
    count.effect.stats.upgradeIngame = 1;
    count.effect.stats.cost = {-5, 0};
    count.effect.stats.rscGain = {1, 0};
    Perk twice = MakePerk(1, PerkType::ModifyTower, Perk_EffType::Multiplier);
    twice.towerPIDList = {1};
    twice.effect.stats.aoeTargetCount = 3;
    twice.effect.stats.cost = {0.5f, 1};
    twice.effect.stats.rscGain = {2, 0.5f};
    Perk odd = MakePerk(2, PerkType::ModifyTower);
    odd.towerPIDList = {1};
    // If the 7 were added to the first entry, the cost sum below would be 2 and not -5; a list of
    // the wrong length is skipped whole.
    odd.effect.stats.cost = {7};  // another length: left out
    Catalogue({count, twice, odd});
    Battle();
    for (int i = 0; i < 3; ++i) Buy(i, false);
    EXPECT_EQ(PerkManager::GetModAoeTargetCount(1, 0), 2);
    EXPECT_EQ(PerkManager::GetMulAoeTargetCount(1, 1), 3);
    EXPECT_EQ(PerkManager::GetModUpgradeIngame(1, 1), 2);
    EXPECT_EQ(PerkManager::GetModUnitCost(1), (std::vector<float>{-5, 0}));
    EXPECT_EQ(PerkManager::GetMulUnitCost(1), (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(PerkManager::GetModUnitRscGain(1), (std::vector<float>{1, 0}));
    EXPECT_EQ(PerkManager::GetMulUnitRscGain(1), (std::vector<float>{2, 0.5f}));  // a product, as for the cost
}

TEST_F(PerkManagerTest, TheFirstSkillPerkTheLastOverrideAndEveryAppendInPurchaseOrder) {
    auto onHit = [](int32_t id, bool override, std::vector<int32_t> effects, int32_t skill) {
        Perk p = MakePerk(id, PerkType::ModifyTower);
        p.towerPIDList = {1};
        p.effect.stats.overrideExistingEffect = override;
        p.effect.stats.effectOnHitIDList = std::move(effects);
        p.effect.stats.towerSkillId = skill;
        return p;
    };
    Catalogue({onHit(0, true, {5}, -1), onHit(1, false, {6, 7}, 11), onHit(2, true, {8}, 12),
               onHit(3, false, {9}, -1), onHit(4, true, {}, -1)});
    Battle();
    // The skill comes from perk 1, the first bought that has one, so the later 12 is not used. The
    // override goes from {5} to {8}, and perk 4 does not clear it because its own list is empty.
    // The appends of perks 1 and 3 join to {6, 7, 9}.
    for (int i : {1, 0, 3, 2, 4}) Buy(i, false);
    EXPECT_EQ(PerkManager::GetModSkillId(1), 11);
    EXPECT_EQ(PerkManager::GetUnitOverrideOnHitEff(1), (std::vector<int32_t>{8}));
    EXPECT_EQ(PerkManager::GetUnitAppendOnHitEff(1), (std::vector<int32_t>{6, 7, 9}));
    EXPECT_EQ(PerkManager::GetUnitAppendOnHitEff(2), std::nullopt);
}

TEST_F(PerkManagerTest, BoosterPerksAnswerTheirBoostersOnly) {
    Perk blast = MakePerk(0, PerkType::ModifyAbility);
    blast.abilityPIDList = {3};
    // A booster perk keeps its price and use-limit changes in its own costMul and gain, and the
    // other statistics in its effect. costMul follows the perk's kind: it is added here and
    // multiplied in the next perk.
    blast.costMul = 2;
    blast.gain = 1.5f;
    blast.effect.stats.damageMax = 10;
    blast.effect.stats.effectOnHitChance = 0.5f;
    blast.effect.stats.cost = {4, 0};
    Perk wide = MakePerk(1, PerkType::ModifyAbility, Perk_EffType::Multiplier);
    wide.abilityPIDList = {3};
    wide.effect.stats.aoeRange = 2;
    wide.costMul = 0.5f;
    Catalogue({blast, wide});
    Battle();
    Buy(0, false);
    Buy(1, false);
    EXPECT_EQ(PerkManager::GetModAbility(UnitStat::DamageMax, 3), 10.0f);
    EXPECT_EQ(PerkManager::GetMulAbility(UnitStat::AOERange, 3), 2.0f);
    EXPECT_EQ(PerkManager::GetModAbilityCost(3), 2.0f);
    EXPECT_EQ(PerkManager::GetMulAbilityCost(3), 0.5f);
    // The sum comes back unrounded; rounding to whole uses is left to Ability.
    EXPECT_EQ(PerkManager::GetModAbilityUseLimit(3), 1.5f);
    EXPECT_EQ(PerkManager::GetModAbilityCostRsc(3), (std::vector<float>{4, 0}));
    EXPECT_EQ(PerkManager::GetMulAbilityCostRsc(3), (std::vector<float>{1, 1}));
    // The on-hit chance modifier is a sum like every other: a perk for another booster adds nothing.
    EXPECT_EQ(PerkManager::GetModAbility(UnitStat::EffectOnHitChance, 3), 0.5f);
    EXPECT_EQ(PerkManager::GetModAbility(UnitStat::EffectOnHitChance, 4), 0.0f);
    EXPECT_EQ(PerkManager::GetModAbility(UnitStat::DamageMax, 4), 0.0f);
    EXPECT_EQ(PerkManager::GetMulAbility(UnitStat::AOERange, 4), 1.0f);
}

// An effect with the unit statistics, as the combat code's effects have them: all 0 but the crit factors.
struct TestEffect {
    struct Stats : UnitStatValues {
        Stats() {
            // Goes through the UnitStats table, so a statistic added there is zeroed here too. The
            // crit factors must be set after the loop, which would otherwise clear them.
            for (const UnitStatInfo& s : UnitStats) this->*s.field = 0;
            creepCrit = bossCrit = flyingCreepCrit = 1;
        }
        int32_t upgradeIngame = 1;
    };
    // ModifyEffect works on this type directly, so the members must keep the names it reads and
    // writes.
    int32_t prefabID = 0;
    float   duration = 2;
    bool    stun = false;
    bool    instantKill = false;
    Stats   stats;
};

TEST_F(PerkManagerTest, EffectPerksAddThenMultiplyIntoTheEffectsTheyNameAndLendTheirStun) {
    Perk longer = MakePerk(0, PerkType::ModifyEffect);
    longer.effectPIDList = {20};
    longer.effect.duration = 1;
    longer.effect.stats.speed = -0.5f;
    Perk doubled = MakePerk(1, PerkType::ModifyEffect, Perk_EffType::Multiplier);
    doubled.effectPIDList = {20};
    doubled.effect.duration = 2;
    doubled.effect.stun = true;
    Perk stunAll = MakePerk(2, PerkType::ModifyEffect);
    stunAll.effectPIDList = {21};
    stunAll.effect.stun = true;
    Catalogue({longer, doubled, stunAll});
    Battle();
    for (int i = 0; i < 3; ++i) Buy(i, false);

    TestEffect slow;
    slow.prefabID = 20;
    slow.stats.speed = 0.8f;
    // Changes the effect in place. The modifier takes speed from 0.8 to 0.3 and the multiplier
    // leaves it there. A stun is switched on by either kind of perk, here by the multiplier.
    PerkManager::ModifyEffect(slow);
    EXPECT_FLOAT_EQ(slow.duration, 6);  // (2 + 1) x 2
    EXPECT_FLOAT_EQ(slow.stats.speed, 0.3f);
    EXPECT_TRUE(slow.stun);
    // A factor of 1 must survive a modifier perk, which is why MakePerk gives such perks 0 for the
    // crit factors.
    EXPECT_FLOAT_EQ(slow.stats.creepCrit, 1);
    EXPECT_EQ(slow.stats.upgradeIngame, 1);

    TestEffect burn;
    burn.prefabID = 21;
    PerkManager::ModifyEffect(burn);
    EXPECT_TRUE(burn.stun);
    EXPECT_FLOAT_EQ(burn.duration, 2);

    TestEffect untouched;
    untouched.prefabID = 22;
    untouched.stats.hp = 3;
    PerkManager::ModifyEffect(untouched);
    EXPECT_FALSE(untouched.stun);
    EXPECT_EQ(untouched.duration, 2);
    EXPECT_EQ(untouched.stats.hp, 3);
}

TEST_F(PerkManagerTest, KillGainsAddEveryModifierBeforeAnyMultiplier) {
    Catalogue({GainPerk(0, PerkType::RscGainCreepDestroyed, Perk_EffType::Modifier, 0, {2, 0}),
               GainPerk(1, PerkType::RscGain, Perk_EffType::Multiplier, 1.5f, {1, 1}),
               GainPerk(2, PerkType::RscGainWaveCleared, Perk_EffType::Modifier, 1.9f, {0, 0}),
               GainPerk(3, PerkType::RscGainResourceTower, Perk_EffType::Multiplier, 2, {1, 3}),
               GainPerk(4, PerkType::RscGain, Perk_EffType::Modifier, 0, {0.9f, 1})});
    Battle();
    std::vector<float> before{10, 0};
    EXPECT_EQ(PerkManager::ApplyRscGainCreepKilled(before), (std::vector<float>{10, 0}));
    for (int i = 0; i < 5; ++i) Buy(i, false);

    // The RscGain perks 1 and 4 act on each kind of gain. Modifiers lose their fraction one by
    // one: 0.9 counts as 0 and 1.9 as 1, where cutting their sum 2.8 would give 2. The wave case
    // is then (10 + 0 + 1) x 1.5 = 16.5 and (0 + 1 + 1) x 1.5 = 3. Multipliers keep their
    // fraction: the resource tower multiplies its entries by 1.5 x 2 x 1 = 3 and 1.5 x 2 x 3 = 9.
    struct Case { const char* kind; std::vector<float>& (*apply)(std::vector<float>&); std::vector<float> in, out; };
    for (auto& c : std::vector<Case>{
             {"kill", PerkManager::ApplyRscGainCreepKilled, {10, 0}, {(10 + 2) * 1.5f, (0 + 1) * 1.5f}},
             {"generic", PerkManager::ApplyRscGain, {10, 0}, {15, 1.5f}},
             {"wave (gain cut to 1)", PerkManager::ApplyRscGainWaveCleared, {10, 0}, {16.5f, 3}},
             {"resource tower", PerkManager::ApplyRscGainRscTower, {10, 0}, {30, 9}},
             {"a shorter list", PerkManager::ApplyRscGain, {10}, {15}},
         }) {
        // A list shorter than the perks' own is changed only where it has entries, so {10} becomes
        // {15} and does not grow.
        std::vector<float> g = c.in;
        EXPECT_EQ(c.apply(g), c.out) << c.kind;
        EXPECT_EQ(g, c.out) << c.kind << " changes the list in place";
    }
}

TEST_F(PerkManagerTest, WithoutAServiceGainsPassUnchangedAndPointsAreIgnored) {
    // Battle was not called, so there is no service: points have nowhere to go, nothing is
    // announced, and a purchase answers false.
    std::vector<float> g{10, 0};
    EXPECT_EQ(PerkManager::ApplyRscGainCreepKilled(g), (std::vector<float>{10, 0}));
    PerkManager::GainRsc(5);
    EXPECT_EQ(PerkManager::GetRsc(), 0);
    EXPECT_TRUE(rscEvents.empty());
    EXPECT_FALSE(PerkManager::PurchasePerk(0, false, false));
}

TEST_F(PerkManagerTest, WaveClearLifeAndBoosterGainsRoundHalvesToEven) {
    // Here the multiplier works before the modifier, unlike in the resource gains, and each part
    // is rounded alone. A gain of 3 lives gives 4.5, rounded to 4, plus 2 = 6; rounding once at
    // the end would give 7. A booster gain of 2 gives 2.5, rounded to 2, plus 4 = 6.
    Catalogue({GainPerk(0, PerkType::LifeGainWaveCleared, Perk_EffType::Multiplier, 1.5f),
               GainPerk(1, PerkType::LifeGainWaveCleared, Perk_EffType::Modifier, 2.5f),
               GainPerk(2, PerkType::AbilityRscGainWaveCleared, Perk_EffType::Multiplier, 1.25f),
               GainPerk(3, PerkType::AbilityRscGainWaveCleared, Perk_EffType::Modifier, 3.5f)});
    Battle();
    for (int i = 0; i < 4; ++i) Buy(i, false);
    struct Case { int32_t gain; int32_t life; int32_t booster; };
    // life: round(1.5 x gain) + 2 (2.5 rounds to 2); booster: round(1.25 x gain) + 4 (3.5 rounds to 4).
    for (auto [gain, life, booster] : std::vector<Case>{{1, 4, 5}, {3, 6, 8}, {5, 10, 10}, {2, 5, 6}, {0, 2, 4}}) {
        EXPECT_EQ(PerkManager::GetLifeGainOnWaveCleared(gain), life) << gain;
        EXPECT_EQ(PerkManager::GetAbRscGainOnWaveCleared(gain), booster) << gain;
    }
}

TEST_F(PerkManagerTest, PointChangesAreAnnouncedWithTheNewTotal) {
    Catalogue({});
    Battle();
    PerkManager::GainRsc(3);
    PerkManager::GainRsc(0);
    PerkManager::SpendRsc(2);
    PerkManager::SpendRsc(0);
    // A change of 0 is not announced, so four calls leave two events: 3 after the gain and 3 - 2 =
    // 1 after the spending.
    EXPECT_EQ(rscEvents, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(PerkManager::GetRsc(), 1);
}

}  // namespace
}  // namespace Dravik
