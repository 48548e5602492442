// Plays "menu-screens.txt" with the game itself, headless and on the frame clock, from the data folder of a new player
// who skipped the tutorial: the settings, the special offers and the play-ticket shop reached by taps, and what they
// saved.
#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace {

using MenuScreensEndToEnd = ScriptedRun;

}  // namespace

TEST_F(MenuScreensEndToEnd, TheSettingsTheOffersAndTheTicketShopSaveWhatThePlayerDid) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    ASSERT_EQ(Play("menu-screens.txt"), 0);
    nlohmann::json settings = SavedRecord(data, "SettingDataPath");
    EXPECT_EQ(settings["enableMusic"], false) << "the music switch";
    EXPECT_EQ(settings["enableSoundFx"], true) << "only the music changed";
    nlohmann::json items = SavedRecord(data, "ItemDataPath");
    EXPECT_EQ(SavedItemCount(items, 9000), 1000 + 4000) << "the starting coins and the hot deal's";
    EXPECT_EQ(SavedItemCount(items, 9001), 50 - 20) << "the gem pack's price";
    EXPECT_EQ(SavedItemCount(items, 9006), 100 + 10) << "the starting tickets and the gem pack's";
}
