// Map, level, wave, event and tip tables: lookups, the order of waves, their timing and the registry's wave files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nrbf/Nrbf.h"
#include "game/data/GameEventsTable.h"
#include "game/data/GameTipTable.h"
#include "game/data/MapTable.h"
#include "game/data/MapTableGauntlet.h"
#include "game/data/SpawnerTable.h"
#include "game/data/Tables.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// The defaults give one creep at once with no wait, so each case names only the values it is
// about.
WaveRecord Row(int32_t waveIdx, std::string creep = "LinhCoBan", float delay = 0, int32_t count = 1,
               float spacing = 0, float timeToNextWave = 0) {
    WaveRecord r;
    r.WaveIdx = waveIdx;
    r.CreepPrefabId = std::move(creep);
    r.Delay = delay;
    r.Count = count;
    r.Spacing = spacing;
    r.TimeToNextWave = timeToNextWave;
    return r;
}

TEST(SpawnerTable, WavesFollowTheFirstAppearanceOfTheirIndex) {
    SpawnerTable t;
    // Wave 2 has two rows with wave 0 between them: a wave's rows need not be adjacent, and the
    // waves are not sorted by number.
    t.items = {Row(2, "A", 0, 3), Row(0, "B", 0, 4), Row(2, "C", 0, 5), Row(1, "D", 0, 6)};
    EXPECT_EQ(t.GetWaveIdx(), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(t.GetTotalWave(), 3);
    auto wave = t.GetWave(2);
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_EQ(wave[0].CreepPrefabId, "A");
    EXPECT_EQ(wave[1].CreepPrefabId, "C");
    EXPECT_TRUE(t.GetWave(7).empty());
    // Counts add up creeps, not rows: 3 + 5 for wave 2, and 3 + 4 + 5 + 6 for the whole table.
    EXPECT_EQ(t.GetWaveCount(2), 8);
    EXPECT_EQ(t.GetWaveCount(7), 0);
    EXPECT_EQ(t.GetTotalCount(), 18);
    EXPECT_EQ(SpawnerTable{}.GetTotalWave(), 0);
}

TEST(SpawnerTable, TheLastRowOfAWaveDecidesItsWaitWithAFloorOfFour) {
    struct Case { std::vector<float> times; float wait; };
    // The last row in table order counts, not the longest wait: 10 then 3 gives 3, which the floor
    // raises to 4. Not-a-number must end at 4 too, so the order of operands matters in such a
    // floor: std::max(4.0f, x) returns 4 for it, while std::max(x, 4.0f) returns the not-a-number.
    for (auto& [times, wait] : std::vector<Case>{{{10, 3}, 4}, {{3, 10}, 10}, {{2}, 4}, {{4}, 4}, {{6.5f}, 6.5f},
                                                 {{-1}, 4}, {{10, std::nanf("")}, 4}}) {
        SpawnerTable t;
        t.items.push_back(Row(9, "Other", 0, 1, 0, 50));  // another wave's rows do not count
        for (float time : times) t.items.push_back(Row(3, "X", 0, 1, 0, time));
        EXPECT_FLOAT_EQ(t.GetTimeToNextWave(3), wait) << "last " << times.back();
    }
}

// A row's last spawn falls at Delay + Spacing x (Count - 1), and the wave takes the largest of
// these. In the second case A ends at 0 + 1 x 2 = 2 and B at 5 + 9 x 0 = 5. The third gives 1 + 2
// x -1 = -1, so the search for the largest must not start from zero.
TEST(SpawnerTable, WaveTimeIsTheLastSpawnOfTheLongestSubWave) {
    struct Case { std::vector<WaveRecord> rows; float duration; };
    for (auto& [rows, duration] : std::vector<Case>{
             {{Row(0, "A", 2, 5, 0.5f)}, 4},                              // 2 + 0.5 x 4
             {{Row(0, "A", 0, 3, 1), Row(0, "B", 5, 1, 9)}, 5},           // the later sub-wave ends last
             {{Row(0, "A", 1, 0, 2)}, -1},                                // no creep: count - 1 is -1
         }) {
        SpawnerTable t;
        t.items = rows;
        EXPECT_FLOAT_EQ(t.GetWaveDuration(0), duration);
    }
}

// The argument is a place in the order of first appearance, not a WaveIdx as in GetWave. Place 0
// is wave 5, whose rows end at 1 and 2; place 1 is wave 7, ending at 3 + 1 x 1 = 4; GetDuration
// adds 2 and 4.
TEST(SpawnerTable, WaveDurationIsByPositionAndIsBuiltOnce) {
    SpawnerTable t;
    t.items = {Row(5, "A", 1, 1), Row(7, "B", 3, 2, 1), Row(5, "C", 2, 1)};
    EXPECT_FLOAT_EQ(t.GetWaveDuration(1), 4);  // wave 7
    EXPECT_FLOAT_EQ(t.GetWaveDuration(0), 2);
    EXPECT_FLOAT_EQ(t.GetDuration(), 6);
    t.items.push_back(Row(8, "D", 30, 1));  // not seen: the durations are kept
    EXPECT_EQ(t.waveTime().size(), 2u);
    EXPECT_FLOAT_EQ(t.GetDuration(), 6);

    engine::LogCapture log;
    // Place 2 would be wave 8, but its row came after the durations were built, so it is out of
    // range just as -1 is: each call gives 0 and logs one line. Rows therefore have to be complete
    // before the first duration is asked for.
    EXPECT_FLOAT_EQ(t.GetWaveDuration(2), 0);
    EXPECT_FLOAT_EQ(t.GetWaveDuration(-1), 0);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

// A resource root for the registry with chosen tables under "Binary/Tables/".
class RegistryRoot : public TestTableRoot {
protected:
    RegistryRoot() : TestTableRoot("tarvel-maplevel") {}

    template <class T>
    void Put(const std::string& name, const T& table) {
        auto path = root / "Binary/Tables" / name;
        fs::create_directories(path.parent_path());
        auto bytes = engine::nrbf::WriteObject(table);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the test asks for it. Binary mode keeps bytes that look like line ends from being
        // translated.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
};

TEST_F(RegistryRoot, BossWavesAreThoseWithABossRowAndUnknownCreepsAreNoBoss) {
    CreepTable creeps;
    for (auto [name, boss] : std::vector<std::pair<const char*, bool>>{{"Tank", false}, {"BossTank", true}}) {
        CreepRecord r;
        r.DisplayName = name;
        r.isBoss = boss;
        creeps.items.push_back(r);
    }
    Put("Creep", creeps);
    SpawnerTable t;
    // Wave 4 opens with an ordinary creep and counts as a boss wave only through its later row;
    // wave 1 has two boss rows but is listed once. Names match by exact case, so "bosstank" is as
    // unknown as "Nobody": both are logged, and waves 2 and 3 stay out.
    t.items = {Row(4, "Tank"), Row(1, "BossTank"), Row(3, "Nobody"), Row(2, "bosstank"), Row(4, "BossTank"),
               Row(1, "BossTank")};
    engine::LogCapture log;
    EXPECT_EQ(t.GetBossIdx(), (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(log.Contains("Nobody"));
    EXPECT_TRUE(log.Contains("bosstank"));
}

TEST_F(RegistryRoot, WaveFilesLoadFreshAtEachRequestAndAMissingOneIsEmpty) {
    SpawnerTable waves;
    waves.items = {Row(0, "Tank", 1, 2), Row(1, "Speeder")};
    // The file name holds the id padded to four digits, so id 7 is read from level_0007; gauntlet
    // waves have a folder of their own.
    Put("Levels/level_0007", waves);
    Put("LevelsGauntlet/level_0003", waves);

    SpawnerTable first = MapTable::GetSpawnerTable(7);
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(first.items[0].CreepPrefabId, "Tank");
    // Emptying the returned table must not reach the next request, which still finds two rows.
    first.items.clear();
    EXPECT_EQ(MapTable::GetSpawnerTable(7).items.size(), 2u);

    LevelRecordGauntlet level;
    level.Id = 3;
    EXPECT_EQ(MapTableGauntlet::GetSpawnerTable(3).items.size(), 2u);
    EXPECT_EQ(MapTableGauntlet::GetSpawnerTable(level).items.size(), 2u);

    engine::LogCapture log;
    // A missing file does not stop the caller: it gets an empty table, and the path goes to the
    // log.
    EXPECT_TRUE(MapTable::GetSpawnerTable(8).items.empty());
    EXPECT_TRUE(log.Contains("Binary/Tables/Levels/level_0008"));
}

LevelRecord Level(int32_t id, int32_t mapId, int32_t levelId) { return LevelRecord(id, mapId, levelId, "Map"); }

TEST(MapTable, LevelLookupsAnswerTheFirstMatchingRow) {
    MapTable t;
    // Id 10 occurs twice, and so does the pair of map 1 and level 0, which makes the rule of the
    // first match visible.
    t.items = {Level(10, 1, 0), Level(11, 0, 1), Level(12, 1, 1), Level(13, 1, 0), Level(10, 2, 5)};
    struct ById { int32_t id; int32_t mapId; };  // mapId -1: none
    for (auto [id, mapId] : std::vector<ById>{{10, 1}, {12, 1}, {14, -1}}) {
        const LevelRecord* row = t.GetLevel(id);
        EXPECT_EQ(row ? row->MapId : -1, mapId) << id;
    }
    struct ByMap { int32_t mapId, levelId, id; };  // id -1: none
    for (auto [mapId, levelId, id] : std::vector<ByMap>{{1, 0, 10}, {1, 1, 12}, {0, 1, 11}, {0, 0, -1}, {2, 5, 10}}) {
        const LevelRecord* row = t.GetLevel(mapId, levelId);
        EXPECT_EQ(row ? row->Id : -1, id) << mapId << "/" << levelId;
    }
    // The list holds each row's Id, not its LevelId, in table order.
    EXPECT_EQ(t.GetAllLevelIdInMap(1), (std::vector<int32_t>{10, 12, 13}));
    EXPECT_TRUE(t.GetAllLevelIdInMap(3).empty());
}

// The setup in force is the last one whose FromLevel is not above the level: 12 falls under the
// one from 10, 35 under the one from 20, and 0 lies below them all, which means no boss. Setup is
// a type local to this test, so IsBossLevel must keep accepting row types other than the tables'
// own.
TEST(MapTable, BossLevelFollowsTheLastSetupNotAboveTheLevel) {
    struct Setup { int32_t FromLevel; bool IsBossLevel; };
    std::vector<Setup> setups{{1, false}, {10, true}, {20, false}};
    struct Case { int32_t level; bool boss; };
    for (auto [level, boss] : std::vector<Case>{{12, true}, {10, true}, {9, false}, {20, false}, {35, false},
                                                {0, false}, {-3, false}})
        EXPECT_EQ(MapTable::IsBossLevel(level, setups), boss) << level;
    EXPECT_FALSE(MapTable::IsBossLevel(5, std::vector<Setup>{}));
}

TEST(LevelRecord, CloneCopiesEveryFieldButTheMapIcon) {
    // A field that Clone dropped would show only if its value here differs from the default, so a
    // new field needs a value of its own in this sample.
    LevelRecord sample(4, 1, 34, "Map_1_0");
    sample.MapIcon = "map_icon_1";
    sample.BgMusic = "battle_map_1";
    sample.ResourceStart = QuorValue("250;0");
    sample.TowersSet = QuorValue("Mg;Ice");
    sample.TowersPrebuilt = QuorValue("None;Ice");
    sample.requiredIce = ItemID::Ice_2;
    sample.requiredThunderLevel = 7;
    LevelRecord copy = sample.Clone();
    EXPECT_EQ(copy.MapIcon, "");
    // With the icon put back, equal bytes mean that the other stored fields were copied.
    copy.MapIcon = sample.MapIcon;
    EXPECT_EQ(engine::nrbf::WriteObject(copy), engine::nrbf::WriteObject(sample));
}

LevelRecordGauntlet Gauntlet(int32_t id, bool enable) {
    LevelRecordGauntlet r;
    r.Id = id;
    r.Enable = enable;
    return r;
}

TEST(MapTableGauntlet, RandomAvailableDrawsOnlyEnabledRows) {
    MapTableGauntlet t;
    t.items = {Gauntlet(0, false), Gauntlet(1, true), Gauntlet(2, false), Gauntlet(3, true)};
    // The fixed seed repeats the same draws on each run, and 200 of them are plenty for both
    // enabled rows to turn up.
    engine::Random::InitState(7);
    std::set<int32_t> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(t.GetRandomAvailable()->Id);
    EXPECT_EQ(drawn, (std::set<int32_t>{1, 3}));

    MapTableGauntlet none;
    none.items = {Gauntlet(0, false)};
    // Null answers both a table with no enabled row and an empty one, so callers have to check
    // before they use the row.
    EXPECT_EQ(none.GetRandomAvailable(), nullptr);
    EXPECT_EQ(MapTableGauntlet{}.GetRandomAvailable(), nullptr);
}

TEST(MapTableGauntlet, GetAndGetLevelAreOneLookupById) {
    MapTableGauntlet t;
    t.items = {Gauntlet(2, false), Gauntlet(5, true), Gauntlet(2, true)};
    for (int32_t id : {2, 5, 9}) {
        // Pointers are compared, so both calls must answer the very same row, or both null for 9.
        EXPECT_EQ(t.Get(id), t.GetLevel(id));
        if (id != 9) { EXPECT_EQ(t.Get(id)->Id, id); }
    }
    EXPECT_FALSE(t.Get(2)->Enable);  // the first row
    EXPECT_EQ(t.Get(9), nullptr);
}

TEST(GameEventsTable, GetFindsTheFirstRowOfTheMode) {
    GameEventsTable t;
    // Rows 1 and 3 share a mode and the lookup answers 1; a mode without a row gives null.
    for (auto [id, mode] : std::vector<std::pair<int32_t, GameMode>>{
             {1, GameMode::Event_Tech_Farm}, {2, GameMode::Event_Tower_Trainee}, {3, GameMode::Event_Tech_Farm}}) {
        GameEventRecord r;
        r.Id = id;
        r.GameModeMechanic = mode;
        t.items.push_back(r);
    }
    struct Case { GameMode mode; int32_t id; };  // -1: none
    for (auto [mode, id] : std::vector<Case>{{GameMode::Event_Tech_Farm, 1}, {GameMode::Event_Tower_Trainee, 2},
                                             {GameMode::DailyQuest, -1}, {GameMode::Campaign, -1}}) {
        const GameEventRecord* row = t.Get(mode);
        EXPECT_EQ(row ? row->Id : -1, id) << int32_t(mode);
    }
}

TEST(GameTipTable, EnabledTipsInTableOrderAndLookupById) {
    GameTipTable t;
    for (auto [id, enable, msg] : std::vector<std::tuple<GameTipEnum, bool, const char*>>{
             {GameTipEnum::CreepKiSu, true, "a"}, {GameTipEnum::TapAttack, false, "b"},
             {GameTipEnum::DragDropTower, true, "c"}, {GameTipEnum::TapAttack, true, "d"}}) {
        GameTipRecord r;
        r.Id = id;
        r.Enable = enable;
        r.Message = msg;
        t.items.push_back(r);
    }
    std::string enabled;
    for (auto& tip : t.Get()) enabled += tip.Message;
    // Get without an argument leaves out the disabled "b", but Get with an id does not skip it,
    // even though the enabled "d" has the same id. A caller that wants only enabled tips by id has
    // to look at Enable itself.
    EXPECT_EQ(enabled, "acd");
    ASSERT_NE(t.Get(GameTipEnum::TapAttack), nullptr);
    EXPECT_EQ(t.Get(GameTipEnum::TapAttack)->Message, "b");  // the first row, enabled or not
    EXPECT_EQ(t.Get(GameTipEnum::CreepXacTrang), nullptr);
}

}  // namespace
}  // namespace Tarvel
