/*
 * Checks how the shared table holder finds, keeps and replaces packaged tables, using a temporary
 * resource root filled with fixture files. Tables reached through Instance() are loaded on first
 * access and then kept, while wave tables are decoded again at each request. A load that fails
 * gives an empty table, and the log shows which kind of failure it was. Files must therefore be in
 * place before the access that is meant to find them.
 */
#include "game/data/Tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/game/TestResources.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// A resource root holding chosen fixture files under "Binary/Tables/".
class TablesTest : public TestTableRoot {
protected:
    TablesTest() : TestTableRoot("tarvel-tables") {}

    // Fixture and resource names are separate, so a test can place one table under another's name.
    // Parent folders are created because wave tables lie a level deeper.
    void Put(const std::string& fixture, const std::string& resource) {
        auto to = root / "Binary/Tables" / resource;
        fs::create_directories(to.parent_path());
        fs::copy_file(fixture::FixturePath(fixture), to, fs::copy_options::overwrite_existing);
    }
};

TEST_F(TablesTest, FirstAccessLoadsAndLaterAccessesReturnTheSameTable) {
    Put("tables/Tower", "Tower");
    TowerTable& first = Tables::Instance().Tower();
    EXPECT_EQ(first.items.size(), 8u);
    fs::remove(root / "Binary/Tables/Tower");  // not looked for again
    // Capture starts after the file is gone: a second load attempt would leave an error line here.
    engine::LogCapture log;
    EXPECT_EQ(&Tables::Instance().Tower(), &first);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TablesTest, MissingTableReadsEmptyAndLogsAtEveryAccess) {
    engine::LogCapture log;
    EXPECT_TRUE(Tables::Instance().Perk().items.empty());
    EXPECT_TRUE(Tables::Instance().Perk().items.empty());
    // Each exact match adds one, so two accesses give 2; a miss remembered after the first access
    // would give 1.
    int lines = 0;
    for (auto& l : log.Lines())
        lines += l.level == engine::LogLevel::Error &&
                 l.text == "Cannot load assets at Binary/Tables/Perk! Returning default...";
    EXPECT_EQ(lines, 2);

    // Once the table appears, the next access finds it.
    Put("tables/Perk", "Perk");
    EXPECT_EQ(Tables::Instance().Perk().items.size(), 3u);
}

TEST_F(TablesTest, UnreadableTableReadsEmptyWithAnErrorLine) {
    std::ofstream(root / "Binary/Tables/Creep") << "not a table";
    engine::LogCapture log;
    EXPECT_TRUE(Tables::Instance().Creep().items.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("Binary/Tables/Creep"));
}

TEST_F(TablesTest, TableOfAnotherClassReadsEmptyWithoutALine) {
    // The bytes are a well-formed table of the wrong class, which is silent, unlike the unreadable
    // text in the previous test.
    Put("tables/Map", "Tower");
    engine::LogCapture log;
    EXPECT_TRUE(Tables::Instance().Tower().items.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TablesTest, TheTwoSkillTablesAreSeparate) {
    Put("tables/Skill", "Skill");
    Put("tables/SkillCreep", "SkillCreep");
    EXPECT_EQ(Tables::Instance().Skill().items.size(), 3u);
    EXPECT_EQ(Tables::Instance().SkillCreep().items.size(), 2u);
}

TEST_F(TablesTest, WaveTablesAreLoadedAtEveryRequestByLevelNumber) {
    Put("tables/Levels/level_0007", "Levels/level_0007");
    // Level numbers are padded to four digits but not cut: 7 becomes "0007" and 12345 keeps its
    // five.
    Put("tables/Levels/level_0007", "Levels/level_12345");
    Put("tables/Levels/level_0007", "LevelsGauntlet/level_0003");

    SpawnerTable first = Tables::GetSpawnerTable(7);
    EXPECT_EQ(first.items.size(), 5u);
    EXPECT_EQ(Tables::GetSpawnerTable(12345).items.size(), 5u);
    EXPECT_EQ(Tables::GetSpawnerTableGauntlet(3).items.size(), 5u);
    // The text overload takes the path below "Binary/", which the lookup puts in front.
    EXPECT_EQ(Tables::GetSpawnerTable("Tables/Levels/level_0007").items.size(), 5u);

    // Each request decodes the file anew: a changed file shows at once.
    fs::remove(root / "Binary/Tables/Levels/level_0007");
    engine::LogCapture log;
    EXPECT_TRUE(Tables::GetSpawnerTable(7).items.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Cannot load assets at Binary/Tables/Levels/level_0007! Returning default..."));
    EXPECT_EQ(Tables::LevelFileNumber(7), "0007");
}

TEST_F(TablesTest, ReloadAllReplacesOnlyTowerAndMapsAndKeepsOldTablesAlive) {
    for (auto name : {"Tower", "Map", "MapGauntlet", "Creep"}) Put(std::string("tables/") + name, name);
    auto& tables = Tables::Instance();
    // The references are held across the reload. Because the old tables stay alive, a new one
    // cannot take over an old address, so comparing addresses is meaningful.
    TowerTable& oldTower = tables.Tower();
    MapTable& oldMap = tables.Map();
    MapTableGauntlet& oldGauntlet = tables.MapGauntlet();
    CreepTable& oldCreep = tables.Creep();

    tables.ReloadAll();
    EXPECT_NE(&tables.Tower(), &oldTower);
    EXPECT_NE(&tables.Map(), &oldMap);
    EXPECT_NE(&tables.MapGauntlet(), &oldGauntlet);
    EXPECT_EQ(&tables.Creep(), &oldCreep);
    EXPECT_EQ(oldTower.items.size(), 8u);  // still valid for its holder
}

}  // namespace
}  // namespace Tarvel
