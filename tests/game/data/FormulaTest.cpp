/*
 * Checks the damage, hit point, upgrade cost, number text and reward formulas against fixed
 * results. The curve is tested directly by level, while the tower overloads need an attack level
 * from a table, which the fixture class writes under its own resource root. Tests of random
 * results seed the shared generator, make the expected draw themselves, then seed it again before
 * calling the formula. They hold only while the formula's first draw uses the same bounds as the
 * test.
 */
#include "game/data/Formula.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nrbf/Nrbf.h"
#include "game/data/Tables.h"
#include "game/data/TowerGroupData.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

using engine::Random;

TEST(Formula, DamageByAttackLevel) {
    struct Case { float level; int damage; };
    // Levels may be fractional or negative: -10 still gives 10 damage, not zero or less. The
    // result 37 at level 5 and 74 at level 10 return in the tower cases below.
    for (auto c : std::vector<Case>{{0, 18}, {1, 20}, {2.5f, 25}, {5, 37}, {10, 74}, {-10, 10}})
        EXPECT_EQ(Formula::GetDamageTower(c.level), c.damage) << "level " << c.level;
}

TEST(Formula, CreepHitPointsFollowTheDamageCurve) {
    for (float level : {0.0f, 1.0f, 2.5f, 7.3f, 33.0f, 150.0f})
        EXPECT_EQ(Formula::GetHpEnemy(level), Formula::GetDamageTower(level)) << level;
}

