/*
 * Checks the record of campaign levels: which are unlocked, which is being played, and the stars,
 * wins and losses of each. Unlocking a level may also open a map in the map progress and ask for
 * schedule refills, so the fixture wires both managers together on one object. The test's
 * listeners write all of these effects into one list of events, which shows their order. Results
 * are compared with the manager in memory and with the file read afresh, because most changes are
 * expected to save themselves.
 */
#include "game/progress/LevelDataManager.h"

#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/MapDataManager.h"
#include "tests/game/progress/LevelsAndMapsFixture.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// Records what the level progress announced, in order.
class LevelDataManagerTest : public LevelsAndMapsFixture {
protected:
    LevelDataManagerTest() : LevelsAndMapsFixture("tarvel-levels") {}

    // Start calls this after wiring the managers and before loading them, so anything announced
    // during a load is recorded too. The clock function is replaced by one that just notes the
    // schedule id and whether a save was asked for.
    void Listen() override {
        levels->doTaskClock = [this](ScheduleID id, bool save) {
            events.push_back("clock " + std::to_string(int(id)) + (save ? " save" : ""));
        };
        levels->OnChangeHighestLevel.Subscribe([this] { events.push_back("highest"); });
        levels->OnChangePlayingLevel.Subscribe([this] { events.push_back("playing"); });
        maps->OnAchieve.Subscribe([this](MissionID id, int32_t n) {
            events.push_back("achieve " + std::to_string(int(id)) + " " + std::to_string(n));
        });
    }
    // Every level up to `highest` unlocked, playing the last.
    static LevelDatas Reached(int32_t highest) {
        // The fresh record already holds level 0, so the loop starts at 1; Reached(29) ends with
        // 30 records.
        LevelDatas datas = LevelDataManager::NewLevelDatas();
        for (int32_t l = 1; l <= highest; ++l) {
            LevelData data;
            data.level = l;
            datas.levelDatas.push_back(data);
        }
        datas._highestLevel = highest;
        // The highest level may stand one past the last, but the playing level may not.
        datas._playingLevel = std::min(highest, LevelDataManager::MaxLevel);
        return datas;
    }
    std::optional<LevelDatas> Stored() { return DataPersistent::ReadDataExist<LevelDatas>(LevelDataManager::LevelDataPath); }

    std::vector<std::string> events;
};

TEST_F(LevelDataManagerTest, FirstStartWritesAFreshRecordAndASecondStartReadsItBackUnchanged) {
    Start();
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->_highestLevel, 0);
    EXPECT_EQ(stored->_playingLevel, 0);
    ASSERT_EQ(stored->levelDatas.size(), 1u);
    EXPECT_EQ(stored->levelDatas[0].level, 0);
    std::string bytes = Bytes(root / "LevelDataPath");

    // The engine is reset but the folder is kept, so the second start finds the file of the first.
    // Equal bytes show that reading it back changed nothing in it.
    engine::Engine::Reset();
    Start();
    EXPECT_EQ(levels->GetLevelData(0)->level, 0);
    EXPECT_EQ(levels->highestLevel(), 0);
    EXPECT_EQ(Bytes(root / "LevelDataPath"), bytes);
}

TEST_F(LevelDataManagerTest, ADamagedFileIsKeptAsideAndAFreshRecordWritten) {
    std::ofstream(root / "LevelDataPath") << "garbage";
    Start();
    bool aside = false;
    // The name of the copy ends in a part the test does not know, so it is searched for by its
    // beginning.
    for (auto& e : fs::directory_iterator(root)) aside |= e.path().filename().string().starts_with("LevelDataPath.damaged-");
    EXPECT_TRUE(aside);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->levelDatas.size(), 1u);
}

