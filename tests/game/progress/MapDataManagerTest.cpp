/*
 * Checks the record of opened maps and the values derived from the level progress: the stars of a
 * map and the map being played. Opening a map adds a record, reports a mission and saves. Stars
 * are not stored with the map; they are summed from the level records at each call, so the tests
 * change levels through the level manager and then ask the map manager. Both come wired together
 * from the fixture's Start, which a test calls before touching either.
 */
#include "game/progress/MapDataManager.h"

#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/LevelDataManager.h"
#include "tests/game/progress/LevelsAndMapsFixture.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// Records the missions the map progress reports.
class MapDataManagerTest : public LevelsAndMapsFixture {
protected:
    MapDataManagerTest() : LevelsAndMapsFixture("tarvel-maps") {}

    // Attached before the managers load, so a report sent during loading would be counted as well.
    void Listen() override {
        maps->OnAchieve.Subscribe([this](MissionID id, int32_t n) {
            reports.push_back(std::to_string(int(id)) + " " + std::to_string(n));
        });
    }
    std::optional<MapDatas> Stored() { return DataPersistent::ReadDataExist<MapDatas>(MapDataManager::MapDataPath); }

    std::vector<std::string> reports;
};

TEST_F(MapDataManagerTest, FirstStartWritesAFreshRecordAndASecondStartReadsItBackUnchanged) {
    Start();
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->_highestMap, 0);
    ASSERT_EQ(stored->mapDatas.size(), 1u);
    EXPECT_EQ(stored->mapDatas[0].map, 0);
    EXPECT_EQ(stored->mapDatas[0].claimedRewardStar, 0);
    std::string bytes = Bytes(root / "MapDataPath");

    engine::Engine::Reset();
    Start();
    EXPECT_EQ(maps->highestMap(), 0);
    ASSERT_NE(maps->GetMapData(0), nullptr);
    // After the reset, the instance must be the manager of the second start and not the one that
    // is gone.
    EXPECT_EQ(MapDataManager::Instance(), maps);
    EXPECT_EQ(Bytes(root / "MapDataPath"), bytes);
}

TEST_F(MapDataManagerTest, ADamagedFileIsKeptAsideAndAFreshRecordWritten) {
    std::ofstream(root / "MapDataPath") << "garbage";
    Start();
    bool aside = false;
    for (auto& e : fs::directory_iterator(root)) aside |= e.path().filename().string().starts_with("MapDataPath.damaged-");
    EXPECT_TRUE(aside);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->mapDatas.size(), 1u);
}

TEST_F(MapDataManagerTest, OpeningAMapAddsItsRecordOnceReportsOnceAndSaves) {
    struct Case { int32_t map; int32_t highestRead; int32_t highestStored; size_t records; size_t reports; };
    // The rows build on each other. Map 3, one past the last, is stored as highest but read as 2.
    // Map 4 still gets a record and a report, while the highest stays. Maps that have a record,
    // and -1, add neither.
    std::vector<Case> cases = {
        {0, 0, 0, 1, 0},  // has a record
        {1, 1, 1, 2, 1},
        {1, 1, 1, 2, 1},  // again: nothing
        {3, 2, 3, 3, 2},  // one past the last map: stored, read as the last
        {4, 2, 3, 4, 3},  // beyond that: a record, the highest map unchanged
        {-1, 2, 3, 4, 3}, // not a map
    };
    Start();
    for (auto& c : cases) {
        maps->NewMapData(c.map);
        EXPECT_EQ(maps->highestMap(), c.highestRead) << c.map;
        EXPECT_EQ(maps->mapDatas._highestMap, c.highestStored) << c.map;
        EXPECT_EQ(maps->mapDatas.mapDatas.size(), c.records) << c.map;
        EXPECT_EQ(reports.size(), c.reports) << c.map;
        EXPECT_EQ(Stored()->mapDatas.size(), c.records) << c.map;
    }
    for (auto& r : reports) EXPECT_EQ(r, "12 1");
}

TEST_F(MapDataManagerTest, AMapsStarsSumItsLevelsAndPickUpLevelsUnlockedLater) {
    Start();
    // The ids come from the map table, so all 30 are there although one level has a record so far.
    EXPECT_EQ(maps->levelIDs(*maps->GetMapData(0)).size(), 30u);
    levels->UpdateLevelData(0, 3, true);
    EXPECT_EQ(maps->achievedStar(*maps->GetMapData(0)), 3);

    // Many unlocks move the level records in memory; the map reads them afresh.
    for (int32_t level = 1; level <= 35; ++level) {
        // Passing level 30 also opens map 1, which is read below.
        ASSERT_TRUE(levels->NewLevelData(level));
        levels->UpdateLevelData(level, 2, true);
    }
    // Fetched after the loop, because the unlocks add a map record, and growing the list can move
    // the older ones.
    MapData& first = *maps->GetMapData(0);
    EXPECT_EQ(maps->levelDatas(first).size(), 30u);
    // Level 0 has 3 stars and levels 1 to 29 have 2 each, 61 in all. Map 1 has records for levels
    // 30 to 35, so 6 * 2 = 12.
    EXPECT_EQ(maps->achievedStar(first), 3 + 29 * 2);
    MapData& second = *maps->GetMapData(1);
    EXPECT_EQ(maps->levelDatas(second).size(), 6u);
    EXPECT_EQ(maps->achievedStar(second), 12);
}

TEST_F(MapDataManagerTest, StoredStarsOutsideZeroToThreeCountAsTheNearestEnd) {
    Start();
    ASSERT_TRUE(levels->NewLevelData(1));
    // Set directly on the record, since UpdateLevelData would limit the stars itself. Each level
    // is limited before it is added: 3 + 3 = 6, and with the smallest int 3 + 0 = 3. Adding the
    // raw values would overflow.
    levels->GetLevelData(0)->star = std::numeric_limits<int32_t>::max();  // as a record file may hold them
    levels->GetLevelData(1)->star = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(maps->achievedStar(*maps->GetMapData(0)), 6);
    levels->GetLevelData(1)->star = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(maps->achievedStar(*maps->GetMapData(0)), 3);
}

TEST_F(MapDataManagerTest, PlayingMapIsTheMapOfThePlayingLevel) {
    struct Case { int32_t playing; int32_t map; };
    // The rows sit on the edges: 29 is the last level of map 0, 30 the first of map 1, and 89 the
    // last of map 2.
    std::vector<Case> cases = {{0, 0}, {29, 0}, {30, 1}, {89, 2}};
    Start();
    for (auto& c : cases) {
        levels->playingLevel(c.playing);
        EXPECT_EQ(maps->playingMap(), c.map) << c.playing;
    }
}

}  // namespace
}  // namespace Tarvel
