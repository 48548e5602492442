// Plays whole battles with the game itself, headless and on the frame clock, from the data folder of a new player who
// skipped the tutorial, by taps at screen points: "win-level-1.txt" builds towers, wins level 1, sees the win popup and
// returns to the menu; "lose-level-1.txt" builds nothing, sells the level's own tower and loses level 1;
// "lose-level-2.txt" wins level 1, goes on to level 2, builds nothing, loses it and returns to the menu. The saves tell
// what the ends of the battles recorded and granted.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace {

class BattleEndToEnd : public ScriptedRun {
protected:
    // The root object of a saved record, read through the record dumper.
    nlohmann::json Record(const std::string& key) { return SavedRecord(data, key); }
    // The saved result of campaign level `level`, or null when it has none.
    nlohmann::json Level(const nlohmann::json& levels, int level) {
        for (auto& l : levels["levelDatas"]["$items"])
            if (l["level"] == level) return l;
        return nullptr;
    }
    // The saved count of an item, 0 without an entry.
    int Item(const nlohmann::json& items, int id) { return SavedItemCount(items, id); }
};

}  // namespace

TEST_F(BattleEndToEnd, AWonFirstLevelSavesItsStarsAndRewardsAndOpensTheSecond) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    ASSERT_EQ(Play("win-level-1.txt"), 0);
    nlohmann::json levels = Record("LevelDataPath");
    nlohmann::json first = Level(levels, 0);
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["winCount"], 1);
    EXPECT_GE(first["star"].get<int>(), 1);
    EXPECT_FALSE(Level(levels, 1).is_null()) << "level 2 is open";
    EXPECT_EQ(levels["_playingLevel"], 1);
    nlohmann::json items = Record("ItemDataPath");
    EXPECT_GE(Item(items, 9000), 1000 + 1500) << "the starting coins and the first win's";
    EXPECT_GE(Item(items, 9007), 1) << "the first win's chip";
}

TEST_F(BattleEndToEnd, ALostLevelCountsAFailureAndGrantsNothing) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    ASSERT_EQ(Play("lose-level-2.txt"), 0);
    nlohmann::json levels = Record("LevelDataPath");
    nlohmann::json second = Level(levels, 1);
    ASSERT_FALSE(second.is_null());
    EXPECT_EQ(second["failedCount"], 1);
    EXPECT_EQ(second["continueFailedCount"], 1);
    EXPECT_EQ(second["winCount"], 0);
    EXPECT_EQ(second["star"], 0);
    EXPECT_TRUE(Level(levels, 2).is_null()) << "level 3 stays locked";
    EXPECT_EQ(levels["_playingLevel"], 1);
    nlohmann::json items = Record("ItemDataPath");
    EXPECT_EQ(Item(items, 9007), 1) << "only the first level's chip";
}

TEST_F(BattleEndToEnd, ALostFirstLevelCountsAFailureAndKeepsTheSecondLocked) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    ASSERT_EQ(Play("lose-level-1.txt"), 0);
    nlohmann::json levels = Record("LevelDataPath");
    nlohmann::json first = Level(levels, 0);
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["failedCount"], 1);
    EXPECT_EQ(first["winCount"], 0);
    EXPECT_EQ(first["star"], 0);
    EXPECT_TRUE(Level(levels, 1).is_null()) << "level 2 stays locked";
    nlohmann::json items = Record("ItemDataPath");
    EXPECT_EQ(Item(items, 9007), 0) << "no chip without a win";
}
