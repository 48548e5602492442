// The game tips and the debug page as a player (or a developer) meets them in the running game, headless on the
// frame clock: each tip shows once, is saved the moment it shows and never comes again; a debug build's Tab key
// opens the debug page over a battle, and its "Win the battle" ends the battle as won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ScriptedRun.h"

namespace {

class GameTipsAndDebugPage : public ScriptedRun {
protected:
    std::vector<int> TipsShown() {
        std::vector<int> shown;
        const nlohmann::json items = SavedRecord(data, "ItemDataPath");
        for (auto& id : items["gameTipsShown"]["$items"]) shown.push_back(id.get<int>());
        return shown;
    }
};

TEST_F(GameTipsAndDebugPage, EachTipShowsOnceIsSavedAndNeverComesAgain) {
    ASSERT_EQ(Play("game-tips-level-1.txt", "--level 0 --frames 2000"), 0) << "both tips showed and were closed";
    EXPECT_EQ(TipsShown(), (std::vector<int>{2, 1})) << "the tip on moving towers, then the idle tip";
    // The same battle again: neither tip comes, so there is no tip to close (the script's first press fails).
    EXPECT_EQ(Play("game-tips-level-1.txt", "--level 0 --frames 2000"), 3);
    EXPECT_EQ(TipsShown(), (std::vector<int>{2, 1}));
}

#ifdef TARVEL_DEBUG
TEST_F(GameTipsAndDebugPage, TheDebugPagesWinEndsTheBattleAsWon) {
    ASSERT_EQ(Play("debug-page-win-level-1.txt", "--level 0 --frames 2000"), 0);
    bool won = false;
    const nlohmann::json levels = SavedRecord(data, "LevelDataPath");
    for (auto& l : levels["levelDatas"]["$items"])
        if (l["level"] == 0) won = l["winCount"].get<int>() == 1 && l["star"].get<int>() == 3;
    EXPECT_TRUE(won) << "level 1 is saved as won with three stars";
}

// The check of a release build finds the debug tools in a debug build's game, so a release build that let one in
// would fail it.
TEST_F(GameTipsAndDebugPage, TheReleaseCheckFindsTheDebugToolsInADebugBuild) {
    const std::string command = std::string(TARVEL_CONTENT_DIR) + "/../scripts/check-release " + TARVEL_BIN_DIR +
                                "/tarvel >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
#endif

}  // namespace