TEST_F(LevelDataManagerTest, StoredLevelsOutsideTheCampaignAreTakenAsItsNearestEndWithALogLine) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    struct Case { int32_t highest, playing, highestAfter, playingAfter; };
    // The highest level may be one past the last, so the largest int becomes 90 while the playing
    // level becomes 89. Values below the campaign become 0, and 12 with 11 is inside and stays.
    for (auto c : std::vector<Case>{{most, most, LevelDataManager::MaxLevel + 1, LevelDataManager::MaxLevel},
                                    {least, -1, 0, 0},
                                    {12, 11, 12, 11}}) {
        SCOPED_TRACE(c.highest);
        engine::Engine::Reset();
        LevelDatas stored = LevelDataManager::NewLevelDatas();
        stored._highestLevel = c.highest;
        stored._playingLevel = c.playing;
        // Written past the manager, as its own writes would not let such values through.
        ASSERT_TRUE(DataPersistent::SaveData("LevelDataPath", stored));
        engine::LogCapture log;
        Start();
        EXPECT_EQ(levels->highestLevel(), c.highestAfter);
        EXPECT_EQ(levels->playingLevel(), c.playingAfter);
        // A log line is expected just where the stored level had to be corrected.
        EXPECT_EQ(log.Contains("LevelDataManager: the stored"), c.highest != c.highestAfter);
    }
}

TEST_F(LevelDataManagerTest, UnlockingALevelRaisesHighestAndPlayingLevelOpensItsMapAndRefillsEventAttempts) {
    struct Case {
        int32_t reached;
        int32_t level;
        bool result;
        int32_t highest, playing, highestMap;
        std::vector<std::string> events;
    };
    // A map has 30 levels, so level 30 opens map 1, and so does 40 when reached straight from 5.
    // Level 1 lies in map 0, which is open already, and reports no map. The map is opened after
    // the highest level is announced and before the refills, and the last refill alone carries the
    // save.
    std::vector<Case> cases = {
        {0, 1, true, 1, 1, 0, {"highest", "clock 21", "clock 19", "clock 20 save"}},
        {29, 30, true, 30, 30, 1, {"highest", "achieve 12 1", "clock 21", "clock 19", "clock 20 save"}},
        // Past the last level: the record exists, the playing level stays, the next map opens, no refill.
        {89, 90, false, 90, 89, 2, {"highest", "achieve 12 1"}},
        {5, 3, false, 5, 5, 0, {}},  // has a record: refused
        {5, 40, true, 40, 40, 1, {"highest", "achieve 12 1", "clock 21", "clock 19", "clock 20 save"}},
    };
    for (auto& c : cases) {
        engine::Engine::Reset();
        events.clear();
        Start();
        // Replaces what Start read from the file with the progress this case begins from.
        levels->Load(Reached(c.reached));
        MapDatas mapsReached = MapDataManager::NewMapDatas();
        // The map records are built to match the levels: 89 / 30 = 2 gives maps 0 to 2, and 5 / 30
        // = 0 leaves map 0 alone. A map missing here would be opened by the unlock and add a
        // report.
        for (int32_t m = 1; m <= c.reached / 30 && m <= MapDataManager::MaxMap; ++m) {
            MapData map;
            map.map = m;
            mapsReached.mapDatas.push_back(map);
        }
        mapsReached._highestMap = std::min(c.reached / 30, MapDataManager::MaxMap);
        maps->Load(mapsReached);
        // Drops the lines logged while the case was set up, so the errors checked below belong to
        // the unlock.
        log.Clear();

        EXPECT_EQ(levels->NewLevelData(c.level), c.result) << c.level;
        // The events were last cleared before Start, so this also shows that starting and loading
        // announce nothing.
        EXPECT_EQ(events, c.events) << c.level;
        EXPECT_EQ(levels->highestLevel(), c.highest) << c.level;
        EXPECT_EQ(levels->playingLevel(), c.playing) << c.level;
        EXPECT_EQ(maps->highestMap(), c.highestMap) << c.level;
        EXPECT_NE(levels->GetLevelData(c.level), nullptr) << c.level;
        if (c.level == 90) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Dat Max Level"));
            // Reading the highest map gives 2, the last map, although 3 is stored.
            EXPECT_EQ(maps->mapDatas._highestMap, 3) << "stored one past the last map";
            EXPECT_NE(maps->GetMapData(3), nullptr);
        }
        if (c.level == 3) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LevelData 3 da ton tai"));
        }
        // Level 90 returns false and is saved all the same, so it is checked beside the successful
        // unlocks.
        if (c.result || c.level > LevelDataManager::MaxLevel) {
            EXPECT_EQ(Stored()->_highestLevel, c.highest) << "saved";
        }
    }
}

