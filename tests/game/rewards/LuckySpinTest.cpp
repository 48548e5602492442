/*
 * Calls the static LuckySpin functions directly, without a popup on screen, and checks prize
 * tables, the weighted draw, the wheel angles and the daily grants. The tables feed the draw:
 * MenuPrizes and AfterLosePrizes give eight slots with weights, and RandomTargetIndex turns those
 * weights into a slot index. EndAngle turns an index into a final rotation, and SlotAtAngle reads
 * it back, so picture and prize must agree. The grant test depends on state kept between calls, so
 * its steps must stay in order.
 */
#include "game/rewards/LuckySpin.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/store/Settings.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

class LuckySpinTest : public ProgressFixture {};

// The prizes that can be won (weight above 0) of a prize set, as "item x count".
std::set<std::string> Winnable(const std::vector<SpinItem>& items) {
    std::set<std::string> out;
    for (const SpinItem& s : items)
        if (s.rate > 0) out.insert(Text({s.itemValue}));
    return out;
}

TEST_F(LuckySpinTest, TheMenuPrizesGrowWithTheHighestLevel) {
    struct Case { int32_t highest; std::vector<float> weights; };
    // Levels 13 and 14 lie on either side of a step in the table. Raising one weight lowers
    // another: the first three rows add up to 90, the last to 100.
    for (auto [highest, weights] : std::vector<Case>{{13, {40, 0, 0, 20, 0, 30, 0, 0}},
                                                     {14, {30, 10, 0, 20, 0, 30, 0, 0}},
                                                     {19, {30, 10, 0, 15, 5, 30, 0, 0}},
                                                     {29, {25, 10, 5, 15, 5, 30, 5, 5}}}) {
        std::vector<SpinItem> prizes = LuckySpin::MenuPrizes(highest);
        ASSERT_EQ(prizes.size(), 8u);
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(prizes[i].rate, weights[i]) << highest << " slot " << i;
        // Integer division keeps the amount flat within a band of 30 levels: the four cases give
        // 6000, and level 60 below gives 6000 + 7000 * 2 = 20000.
        int32_t a = 6000 + 7000 * (highest / 30);
        EXPECT_EQ(Text({prizes[0].itemValue, prizes[1].itemValue, prizes[2].itemValue}),
                  Text({{ItemID::Coin, a}, {ItemID::Coin, 2 * a}, {ItemID::Coin, 3 * a}}));
        EXPECT_EQ(prizes[5].itemValue.value, 3) << "three boosters";
        for (size_t i : {6u, 7u}) {
            ItemID part = prizes[i].itemValue.item;
            EXPECT_NE(std::find(LuckySpin::towerPartIds.begin(), LuckySpin::towerPartIds.end(), part),
                      LuckySpin::towerPartIds.end());
        }
    }
    EXPECT_EQ(LuckySpin::MenuPrizes(60)[0].itemValue.value, 20000) << "a = 6000 + 7000 per 30 levels";
}

TEST_F(LuckySpinTest, AfterALossBelowLevel29OnlyTheBoostersCanBeWon) {
    EXPECT_EQ(Winnable(LuckySpin::AfterLosePrizes(28)),
              (std::set<std::string>{"11000x1", "11001x1", "11002x2", "11003x1", "11004x1"}));
    // Eight different texts mean that eight distinct prizes have a weight above 0.
    EXPECT_EQ(Winnable(LuckySpin::AfterLosePrizes(29)).size(), 8u);
}

TEST_F(LuckySpinTest, TheDrawTakesTheFirstSlotOfPositiveWeightWhoseRunningTotalReachesR) {
    std::vector<SpinItem> slots{{{ItemID::Coin, 1}, 40}, {{ItemID::Coin, 2}, 0}, {{ItemID::Gem, 3}, 20}, {{ItemID::Gem, 4}, 30}};
    struct Case { float r; int slot; };
    // The running totals are 40, 40, 60 and 90. An r of exactly 40 still takes slot 0, 40.01 skips
    // the weightless slot 1 and takes slot 2, and 95, beyond the total, falls back to slot 0.
    for (auto [r, slot] : std::vector<Case>{{0, 0}, {40, 0}, {40.01f, 2}, {60, 2}, {60.5f, 3}, {90, 3}, {95, 0}})
        EXPECT_EQ(RandomTargetIndex(slots, r), slot) << r;
}

TEST_F(LuckySpinTest, UnderASeedTheSpinWinsEachPrizeAtItsOdds) {
    std::vector<SpinItem> prizes = LuckySpin::MenuPrizes(13);  // weights 40, 20, 30 of 90
    engine::Random::InitState(20261229);
    std::map<int, int> wins;
    const int spins = 9000;
    for (int i = 0; i < spins; ++i) ++wins[RandomTargetIndex(prizes)];
    // This must come before the lookups below, because operator[] on a map inserts a missing key
    // and would change the size.
    EXPECT_EQ(wins.size(), 3u) << "the slots of weight 0 never win";
    // The expected counts are 4000, 2000 and 3000 of 9000 spins.
    EXPECT_NEAR(wins[0], spins * 40 / 90, 150);
    EXPECT_NEAR(wins[3], spins * 20 / 90, 150);
    EXPECT_NEAR(wins[5], spins * 30 / 90, 150);
}

TEST_F(LuckySpinTest, TheWheelStopsWithTheDrawnSlotUnderThePointerAfterTenBackwardTurns) {
    const int n = 8;
    // A slot spans 360 / 8 = 45 degrees. Offsets up to 20 degrees from its centre keep the pointer
    // 2.5 degrees away from either edge.
    const float half = (45.0f - 5.0f) / 2.0f;
    for (int target = 0; target < n; ++target)
        for (float r : {-half, 0.0f, half}) {
            float end = LuckySpin::EndAngle(n, target, r);
            // For slot 3 and an offset of -20 this is -20 + 135 - 3600 = -3485 degrees.
            EXPECT_FLOAT_EQ(end, r + 45.0f * float(target) - 3600.0f);
            EXPECT_EQ(LuckySpin::SlotAtAngle(n, end), target) << target << " " << r;
        }
    for (int i = 0; i < 200; ++i) {
        float end = LuckySpin::RandomEndAngle(n, i % n);
        EXPECT_EQ(LuckySpin::SlotAtAngle(n, end), i % n);
    }
}

TEST_F(LuckySpinTest, TheFirstOpeningAndEachNewDayGrantAFreeSpinAndANewDayZeroesBothVideoCounts) {
    EXPECT_TRUE(LuckySpin::isFirstFree());
    EXPECT_TRUE(LuckySpin::GrantDueFreeSpin()) << "the first opening ever";
    EXPECT_FALSE(LuckySpin::isFirstFree());
    EXPECT_FALSE(LuckySpin::GrantDueFreeSpin()) << "the same day again";
    // With an argument these functions store the count, without one they read it. Values above 0
    // are needed here, or the reset to 0 could not be seen.
    LuckySpin::adsSpinMenuToday(5);
    LuckySpin::adsSpinGameToday(2);
    Advance(24 * 3600);
    EXPECT_TRUE(LuckySpin::GrantDueFreeSpin()) << "a new day of the year";
    EXPECT_EQ(LuckySpin::adsSpinMenuToday(), 0);
    EXPECT_EQ(LuckySpin::adsSpinGameToday(), 0);
    EXPECT_FALSE(LuckySpin::GrantDueFreeSpin());
}

}  // namespace
}  // namespace Tarvel
