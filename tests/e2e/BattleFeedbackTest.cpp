// What a battle tells the player and the log, played headless on the frame clock from an empty data folder: a
// battle start logs no repair warning for the game's own towers; a tap on a platform that takes no tower says why;
// a level opened directly before it is unlocked and lost records its failure without an error and unlocks nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace {

class BattleFeedback : public ScriptedRun {
protected:
    // The root object of a saved record, read through the record dumper.
    nlohmann::json Record(const std::string& key) { return SavedRecord(data, key); }
};

TEST_F(BattleFeedback, ABattleStartLogsNoRepairOfTheTowersStatistics) {
    ASSERT_EQ(PlayAndLog("open-level-1.txt", "--level 0"), 0) << output;  // its "expect scene" held
    for (const char* repair : {"Unit hp is set as 0", "hit chance is set to equal or less than 0",
                               "cooldown is set to equal or less than 0"})
        EXPECT_EQ(output.find(repair), std::string::npos) << repair;
}

// The same tap on level 1's right platform, where its tower can be built, opens the build menu and says nothing.
TEST_F(BattleFeedback, ATapOnAPlatformThatTakesNoTowerSaysWhy) {
    struct Case { const char* level; bool told; };
    for (auto [level, told] : std::vector<Case>{{"2", true}, {"0", false}}) {
        ASSERT_EQ(PlayAndLog("tap-closed-platform-level-3.txt", std::string("--level ") + level), 0) << output;
        EXPECT_EQ(output.find("BuildMenu: No tower can be built here") != std::string::npos, told) << level;
        std::filesystem::remove_all(data);
    }
}

TEST_F(BattleFeedback, ALevelLostBeforeItIsUnlockedRecordsItsFailureAndUnlocksNothing) {
    ASSERT_EQ(PlayAndLog("lose-level-21-directly.txt", "--level 20"), 0) << output;
    EXPECT_EQ(output.find("LevelData 20 null"), std::string::npos);
    nlohmann::json levels = Record("LevelDataPath");
    EXPECT_EQ(levels["_highestLevel"], 0) << "a loss unlocks nothing";
    nlohmann::json lost;
    for (auto& l : levels["levelDatas"]["$items"])
        if (l["level"] == 20) lost = l;
    ASSERT_FALSE(lost.is_null()) << "the lost level has its record";
    EXPECT_EQ(lost["failedCount"], 1);
    EXPECT_EQ(lost["continueFailedCount"], 1);
    EXPECT_EQ(lost["winCount"], 0);
}

}  // namespace