TEST_F(LevelDataManagerTest, UnlockingAnExistingLevelChangesNothing) {
    Start();
    std::string before = Bytes(root / "LevelDataPath");
    EXPECT_FALSE(levels->NewLevelData(0));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LevelData 0 da ton tai"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Bytes(root / "LevelDataPath"), before);
}

TEST_F(LevelDataManagerTest, UnlockingALowerLevelNeverLowersTheHighestLevel) {
    Start();
    levels->Load(Reached(0));
    ASSERT_TRUE(levels->NewLevelData(20));
    // The playing level follows the newest unlock down to 10, while the highest stays at 20.
    ASSERT_TRUE(levels->NewLevelData(10));
    EXPECT_EQ(levels->highestLevel(), 20);
    EXPECT_EQ(levels->playingLevel(), 10);
}

TEST_F(LevelDataManagerTest, ResultsKeepTheBestStarsAndCountWinsAndLosses) {
    struct Step {
        int32_t star;
        bool win;
        int32_t bestStar, failed, continueFailed, wins, firstWin;
    };
    // All steps run on the one record of level 0, so the numbers build up. A win sets the losing
    // streak back to 0 but leaves the total of losses alone. The first-win number is the total of
    // losses at the first win, 3 here, and later wins do not change it.
    std::vector<Step> steps = {
        {0, false, 0, 1, 1, 0, 0},
        {0, false, 0, 2, 2, 0, 0},
        {0, false, 0, 3, 3, 0, 0},
        {2, true, 2, 3, 0, 1, 3},   // first win after three losses
        {0, false, 2, 4, 1, 1, 3},  // a later loss counts again
        {1, true, 2, 4, 0, 2, 3},   // fewer stars than stored: kept, the win still counts
        {3, true, 3, 4, 0, 3, 3},
        {7, true, 3, 4, 0, 4, 3},   // out of range: taken as 3
    };
    Start();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        LevelData* data = levels->UpdateLevelData(0, s.star, s.win);
        ASSERT_NE(data, nullptr);
        // Read again after each step, which shows that every result is saved by the update itself.
        LevelData stored = Stored()->levelDatas.at(0);
        for (const LevelData& d : {*data, stored}) {
            EXPECT_EQ(d.star, s.bestStar) << "step " << i;
            EXPECT_EQ(d.failedCount, s.failed) << "step " << i;
            EXPECT_EQ(d.continueFailedCount, s.continueFailed) << "step " << i;
            EXPECT_EQ(d.winCount, s.wins) << "step " << i;
            EXPECT_EQ(d.firstWinCount, s.firstWin) << "step " << i;
        }
    }
}

TEST_F(LevelDataManagerTest, AResultForALevelWithoutARecordIsLoggedAndNotSaved) {
    struct Case { int32_t level; bool win; };
    Start();
    // A win on level 5, which is not unlocked, is refused. A loss is refused just for numbers
    // outside the campaign, such as 90 and -1; a loss on a valid level is covered by the next
    // test.
    for (auto [level, win] : std::vector<Case>{{5, true}, {90, false}, {-1, false}}) {
        engine::LogCapture caught;
        std::string before = Bytes(root / "LevelDataPath");
        EXPECT_EQ(levels->UpdateLevelData(level, 3, win), nullptr) << level;
        EXPECT_TRUE(caught.Has(engine::LogLevel::Error, "LevelData " + std::to_string(level) + " null")) << level;
        EXPECT_EQ(Bytes(root / "LevelDataPath"), before) << level;
    }
}

