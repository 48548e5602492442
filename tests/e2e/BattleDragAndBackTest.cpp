// Plays level 1 headless by a player's hand. "drag-tower-level-1.txt" drags the level's own tower onto another
// platform's before the first wave (a free swap) and back after it (for the fee), then drags on empty ground, which
// pans the view. "back-key-level-1.txt" opens a tower's build menu and the booster question and presses the back
// key over each, and once with nothing open. "win-level-1-back-key.txt" wins level 1 and leaves its win popup by the
// back key, which must reach the menu (the script expects the menu scene, else the game exits 3). The game's log
// tells which swaps were made and what they cost, and what the back key closed or opened.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tests/e2e/ScriptedRun.h"

namespace {

class BattleDragAndBack : public ScriptedRun {
protected:
    // The game's output lines after playing `script`, and its exit status in `status`.
    std::vector<std::string> PlayAndLog(const std::string& script, int& status) {
        std::string command = std::string(TARVEL_BIN_DIR) + "/tarvel --headless --frames 60000 --input " +
                              TARVEL_E2E_INPUTS + "/" + script + " --data " + data.string() + " 2>&1";
        std::vector<std::string> lines;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            status = -1;
            return lines;
        }
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), int(buf.size()), pipe)) lines.emplace_back(buf.data());
        int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return lines;
    }
    static std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& start) {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) out.push_back(l.substr(0, l.find_last_not_of("\r\n") + 1));
        return out;
    }
};

TEST_F(BattleDragAndBack, ATowerDraggedOntoAnotherSwapsFreeBeforeTheFirstWaveAndForTheFeeAfter) {
    int status = 0;
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    std::vector<std::string> log = PlayAndLog("drag-tower-level-1.txt", status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> swaps = Matching(log, "Tower swap: ");
    // The third drag starts on empty ground: it pans the view and swaps nothing.
    ASSERT_EQ(swaps.size(), 2u) << "each drag that starts on a tower and ends on a platform swaps";
    EXPECT_EQ(swaps[0], "Tower swap: 2 tower(s) moved for 0 gold");
    EXPECT_EQ(swaps[1], "Tower swap: 2 tower(s) moved for 20 gold");
}

TEST_F(BattleDragAndBack, TheBackKeyClosesTheBuildMenuFirstAndOpensTheSettingsOnlyWhenNothingIsOpen) {
    int status = 0;
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    std::vector<std::string> log = PlayAndLog("back-key-level-1.txt", status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> closed = Matching(log, "Back key: the build menu closed");
    std::vector<std::string> settings = Matching(log, "Pause menu: shown");
    EXPECT_EQ(closed.size(), 1u) << "the first press closes the menu the tap opened";
    EXPECT_EQ(settings.size(), 1u) << "only the press with nothing open opens the settings";
    size_t closedAt = 0, settingsAt = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (!closedAt && log[i].rfind("Back key: the build menu closed", 0) == 0) closedAt = i + 1;
        if (!settingsAt && log[i].rfind("Pause menu: shown", 0) == 0) settingsAt = i + 1;
    }
    EXPECT_LT(closedAt, settingsAt);
}

TEST_F(BattleDragAndBack, TheBackKeyOnTheWinPopupLeadsToTheMenuOnce) {
    int status = 0;
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    std::vector<std::string> log = PlayAndLog("win-level-1-back-key.txt", status);
    EXPECT_EQ(status, 0) << "the menu scene followed the back key";
    EXPECT_EQ(Matching(log, "Back key: the win popup leads to the menu").size(), 1u);
    EXPECT_TRUE(Matching(log, "Pause menu: shown").empty()) << "the back key opened nothing else";
}

}  // namespace
