/*
 * Checks how chests are filled and when star rewards fall due. Rank draws are tested at exact roll
 * values, whole chests over many random seeds by range, and milestones by claiming in a loop until
 * none is due. The last case checks that the default star chest table can be looked up by map
 * number.
 */
#include "game/rewards/ChestContents.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/rewards/StarChestRewards.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

// In these rows a chest's top rank starts at roll 95 below a level limit and at roll 80 from that
// limit on: 15 for the basic chest, 45 for the rare and 100 for the epic. A roll of 80 in a basic
// chest thus gives rank 1 at level 15, while at level 14 even 94 still gives rank 0.
TEST(ChestContents, TheTowerRankIsDrawnByTheChestsTableForTheHighestLevel) {
    using I = ItemID;
    struct Case { ItemID chest; int32_t highest; int32_t r; int32_t rank; };
    for (auto c : std::vector<Case>{{I::Chest_Basic, 14, 94, 0}, {I::Chest_Basic, 14, 95, 1},
                                    {I::Chest_Basic, 15, 79, 0}, {I::Chest_Basic, 15, 80, 1},
                                    {I::Chest_Rare, 44, 0, 1},   {I::Chest_Rare, 44, 95, 2},
                                    {I::Chest_Rare, 45, 80, 2},  {I::Chest_Epic, 99, 49, 1},
                                    {I::Chest_Epic, 99, 95, 3},  {I::Chest_Epic, 100, 80, 3},
                                    {I::Chest_Epic, 100, 79, 2}})
        EXPECT_EQ(ChestContents::TowerRank(ChestContents::RankTable(c.chest, c.highest), c.r), c.rank)
            << int(c.chest) << " at level " << c.highest << " r " << c.r;
}

TEST(ChestContents, EachChestHoldsFivePartsOfItsRanksThenItsCoinsAndChips) {
    // The entry count is five parts, one coin entry and the chip entries: 7 means one chip entry,
    // 8 means two. The chip limits apply to the sum over those entries.
    struct Case { ItemID chest; int32_t coins; int32_t minRank, maxRank; int32_t minChips, maxChips; size_t entries; };
    for (auto c : std::vector<Case>{{ItemID::Chest_Basic, 3000, 0, 1, 1, 1, 7},
                                    {ItemID::Chest_Rare, 6000, 1, 2, 1, 2, 7},
                                    {ItemID::Chest_Epic, 20000, 1, 3, 3, 6, 8}})
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            // A fixed seed per round makes a failing draw repeatable.
            engine::Random::InitState(seed);
            std::vector<ItemValue> items = ChestContents::CreateItem(c.chest, 10);
            ASSERT_EQ(items.size(), c.entries) << int(c.chest);
            for (size_t i = 0; i < 5; ++i) {
                // The last two digits of a part's id are its rank, so 10001 is rank 1. The check
                // below also limits ids to 10000 to 10499 and ranks to 0 to 3.
                int32_t id = int32_t(items[i].item), rank = id % 100;
                EXPECT_TRUE(id >= 10000 && id < 10500 && id % 100 < 4) << id;
                EXPECT_GE(rank, c.minRank) << id;
                EXPECT_LE(rank, c.maxRank) << id;
                EXPECT_EQ(items[i].value, 1);
            }
            EXPECT_EQ(items[5].item, ItemID::Coin);
            EXPECT_EQ(items[5].value, c.coins);
            int32_t chips = 0;
            // Parts fill positions 0 to 4 and coins position 5, so everything from 6 on must be
            // chips.
            for (size_t i = 6; i < items.size(); ++i) {
                EXPECT_EQ(items[i].item, ItemID::Chip);
                chips += items[i].value;
            }
            EXPECT_GE(chips, c.minChips);
            EXPECT_LE(chips, c.maxChips);
        }
}

TEST(ChestContents, AnItemThatIsNotAChestHoldsNothing) {
    engine::LogCapture log;
    EXPECT_TRUE(ChestContents::CreateItem(ItemID::Coin, 10).empty());
    EXPECT_TRUE(log.Contains("is not a chest"));
}

TEST(StarMilestone, OneClaimPaysOneMilestoneInOrder) {
    // A map of 10 levels: milestones at 10, 20 and 30 stars. Each row claims while one is due.
    struct Case { int32_t achieved; std::vector<int32_t> claimedAfterEachClaim; std::vector<int32_t> paid; };
    for (auto c : std::vector<Case>{{25, {10, 20}, {0, 1}}, {30, {10, 20, 30}, {0, 1, 2}}, {9, {}, {}}}) {
        int32_t claimed = 0;
        std::vector<int32_t> after, paid;
        // With 25 stars the first pass claims 10 and pays index 0, the second brings the claimed
        // total to 20 and pays index 1, and the third finds 30 out of reach and ends the loop. The
        // loop ends only because each claim is added to `claimed` before Due() is asked again.
        for (StarMilestone due = StarMilestone::Due(10, c.achieved, claimed); due.canClaimStar > 0;
             due = StarMilestone::Due(10, c.achieved, claimed)) {
            claimed += due.canClaimStar;
            after.push_back(claimed);
            paid.push_back(due.canClaimStarIdx);
        }
        EXPECT_EQ(after, c.claimedAfterEachClaim) << c.achieved;
        EXPECT_EQ(paid, c.paid) << c.achieved;
    }
    EXPECT_EQ(StarMilestone::Due(0, 5, 0).canClaimStar, 0) << "a map without levels has no milestone";
}

TEST(StarChestRewardData, EveryMapHasItsRewardsAtItsOwnPosition) {
    const StarChestRewardData& data = StarChestRewardData::Default();
    ASSERT_EQ(data.mapRewards.size(), 3u);
    for (int32_t m = 0; m < 3; ++m) {
        ASSERT_NE(data.Of(m), nullptr);
        // The entry's own map number must match its index in the list.
        EXPECT_EQ(data.mapRewards[size_t(m)].map, m);
        EXPECT_FALSE(data.Of(m)->star0.empty());
    }
    // One past the last map yields null, not a neighbour's rewards.
    EXPECT_EQ(data.Of(3), nullptr);
}

}  // namespace
}  // namespace Tarvel
