// Plays level 1 headless with towers dragged by a player's hand: "drag-tower-level-1.txt" drags the level's own
// tower onto another platform's before the first wave (a free swap) and back after it (for the fee), then drags
// on empty ground, which pans the view. The game's log tells which swaps were made and what they cost.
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
    std::vector<std::string> log = PlayAndLog("drag-tower-level-1.txt", status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> swaps = Matching(log, "Tower swap: ");
    // The third drag starts on empty ground: it pans the view and swaps nothing.
    ASSERT_EQ(swaps.size(), 2u) << "each drag that starts on a tower and ends on a platform swaps";
    EXPECT_EQ(swaps[0], "Tower swap: 2 tower(s) moved for 0 gold");
    EXPECT_EQ(swaps[1], "Tower swap: 2 tower(s) moved for 20 gold");
}

}  // namespace
