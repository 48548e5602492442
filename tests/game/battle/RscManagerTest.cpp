// Resource sums saturate at the ends of int: a hostile start amount, gain or spend never wraps.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

TEST_F(BattleScene, ResourceSumsSaturateAtTheEndsOfInt) {
    struct Case { int start; std::vector<float> gain; int after; };
    const Case cases[] = {
        {Max, {5}, Max},           // the gold trickle on a start of the largest int
        {Max - 2, {5}, Max},
        {Min, {-5}, Min},
        {Min + 3, {-2147483648.0f}, Min},
        {0, {1e30f}, Max},        // a gain past int
        {0, {-1e30f}, Min},
        {10, {std::numeric_limits<float>::quiet_NaN()}, 10},
        {100, {2.5f}, 102},        // ordinary gains still round ties to even
    };
    Framework(0, 10);
    Begin();
    for (const Case& c : cases) {
        rsc->rscList[0] = c.start;
        RscManager::GainRsc(c.gain);
        EXPECT_EQ(RscManager::GetResourceList()[0], c.after) << c.start << " + " << c.gain[0];
    }

    // Spending against a negative cost is a gain; it saturates too, and so does the spent total.
    rsc->rscList[0] = Max - 1;
    rsc->spend_coin_ingame = Min + 1;
    EXPECT_TRUE(RscManager::SpendRsc(std::vector<float>{-10}));
    EXPECT_EQ(rsc->rscList[0], Max);
    EXPECT_EQ(rsc->spend_coin_ingame, Min);
    rsc->spend_coin_ingame = 5;
    EXPECT_EQ(rsc->earn_coin_ingame(), Max);

    std::vector<int> list{Max, Min, 3};
    RscManager::ApplyModifier(list, std::vector<float>{10, -10, 1.9f});
    EXPECT_EQ(list, (std::vector<int>{Max, Min, 4}));
    RscManager::ApplyMultiplier(list, 2.0f);
    EXPECT_EQ(list, (std::vector<int>{Max, Min, 8}));
}

TEST_F(BattleScene, RegenerationSaturatesAtTheTopOfInt) {
    Framework(0, 10);
    Begin();
    rsc->rscList[0] = Max - 1;
    rsc->regenerateRsc = true;
    rsc->regenModList.assign(rsc->rscList.size(), 0.0f);
    rsc->regenMulList.assign(rsc->rscList.size(), 1.0f);
    rsc->regenModList[0] = 1e9f;
    Frames(3);
    EXPECT_EQ(RscManager::GetResourceList()[0], Max);
}

TEST_F(BattleScene, AStartOutsideItsRangeIsClampedWithAnErrorLine) {
    Framework(0, 10);
    Begin();
    engine::LogCapture log;
    rsc->SetStart({Max, -5}, "Level 7");
    EXPECT_EQ(rsc->rscList, (std::vector<int>{RscManager::MaxResourceStart, 0}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Level 7: ResourceStart entry 0 2147483647 is outside 0..1000000; using 1000000"));
    EXPECT_TRUE(log.Contains("Level 7: ResourceStart entry 1 -5 is outside"));
    engine::LogCapture quiet;
    rsc->SetStart({250}, "Level 8");
    EXPECT_EQ(rsc->rscList, (std::vector<int>{250, 0})) << "an entry the level does not list stays";
    EXPECT_FALSE(quiet.Contains("ResourceStart"));
}

}  // namespace
}  // namespace Dravik
