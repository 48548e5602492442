// Plays the battle's own popups with the game itself, headless and on the frame clock, by taps at screen points:
// "revive-level-2-gems.txt" loses level 2, revives it for gems (tapping the gem button twice) and loses it again
// without a second offer; "pause-restart-and-leave.txt" restarts level 1 from the pause menu, then quits it. The
// saves tell what was paid, counted and kept.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace {

class BattlePopups : public ScriptedRun {
protected:
    nlohmann::json Level(int level) {
        nlohmann::json levels = SavedRecord(data, "LevelDataPath");
        for (auto& l : levels["levelDatas"]["$items"])
            if (l["level"] == level) return l;
        return nullptr;
    }
    int Item(int id) {
        nlohmann::json items = SavedRecord(data, "ItemDataPath");
        for (auto& pair : items["datas"]["$pairs"])
            if (pair[0] == id) return pair[1].get<int>();
        return 0;
    }
    nlohmann::json Settings() {
        std::ifstream in(data / "settings.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(BattlePopups, ALostLevelRevivedForGemsPaysOnceAndIsOfferedOnlyOnce) {
    // The player's first free revive is used, so the offer shows its gem and video buttons.
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    nlohmann::json settings = Settings();
    settings["FirstFreeRevive"] = 1;
    std::ofstream(data / "settings.json") << settings.dump();
    ASSERT_EQ(Play("revive-level-2-gems.txt"), 0);
    nlohmann::json second = Level(1);
    ASSERT_FALSE(second.is_null());
    EXPECT_EQ(second["failedCount"], 1) << "the revived battle ends in one loss";
    EXPECT_EQ(second["winCount"], 0);
    nlohmann::json first = Level(0);
    ASSERT_FALSE(first.is_null());
    // Level 1's first win brings 10 gems to the 50 of a new player; one revive costs 20, paid once.
    EXPECT_EQ(Item(9001), 60 - 20);
    settings = Settings();
    EXPECT_EQ(settings["Revive_Token"], 1);
    EXPECT_EQ(settings["FirstFreeRevive"], 1);
    EXPECT_TRUE(settings.contains("Revive_LastTime"));
}

TEST_F(BattlePopups, ThePauseMenuRestartsTheBattleAndItsQuitLeavesForTheMenu) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    ASSERT_EQ(Play("pause-restart-and-leave.txt"), 0);
    // Leaving from the pause menu counts neither a loss nor a win; the items are saved on the way out.
    nlohmann::json first = Level(0);
    if (!first.is_null()) {
        EXPECT_EQ(first["failedCount"], 0);
        EXPECT_EQ(first["winCount"], 0);
    }
    EXPECT_EQ(Item(9001), 50);
}

}  // namespace
