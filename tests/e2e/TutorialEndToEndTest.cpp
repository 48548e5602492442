// Plays the tutorial with the game itself, headless and on the frame clock, from an empty data folder, by taps at
// screen points: "new-player.txt" plays it whole, from the splash through the battle of level 1 to the towers
// panel of the menu; the same run killed at the flush after its battle's part was saved resumes, on the next start,
// at the menu's part ("new-player-resumed.txt"); "skip-tutorial.txt" skips it in its battle. "Tutorial.quor" and
// the other saves tell what was played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int BuildTower = 1, UpgradeTower = 3;
constexpr int MachineGun1 = 0, Chip = 9007;

class TutorialEndToEnd : public ScriptedRun {
protected:
    // The saved tutorial progress: the skip flag and the finished tutorial types in order.
    std::pair<bool, std::vector<int>> Progress() {
        const nlohmann::json t = SavedRecord(data, "Tutorial.quor");
        std::vector<int> finished;
        for (auto& v : t["FinishedTutorialIdx"]["$items"]) finished.push_back(v.get<int>());
        return {t.value("Skipped", false), finished};
    }
    nlohmann::json Level(int level) {
        const nlohmann::json levels = SavedRecord(data, "LevelDataPath");
        for (auto& l : levels["levelDatas"]["$items"])
            if (l["level"] == level) return l;
        return nullptr;
    }
    int TowerLevel(int id) {
        const nlohmann::json groups = SavedRecord(data, "TowerDataPath");
        for (auto& g : groups["$items"])
            for (auto& t : g["towers"]["$items"])
                if (t["id"] == id) return t["_level"].get<int>();
        return -1;
    }
    // "new-player.txt" with the flush-counting library preloaded: killAt > 0 ends it at that flush, log names a
    // file that gets one line per flush (its number and the flushed path).
    int PlayCounted(int killAt, const fs::path& log = {}) {
        std::string env = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:verify_asan_link_order=0\" LD_PRELOAD=" +
                          std::string(TARVEL_KILL_AT_FSYNC_LIB) + " TARVEL_KILL_AT_FSYNC=" + std::to_string(killAt);
        if (!log.empty()) env += " TARVEL_FSYNC_LOG=" + log.string();
        std::string command = env + " " + TARVEL_BIN_DIR + "/tarvel --headless --frames 60000 --input " +
                              TARVEL_E2E_INPUTS + "/new-player.txt --data " + data.string() + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

TEST_F(TutorialEndToEnd, ANewPlayerPlaysTheTutorialFromTheSplashThroughTheFirstBattleToTheMenu) {
    ASSERT_EQ(Play("new-player.txt"), 0);  // its "expect scene" steps held: the battle, then the menu
    auto [skipped, finished] = Progress();
    EXPECT_FALSE(skipped);
    EXPECT_EQ(finished, (std::vector<int>{BuildTower, UpgradeTower})) << "both parts, in the order played";
    nlohmann::json first = Level(0);
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["winCount"], 1) << "the tutorial's battle is level 1, won";
    EXPECT_GE(SavedItemCount(SavedRecord(data, "ItemDataPath"), Chip), 1) << "the tutorial's first-win rewards";
    EXPECT_GT(TowerLevel(MachineGun1), 1) << "the menu's part levelled the Machine Gun up";
}

TEST_F(TutorialEndToEnd, APlayerKilledAfterTheBattlesPartResumesAtTheMenusPartOnTheNextStart) {
    // The whole run once, counting its flushes: the second write of the progress is the battle's part finished.
    const fs::path log = data.string() + "-flushes.log";
    fs::remove(log);
    ASSERT_EQ(PlayCounted(0, log), 0);
    if (!fs::exists(log)) GTEST_SKIP() << "the kill library cannot be preloaded into the game in this build";
    int saved = 0, writes = 0;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("Tutorial.quor") != std::string::npos && ++writes == 2) saved = std::atoi(line.c_str());
    fs::remove(log);
    ASSERT_GT(saved, 0) << "the progress was written " << writes << " times";

    // A fresh player killed at the flush after the folder's own (the rename's) that follows that write.
    fs::remove_all(data);
    EXPECT_EQ(PlayCounted(saved + 2), 137) << "killed";
    auto [skipped, finished] = Progress();
    EXPECT_FALSE(skipped);
    ASSERT_EQ(finished, (std::vector<int>{BuildTower})) << "the battle's part is saved as finished";
    nlohmann::json first = Level(0);
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["winCount"], 1);

    // The next start goes on with the menu's part, not the battle again.
    ASSERT_EQ(Play("new-player-resumed.txt"), 0);  // "expect scene MenuScene" held: no battle came first
    std::tie(skipped, finished) = Progress();
    EXPECT_EQ(finished, (std::vector<int>{BuildTower, UpgradeTower}));
    EXPECT_EQ(Level(0)["winCount"], 1) << "the battle's part was not played again";
    EXPECT_GT(TowerLevel(MachineGun1), 1);
}

TEST_F(TutorialEndToEnd, ASkippedTutorialIsSavedWholeAndTheNextStartOpensTheMenu) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    auto [skipped, finished] = Progress();
    EXPECT_TRUE(skipped);
    EXPECT_EQ(finished, (std::vector<int>{0, BuildTower, 2, UpgradeTower})) << "every tutorial type";
    nlohmann::json first = Level(0);
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["winCount"], 0);
    EXPECT_EQ(first["failedCount"], 0) << "leaving the skipped battle records no loss";
    ASSERT_EQ(Play("menu-to-battle.txt"), 0) << "the second start opens the menu";
}