// A battle opened directly on a level not yet unlocked and lost: the level gets its record, the failure counts, and
// the highest level reached stays where it was.
TEST_F(LevelDataManagerTest, ALossOnALevelWithoutARecordMakesItsRecordAndUnlocksNothing) {
    Start();
    engine::LogCapture caught;
    LevelData* data = levels->UpdateLevelData(20, 0, false);
    ASSERT_NE(data, nullptr);
    // Creating the record is a normal path here, so nothing at warning level or above may be
    // logged.
    for (const engine::LogLine& line : caught.Lines())
        EXPECT_LT(int(line.level), int(engine::LogLevel::Warning)) << line.text;
    EXPECT_EQ(levels->highestLevel(), 0);
    // A copy, because Stored returns a temporary and a reference into it would dangle.
    const LevelDatas stored = *Stored();
    EXPECT_EQ(stored._highestLevel, 0);
    ASSERT_EQ(stored.levelDatas.size(), 2u);
    // Level 20 sits at index 1: a position in the list is not the number of the level.
    EXPECT_EQ(stored.levelDatas[1].level, 20);
    EXPECT_EQ(stored.levelDatas[1].failedCount, 1);
    EXPECT_EQ(stored.levelDatas[1].continueFailedCount, 1);
    EXPECT_EQ(stored.levelDatas[1].winCount, 0);
    EXPECT_EQ(levels->UpdateLevelData(20, 0, false)->failedCount, 2) << "the next loss counts on the same record";
}

TEST_F(LevelDataManagerTest, PlayingLevelWritesAreBoundedSavedAndAlwaysAnnounced) {
    struct Case { int32_t write; int32_t playing; };
    // The steps follow each other: 89 is the last level and accepted, then 90 and -1 are ignored
    // and leave 89, and 0 is accepted again. Each write is announced, also the ignored ones.
    std::vector<Case> cases = {{5, 5}, {89, 89}, {90, 89}, {-1, 89}, {0, 0}};
    Start();
    for (auto& c : cases) {
        events.clear();
        // With the file gone, finding a record afterwards proves that this very write saved it,
        // even when the level was ignored.
        fs::remove(root / "LevelDataPath");
        levels->playingLevel(c.write);
        EXPECT_EQ(levels->playingLevel(), c.playing) << c.write;
        EXPECT_EQ(events, std::vector<std::string>{"playing"}) << c.write;
        ASSERT_TRUE(Stored()) << c.write;
        EXPECT_EQ(Stored()->_playingLevel, c.playing) << c.write;
    }
}

TEST_F(LevelDataManagerTest, PlayContextIsKeptInMemoryOnly) {
    Start();
    // The four values differ from those of a new start, so the checks at the end would notice if
    // Save had kept any of them.
    levels->PlayingMode = GameMode::DailyQuest;
    levels->ControlMode = GameModeControl::Gauntlet_Defense;
    levels->questTowerUse[TowerGroupId::Ice] = ItemID::Ice_2;
    levels->questBossName = "Boss";
    levels->Save();
    engine::Engine::Reset();
    Start();
    EXPECT_EQ(levels->PlayingMode, GameMode::Campaign);
    EXPECT_EQ(levels->ControlMode, GameModeControl::Tower_Defense);
    EXPECT_TRUE(levels->questTowerUse.empty());
    EXPECT_TRUE(levels->questBossName.empty());
}

TEST_F(LevelDataManagerTest, CloudBackupOfLevelsAndMapsCallsBackFalseUntilItExists) {
    Start();
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };
    levels->BackupToSever(record);
    levels->RestoreFromServer(record);
    maps->BackupToSever(record);
    maps->RestoreFromServer(record);
    // No frame runs after the four calls, so each callback must have run by the time its method
    // returned.
    EXPECT_EQ(results, std::vector<bool>(4, false));
}

}  // namespace
}  // namespace Tarvel
