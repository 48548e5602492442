/*
 * Runs the campaign level generator against small tables with known hit points and checks the
 * spawner rows, boss rows, design report and load-time clamping. The fixture rebuilds the tables
 * and the manager before a test, which then assigns its own setups. GenerateLevel hands back the
 * rows and also writes the setup it drew into geSet, so the tests read both. The asset test
 * differs in that its manager comes from a JSON file instead of the one built in SetUp.
 */
#include "game/battle/LevelCampaignManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/game/battle/LevelGenFixture.h"

namespace Tarvel {
namespace {

using C = CreepName;

class LevelCampaignManagerTest : public LevelGenFixture {
protected:
    // The base goes first because it makes the resource root, seeds the random numbers and
    // installs the tables. The manager is created after the engine reset so that it belongs to the
    // state the test runs in.
    void SetUp() override {
        LevelGenFixture::SetUp();
        engine::Engine::Reset();
        manager = engine::GameObject::Create("LevelCampaignManager")->AddComponent<LevelCampaignManager>();
        // The position in the list is the wave index: wave 0 spawns at factor 1 and wave 1 at
        // factor 2, while resources and experience stay at factor 1 in both.
        manager->spawnCurves = {Flat(1), Flat(2)};
        manager->rscCurves = {Flat(1), Flat(1)};
        manager->expCurves = {Flat(1), Flat(1)};
    }
    void TearDown() override {
        engine::Engine::Reset();
        LevelGenFixture::TearDown();
    }

    // The group's maximum of 100 is far above the wave's limit of 3, so the limit sets the creep
    // count. Zero segments give one row per wave, which lets the tests count rows as waves plus
    // bosses.
    static LevelGenSetup Setup(int32_t from, int32_t waves, bool boss = false) {
        LevelGenSetup s;
        s.FromLevel = from;
        s.IsBossLevel = boss;
        for (int32_t w = 0; w < waves; ++w) s.waves.push_back(Wave(10, 3, 0, 1, {Zombie({C::LinhCoBan}, 1, 100, {0})}));
        return s;
    }
    static LevelRecord Level(int32_t levelId) { return LevelRecord(levelId, 0, levelId, "Map_0_0"); }

