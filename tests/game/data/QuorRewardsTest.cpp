/*
 * Checks how item rewards are merged and which earning source is reported for a game mode or an
 * item. Merge changes the list it is given and returns that same list, keeping one entry per item
 * by adding amounts where the item is already present. The order of entries is therefore the order
 * in which items first appeared.
 */
#include "game/data/QuorRewards.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tarvel {
namespace {

using Pairs = std::vector<std::pair<ItemID, int32_t>>;
// Turns the rewards into plain pairs, so that a whole list, its order included, is compared in one
// expectation.
Pairs Of(const std::vector<ItemValue>& list) {
    Pairs out;
    for (auto& v : list) out.emplace_back(v.item, v.value);
    return out;
}

TEST(QuorRewards, MergeAddsToTheEntryOfTheSameItemOrAppends) {
    std::vector<ItemValue> rewards = {{ItemID::Coin, 50}, {ItemID::Gem, 5}};
    // This pointer stays valid only because the merge adds to an existing entry. Appending a new
    // item may move the vector's storage, so entry pointers must not be kept across such a merge.
    const ItemValue* coinEntry = &rewards[0];
    auto& same = QuorRewards::Merge(rewards, ItemValue(ItemID::Coin, 100));
    EXPECT_EQ(&same, &rewards);
    EXPECT_EQ(&rewards[0], coinEntry) << "the coin entry changes in place";
    EXPECT_EQ(Of(rewards), (Pairs{{ItemID::Coin, 150}, {ItemID::Gem, 5}}));

    QuorRewards::Merge(rewards, ItemValue(ItemID::Chip, 3));
    EXPECT_EQ(Of(rewards), (Pairs{{ItemID::Coin, 150}, {ItemID::Gem, 5}, {ItemID::Chip, 3}}));
}

TEST(QuorRewards, MergeOfListsKeepsFirstAppearanceOrder) {
    std::vector<ItemValue> rewards = {{ItemID::Gem, 1}};
    // Gem adds to the entry already there, 1 + 2 = 3. The first Coin is appended with 10, and the
    // second must find that new entry and raise it to 15.
    QuorRewards::Merge(rewards, {{ItemID::Coin, 10}, {ItemID::Gem, 2}, {ItemID::Coin, 5}});
    EXPECT_EQ(Of(rewards), (Pairs{{ItemID::Gem, 3}, {ItemID::Coin, 15}}));

    // A list merged into itself doubles.
    QuorRewards::Merge(rewards, rewards);
    EXPECT_EQ(Of(rewards), (Pairs{{ItemID::Gem, 6}, {ItemID::Coin, 30}}));
}

TEST(QuorRewards, MergedAmountsSaturate) {
    // One below the int32_t maximum plus 10 would overflow, so the sum stops at the maximum
    // instead of turning negative.
    std::vector<ItemValue> rewards = {{ItemID::Coin, std::numeric_limits<int32_t>::max() - 1}};
    QuorRewards::Merge(rewards, ItemValue(ItemID::Coin, 10));
    EXPECT_EQ(rewards[0].value, std::numeric_limits<int32_t>::max());
}

TEST(QuorRewards, SourceOfABattleAndOfAChest) {
    struct ModeCase { GameMode mode; ItemSourceEarn source; };
    // Modes without a source of their own fall back to Generic, as do items that are not one of
    // these chests. The names do not always correspond: Event_Tower_Trainee reports
    // EventGoldDigger.
    for (auto c : std::vector<ModeCase>{{GameMode::Campaign, ItemSourceEarn::Campaign},
                                        {GameMode::Event_Tech_Farm, ItemSourceEarn::EventTechFarm},
                                        {GameMode::Event_Tower_Trainee, ItemSourceEarn::EventGoldDigger},
                                        {GameMode::Expedition, ItemSourceEarn::Generic},
                                        {GameMode::DailyQuest, ItemSourceEarn::Generic}})
        EXPECT_EQ(QuorRewards::GetSource(c.mode), c.source) << int(c.mode);

    struct ItemCase { ItemID id; ItemSourceEarn source; };
    for (auto c : std::vector<ItemCase>{{ItemID::Chest_Basic, ItemSourceEarn::ChestBasic},
                                        {ItemID::Chest_Rare, ItemSourceEarn::ChestRare},
                                        {ItemID::Chest_Epic, ItemSourceEarn::ChestEpic},
                                        {ItemID::Coin, ItemSourceEarn::Generic}})
        EXPECT_EQ(QuorRewards::GetSource(c.id), c.source) << int(c.id);
}

}  // namespace
}  // namespace Tarvel
