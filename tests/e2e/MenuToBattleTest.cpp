// Plays the scripted input "menu-to-battle.txt" with the game itself, headless, from the data folder of a new player
// who skipped the tutorial: taps at screen points lead from the splash through the world map and the tower selection
// into the battle scene. The script's own expectations end the game with status 3 when a scene is not reached.
#include <filesystem>

#include "tests/e2e/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

using MenuToBattle = ScriptedRun;

}  // namespace

TEST_F(MenuToBattle, TapsLeadFromTheSplashThroughTheWorldMapAndTheTowerSelectionIntoTheBattle) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    EXPECT_EQ(Play("menu-to-battle.txt"), 0);
    // The start saved the player's items after spending the tickets.
    EXPECT_TRUE(fs::exists(data / "ItemDataPath"));
}