    LevelCampaignManager* manager = nullptr;
    // Walking paths are 0 and 1, and 2 is the lone flying path, so a flying creep's path is
    // certain even though paths are drawn at random.
    LevelPaths paths{{0, 1}, {2}};
};

TEST_F(LevelCampaignManagerTest, ALevelUsesTheLastSetupStartingAtOrBelowIt) {
    manager->LevelGenSetup = {Setup(1, 1), Setup(10, 2), Setup(20, 1, true)};
    struct Case { int32_t level; int32_t from; bool boss; };
    // FromLevel is inclusive and holds until the next setup begins: level 9 still uses the setup
    // from 1, level 10 uses the one from 10, and 35 stays on the last one, from 20.
    for (auto [level, from, boss] : std::vector<Case>{{1, 1, false}, {9, 1, false}, {10, 10, false}, {35, 20, true}}) {
        LevelGenSetup geSet;
        manager->GenerateLevel(Level(level), paths, geSet);
        EXPECT_EQ(geSet.FromLevel, from) << "level " << level;
        EXPECT_EQ(manager->IsBossLevel(level), boss) << "level " << level;
    }
    engine::LogCapture log;
    // It starts with three waves so that finding it empty afterwards proves the call overwrote it,
    // and did not merely leave it alone.
    LevelGenSetup geSet = Setup(5, 3);
    EXPECT_TRUE(manager->GenerateLevel(Level(0), paths, geSet).items.empty());
    EXPECT_TRUE(geSet.waves.empty()) << "a level below every setup gets the zero setup";
    EXPECT_TRUE(log.Contains("No campaign level setup starts at or below level 0"));
}

TEST_F(LevelCampaignManagerTest, EachWaveTakesTheCurvesOfItsIndex) {
    manager->LevelGenSetup = {Setup(0, 2)};
    LevelGenSetup geSet;
    SpawnerTable table = manager->GenerateLevel(Level(4), paths, geSet);
    ASSERT_EQ(table.items.size(), 2u);
    EXPECT_EQ(table.items[0].WaveIdx, 0);
    // The limit of 3 times wave 0's factor of 1 gives 3; wave 1 below gets 3 x 2 = 6.
    EXPECT_EQ(table.items[0].Count, 3);
    EXPECT_EQ(table.items[1].WaveIdx, 1);
    EXPECT_EQ(table.items[1].Count, 6) << "wave 1's spawn curve doubles its creeps";
    EXPECT_FLOAT_EQ(table.items[0].HpOverride, 8) << "hp 2 at level 4";
    // Setup fills in just the list of candidate names, so zombieName can hold a value here only
    // because the generator stored its draw in geSet.
    EXPECT_EQ(geSet.waves[0].zombies[0].zombieName, "LinhCoBan") << "the setup as this battle drew it";
}

TEST_F(LevelCampaignManagerTest, ABossLevelEndsWithItsBossRow) {
    struct Case { const char* offset; int32_t level; float hp; };
    // Boss hit points are (offset + level) x 100: (0.5 + 12) x 100 = 1250. The other two cases
    // bring the factor to 0, through -12 + 12 and 0 + 0, and the boss then keeps its plain 100
    // instead of arriving with none.
    for (auto [offset, level, hp] : std::vector<Case>{{"0.5", 12, 1250}, {"-12", 12, 100}, {"0", 0, 100}}) {
        // The configuration must be replaced before GenerateLevel runs, since the offset is read
        // from the table.
        InstallConfig(offset, "1");
        LevelGenSetup boss = Setup(0, 2, true);
        boss.BossWaveIdx = 1;
        boss.BossSet.zombieNameEnumRandom = {C::BossTank};
        manager->LevelGenSetup = {boss};
        LevelGenSetup geSet;
        SpawnerTable table = manager->GenerateLevel(Level(level), paths, geSet);
        // Two waves of one row, then the boss row, which comes last even though it shares wave 1
        // with the row before it.
        ASSERT_EQ(table.items.size(), 3u);
        const WaveRecord& row = table.items.back();
        EXPECT_EQ(row.CreepPrefabId, "BossTank");
        EXPECT_EQ(row.WaveIdx, 1);
        EXPECT_EQ(row.Count, 1);
        EXPECT_EQ(row.Delay, 0) << "a boss without delays comes at the start of its wave";
        EXPECT_EQ(row.PathOffsetRandom, -1);
        EXPECT_FLOAT_EQ(row.HpOverride, hp) << "offset " << offset << " level " << level;
        EXPECT_EQ(table.GetBossIdx(), (std::vector<int32_t>{1}));
    }
    // A flying boss at one of its delays, on a flying path.
    LevelGenSetup boss = Setup(0, 1, true);
    boss.BossSet.zombieNameEnumRandom = {C::BossFly};
    boss.BossSet.delayRandom = {7};
    manager->LevelGenSetup = {boss};
    LevelGenSetup geSet;
    // The row is copied because the returned table is a temporary; a reference into its items
    // would dangle once this statement ends.
    const WaveRecord row = manager->GenerateLevel(Level(3), paths, geSet).items.back();
    EXPECT_EQ(row.Delay, 7);
    EXPECT_EQ(row.PathIdx, 2);
}

TEST_F(LevelCampaignManagerTest, TheDesignReportListsCreepsAndDataFaults) {
    LevelGenSetup good = Setup(1, 1, true);
    // Tank is listed twice here, and LinhCoBan occurs in two groups below, to show that the report
    // prints a name once per section. The delays 0, 3 and 4.5 make 4.5 the reported maximum.
    good.waves[0].zombiePresents = {Zombie({C::Tank, C::Tank}, 1, 2, {3})};
    good.waves[0].zombies.push_back(Zombie({C::MayBay, C::LinhCoBan}, 1, 5, {4.5f}));
    good.BossSet.zombieNameEnumRandom = {C::BossTank, C::BossFly};
    LevelGenSetup bad = Setup(10, 2);
    // The two faulty waves differ: wave 0 has no groups, while wave 1 has a group without names or
    // delays, which yields one line for the names and another for the delays.
    bad.waves[0].zombies = {};
    bad.waves[1].zombies = {Zombie({}, 1, 1, {})};
    manager->LevelGenSetup = {good, bad, Setup(20, 0)};
    manager->ShowEnemyInLevel();
    EXPECT_EQ(manager->EnemyInLevel,
              "EnemyInLevel\n"
              "\nLv.1 MaxSpawnDuration: 10 MaxSubWaveDelay 4.5:\n--- Present: Tank | \n--- Boss: BossTank | BossFly | \n"
              "--- Zombie: LinhCoBan | MayBay | \n"
              "\nLv.10 MaxSpawnDuration: 10 MaxSubWaveDelay 0:\n--- Present: \n--- Boss: \n--- Zombie: \n"
              "\nLv.20 MaxSpawnDuration: 0 MaxSubWaveDelay 0:\n--- Present: \n--- Boss: \n--- Zombie: \n");
    // The fault lines of a setup come before its "From Level" line, which closes them. The setup
    // from level 1 has no faults and adds nothing.
    EXPECT_EQ(manager->ErrorInfo,
              "\nwaves 0 has no zombie!"
              "\n\tname error: level from 10 | wave index 1 | zombie set index 0"
              "\n\tdelay error: level from 10 | wave index 1 | zombie set index 0"
              "\nFrom Level 10=============================="
              "\nlevel from 20 has no waves!\nFrom Level 20==============================");
}

// A hostile asset: the manager loaded from it has every wave in the generator's ranges, each change named, and a
// level made from it is generated in bounded time.
TEST_F(LevelCampaignManagerTest, AnAssetOutOfRangeIsClampedWithAnErrorLineAsItLoads) {
    std::filesystem::create_directories(root / "Managers");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the manager is loaded from it.
    std::ofstream(root / "Managers/LevelCampaignManager.json") << R"({"name": "LevelCampaignManager",
      "components": [{"type": "LevelCampaignManager", "fields": {"LevelGenSetup": [
        {"FromLevel": 0, "waves": [{"spawnDuration": 4, "limitZombieCount": 3, "limitRsc": 3, "limitExp": 1,
          "waveSegments": 0, "diversity": 1,
          "zombies": [{"zombieNameEnumRandom": ["LinhCoBan"], "countRatio": 1, "maxCount": 20, "delayRandom": [0]}]}]},
        {"FromLevel": 5, "waves": [{"spawnDuration": 4, "limitZombieCount": 2147483647, "limitRsc": -2147483648,
          "limitExp": 2147483647, "waveSegments": 2147483647, "diversity": 2147483647,
          "zombies": [{"zombieNameEnumRandom": ["LinhCoBan"], "countRatio": 1, "maxCount": 20, "delayRandom": [0]}]}]}]}}]})";
    engine::Templates::Clear();
    // The capture has to begin before Instance(), because the clamping lines are logged during the
    // load.
    engine::LogCapture log;
    LevelCampaignManager* loaded = LevelCampaignManager::Instance();
    ASSERT_NE(loaded, nullptr);
    const std::string where = "LevelCampaignManager setup from level 5, wave 0: ";
    // The lower bound of waveSegments is the smallest 32-bit integer, so negative values pass
    // unchanged; the gauntlet tests use -1 for waves without creeps of their own.
    for (const char* line : {"limitZombieCount 2147483647 is outside 0..1000; using 1000",
                             "limitRsc -2147483648 is outside 0..10000; using 0",
                             "limitExp 2147483647 is outside 0..10000; using 10000",
                             "waveSegments 2147483647 is outside -2147483648..100; using 100",
                             "diversity 2147483647 is outside 0..16; using 16"})
        EXPECT_TRUE(log.Contains(where + line)) << line;
    EXPECT_FALSE(log.Contains("setup from level 0")) << "a setup in range is not reported";
    const WaveGenSetup& wave = loaded->LevelGenSetup.at(1).waves.at(0);
    EXPECT_EQ(wave.waveSegments, WaveGenSetup::MaxWaveSegments);
    EXPECT_EQ(wave.diversity, WaveGenSetup::MaxDiversity);
    EXPECT_EQ(wave.limitZombieCount, WaveGenSetup::MaxLimitZombieCount);
    EXPECT_EQ(wave.limitRsc, 0);
    EXPECT_EQ(wave.limitExp, WaveGenSetup::MaxLimitExp);
    EXPECT_TRUE(loaded->ClampSetups().empty()) << "clamped once, in range after";

    LevelGenSetup geSet;
    SpawnerTable table = loaded->GenerateLevel(Level(5), paths, geSet);
    // A wave makes one row more than its segments, so the clamped 100 gives 101 rows. Without the
    // clamp this setup would ask for over two billion.
    EXPECT_EQ(table.items.size(), size_t(WaveGenSetup::MaxWaveSegments) + 1);
}

}  // namespace
}  // namespace Tarvel