TEST(Formula, DamageSaturatesFarPastTheTables) {
    // A float beyond the range of int has no defined conversion in C++, so the result must be
    // limited to the largest int before it is converted. Infinity takes the same way out.
    EXPECT_EQ(Formula::GetDamageTower(1e7f), std::numeric_limits<int>::max());
    EXPECT_EQ(Formula::GetDamageTower(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    engine::LogCapture log;
    // Not-a-number gives 18, the damage of level 0, and leaves a log line.
    EXPECT_EQ(Formula::GetDamageTower(std::nanf("")), 18);
    EXPECT_TRUE(log.Contains("not a number"));
}

TEST(Formula, ShortNumber) {
    struct Case { int num; const char* text; };
    // Digits are cut, not rounded: 1999 reads "1.9K" and 999999 reads "999.9K". The limits differ,
    // as 1000 itself stays plain while 1000000 already turns to "M". There is no larger unit, so
    // the greatest int is "2147.4M", and zero and negative numbers stay plain.
    std::vector<Case> cases = {
        {1000, "1000"},   {1001, "1.0K"},    {1999, "1.9K"},    {25500, "25.5K"}, {999999, "999.9K"},
        {1000000, "1.0M"}, {2345678, "2.3M"}, {0, "0"},          {-5, "-5"},
        {std::numeric_limits<int>::max(), "2147.4M"},
    };
    for (auto& c : cases) EXPECT_EQ(Formula::ShortNumber(c.num), c.text) << c.num;
}

// A tower table in a resource root of its own, with one row per case.
class FormulaTowerTest : public TestTableRoot {
protected:
    FormulaTowerTest() : TestTableRoot("tarvel-formula") {}

    void SetUp() override {
        // The base class comes first, because the table is written below the resource root it
        // provides.
        TestTableRoot::SetUp();
        TowerTable table;
        for (auto [id, attackLevel] : std::vector<std::pair<ItemID, int>>{
                 {ItemID::Mg_1, 0}, {ItemID::Acid_2, 3}, {ItemID::Ice_3, 1}}) {
            TowerRecord row;
            row.Id = id;
            row.AttackLevel = attackLevel;
            table.items.push_back(row);
        }
        auto bytes = engine::nrbf::WriteObject(table);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test reads the table.
        std::ofstream(root / "Binary/Tables/Tower", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static TowerData Tower(ItemID id, int level, int evolve) {
        TowerData t;
        t.id = id;
        t._level = level;
        t._levelEvolve = evolve;
        return t;
    }
};

TEST_F(FormulaTowerTest, TowerDamageUsesTableLevelOwnLevelAndFiveLevelsPerEvolve) {
    struct Case { TowerData tower; int damage; };
    // Mg_1 at level 5 adds 0 + 5 + 0 and takes the 37 of level 5. Ice_3 adds 1 + 0 + 5 = 6 and is
    // compared with the overload that takes a plain level, which ties the two together.
    std::vector<Case> cases = {
        {Tower(ItemID::Acid_2, 2, 1), 74},  // 3 + 2 + 5 = 10
        {Tower(ItemID::Mg_1, 0, 0), 18},
        {Tower(ItemID::Mg_1, 5, 0), 37},
        {Tower(ItemID::Ice_3, 0, 1), Formula::GetDamageTower(6.0f)},
    };
    for (auto& c : cases) EXPECT_EQ(Formula::GetDamageTower(c.tower), c.damage) << int(c.tower.id);
}

TEST_F(FormulaTowerTest, LevelUpCoinsByLevelPlusAttackLevel) {
    struct Case { TowerData tower; int coins; };
    // The cost follows the sum of both levels: 0 costs 60, 1 costs 470, 2 costs 900 and 3 costs
    // 1310. Acid_2 reaches 3 through its table row and Mg_1 through its own level, and both pay
    // the same. The last case must end at the largest int instead of overflowing.
    std::vector<Case> cases = {
        {Tower(ItemID::Mg_1, 0, 0), 60},
        {Tower(ItemID::Mg_1, 1, 0), 470},
        {Tower(ItemID::Ice_3, 1, 0), 900},
        {Tower(ItemID::Acid_2, 0, 4), 1310},  // evolve levels do not count
        {Tower(ItemID::Mg_1, 3, 0), 1310},
        {Tower(ItemID::Mg_1, std::numeric_limits<int>::max(), 0), std::numeric_limits<int>::max()},
    };
    for (auto& c : cases) EXPECT_EQ(Formula::GetLevelUpCoin(c.tower), c.coins) << c.tower._level;
}

TEST_F(FormulaTowerTest, TowerWithoutATableRowCountsAsAttackLevelZeroAndIsLogged) {
    engine::LogCapture log;
    // SetUp writes no row for Thunder_4, so only its own level counts: 0 + 5 gives 37 damage, and
    // below 0 + 1 costs 470 coins.
    EXPECT_EQ(Formula::GetDamageTower(Tower(ItemID::Thunder_4, 5, 0)), 37);
    EXPECT_EQ(Formula::GetLevelUpCoin(Tower(ItemID::Thunder_4, 1, 0)), 470);
    EXPECT_TRUE(log.Contains("no tower table row for tower 403"));
}

TEST(Formula, BonusValueCapsOrReplacesTheReward) {
    struct Case { ItemValue in; ItemValue out; };
    // Gems are capped at 50 and smaller amounts pass unchanged, while parts, towers and droids
    // become a single piece. The 5000 coins lie under the lowest cap that can be drawn, 6000, so
    // this case needs no seed.
    std::vector<Case> cases = {
        {{ItemID::Gem, 80}, {ItemID::Gem, 50}},
        {{ItemID::Gem, 30}, {ItemID::Gem, 30}},
        {{ItemID::Coin, 5000}, {ItemID::Coin, 5000}},
        {{ItemID::Part_Acid_2, 10}, {ItemID::Part_Acid_2, 1}},
        {{ItemID::Cannon_3, 4}, {ItemID::Cannon_3, 1}},
        {{ItemID::Droid_Ice, 2}, {ItemID::Droid_Ice, 1}},
        {{ItemID::PlayTicket, 5}, {ItemID::PlayTicket, 5}},
        {{ItemID::Booster_RainOfFire, 2}, {ItemID::Booster_RainOfFire, 2}},  // not in the booster group
    };
    for (auto& c : cases) {
        ItemValue out = Formula::GetBonusValue(c.in);
        EXPECT_EQ(out.item, c.out.item) << int(c.in.item);
        EXPECT_EQ(out.value, c.out.value) << int(c.in.item);
    }
}

TEST(Formula, CoinBonusCapIsOneDrawnMultipleOfFifty) {
    std::set<int> caps;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        // The upper bound is exclusive. Integer division rounds down to a multiple of 50, so the
        // highest draw, 7999, becomes 159 * 50 = 7950.
        int expected = Random::Range(6000, 8000) / 50 * 50;
        Random::InitState(seed);
        // 9000 lies above every possible cap, so the value returned is the drawn cap itself.
        ItemValue out = Formula::GetBonusValue({ItemID::Coin, 9000});
        ASSERT_EQ(out.value, expected) << "seed " << seed;
        EXPECT_EQ(out.value % 50, 0);
        EXPECT_GE(out.value, 6000);
        EXPECT_LE(out.value, 7950);
        caps.insert(out.value);
    }
    // There are 40 possible caps from 6000 to 7950. Seeing more than 20 over the seeds rules out a
    // fixed or barely varying cap.
    EXPECT_GT(caps.size(), 20u);
}

TEST(Formula, BoosterBonusIsThreeOfADrawnAttackBooster) {
    // The order matters, since the drawn number is used as an index into this array.
    const ItemID attack[] = {ItemID::Booster_Meteor, ItemID::Booster_Freeze, ItemID::Booster_ThunderBall};
    std::set<ItemID> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        ItemID expected = attack[Random::Range(0, 3)];
        Random::InitState(seed);
        // Both the item and the amount put in are replaced: one Booster_Scanning becomes three of
        // the drawn booster.
        ItemValue out = Formula::GetBonusValue({ItemID::Booster_Scanning, 1});
        ASSERT_EQ(out.item, expected) << "seed " << seed;
        EXPECT_EQ(out.value, 3);
        seen.insert(out.item);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Formula, GauntletDropByPlayMode) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Each mode is seeded anew before the expected draw and again before the call, so the two
        // checks do not depend on each other's draws.
        Random::InitState(seed);
        int card = Random::Range(0, 20);
        Random::InitState(seed);
        EXPECT_EQ(Formula::GetGauntletItemDrop(GameMode::Event_Tower_Trainee), Formula::dropTowerCardList[size_t(card)]);

        Random::InitState(seed);
        int chip = Random::Range(0, 2);
        Random::InitState(seed);
        EXPECT_EQ(Formula::GetGauntletItemDrop(GameMode::Event_Tech_Farm), Formula::dropChipList[size_t(chip)]);
    }
    // The size has to equal the bound of 20 drawn above, or some cards could never drop or an
    // index would run past the end. The spot checks pin the order, because a seed picks a card by
    // position.
    EXPECT_EQ(Formula::dropTowerCardList.size(), 20u);
    EXPECT_EQ(Formula::dropTowerCardList.front(), ItemID::Acid_1);
    EXPECT_EQ(Formula::dropTowerCardList[8], ItemID::Ice_1);
    EXPECT_EQ(Formula::dropTowerCardList[12], ItemID::Mg_1);
    EXPECT_EQ(Formula::dropTowerCardList.back(), ItemID::Thunder_4);
    EXPECT_EQ(Formula::dropChipList, (std::vector<ItemID>{ItemID::Chip, ItemID::DroidChip}));
}

}  // namespace
}  // namespace Tarvel
