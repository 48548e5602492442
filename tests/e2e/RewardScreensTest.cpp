// Plays the menu's reward screens with the game itself, headless and on the frame clock, from a data folder holding
// campaign progress up to level 11 (the daily reward and the events are open): "claim-daily-reward.txt" claims the
// first day of the daily reward that opens by itself; "play-event-level.txt" plays the tech-farm event on a gauntlet
// level, keeping its drops, and returns to the menu; "start-daily-quest.txt" starts the junior daily quest. The saves tell what each
// claimed and spent, and that neither an event nor a quest touched the campaign's records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/DataFolder.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelDatas.h"
#include "game/tutorial/TutorialData.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/e2e/ScriptedRun.h"
#include "tests/game/WonCampaign.h"

namespace {

class RewardScreens : public ScriptedRun {
protected:
    static constexpr int Highest = 10;
    // Campaign progress as a player who has won the first ten levels: levels 1 to 11 open, level 11 playing.
    void WriteProgress() {
        std::filesystem::create_directories(data);
        engine::DataFolder::SetRoot(data);
        const Tarvel::LevelDatas levels = Tarvel::WonCampaignUpTo(Highest);
        ASSERT_TRUE(Tarvel::DataPersistent::SaveData(Tarvel::LevelDataManager::LevelDataPath, levels));
        // Such a player has played the tutorial through.
        Tarvel::TutorialData tutorial;
        tutorial.FinishedTutorialIdx = {Tarvel::TutorialType::BuildTower, Tarvel::TutorialType::UpgradeTower};
        ASSERT_TRUE(Tarvel::DataPersistent::SaveData(Tarvel::TutorialManager::tutorialSaveFile, tutorial));
    }
    nlohmann::json Record(const std::string& key) { return SavedRecord(data, key); }
    int Item(const nlohmann::json& items, int id) {
        for (auto& pair : items["datas"]["$pairs"])
            if (pair[0] == id) return pair[1].get<int>();
        return 0;
    }
};

}  // namespace

TEST_F(RewardScreens, TheDailyRewardThatOpensAtTheMenuIsClaimedAndSaved) {
    WriteProgress();
    ASSERT_EQ(Play("claim-daily-reward.txt"), 0);
    nlohmann::json daily = Record("DailyRewardPersistentDataPath");
    EXPECT_EQ(daily["Day"], 1) << "the first day claimed";
    EXPECT_EQ(daily["ClaimFirstReward"], true);
    nlohmann::json items = Record("ItemDataPath");
    EXPECT_GE(Item(items, 9000), 1000 + 2000) << "the starting coins and the first day's";
}

TEST_F(RewardScreens, AnEventLevelIsPlayedAndItsDropsKeptWithoutTouchingTheCampaign) {
    WriteProgress();
    const nlohmann::json before = Record("LevelDataPath");
    ASSERT_EQ(Play("play-event-level.txt"), 0);
    nlohmann::json items = Record("ItemDataPath");
    EXPECT_EQ(Item(items, 9010), 1) << "one tech-farm attempt used";
    EXPECT_EQ(Item(items, 9006), 100 - 5) << "its play tickets spent";
    EXPECT_GT(Item(items, 9000), 1000) << "the starting coins and the coins the kills dropped";
    nlohmann::json after = Record("LevelDataPath");
    EXPECT_EQ(after["_playingLevel"], before["_playingLevel"]);
    EXPECT_EQ(after["_highestLevel"], before["_highestLevel"]);
    EXPECT_EQ(after["levelDatas"], before["levelDatas"]) << "no campaign record changed";
}

// A gauntlet run reached by taps: its first level-up offers three perks, the one taken is the run's, and the run's
// play is paid like any event's.
TEST_F(RewardScreens, AGauntletLevelUpOffersPerksAndTheOneTakenIsTheRuns) {
    WriteProgress();
    ASSERT_EQ(PlayAndLog("gauntlet-perk-choice.txt", ""), 0) << output;
    const size_t chosen = output.find("Gauntlet perk chosen: ");
    ASSERT_NE(chosen, std::string::npos) << "a perk was taken at the first level-up";
    EXPECT_NE(output.find(" at level ", chosen), std::string::npos);
    nlohmann::json items = Record("ItemDataPath");
    EXPECT_EQ(Item(items, 9010), 1) << "one tech-farm attempt used";
    EXPECT_EQ(Item(items, 9006), 100 - 5) << "its play tickets spent";
}

TEST_F(RewardScreens, ADailyQuestStartsForItsPriceAndAnAttemptWithoutTouchingTheCampaign) {
    WriteProgress();
    const nlohmann::json before = Record("LevelDataPath");
    ASSERT_EQ(Play("start-daily-quest.txt"), 0);
    nlohmann::json items = Record("ItemDataPath");
    EXPECT_EQ(Item(items, 9006), 100 - 5) << "its play tickets spent";
    EXPECT_EQ(Item(items, 9011), 3 - 1) << "one junior attempt used";
    EXPECT_EQ(Item(items, 9014), 0) << "the junior card waits for its renewal";
    nlohmann::json after = Record("LevelDataPath");
    EXPECT_EQ(after["_playingLevel"], before["_playingLevel"]);
    EXPECT_EQ(after["levelDatas"], before["levelDatas"]) << "no campaign record changed";
    EXPECT_EQ(after["quests"]["$pairs"].size(), 3u) << "the three quests are kept, the started one drawn anew";
}
