/*
 * Checks how configuration rows become typed values, and what is read when a row, a cell or the
 * whole table is unusable. Most tests write a table file through Install and then call the static
 * accessors, which go through the shared Tables instance. The index test works on a table object
 * of its own and changes its rows between lookups. Tests that count log lines depend on when
 * capturing starts, so the order of installing, capturing and reading matters.
 */
#include "game/data/GameConfigTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/time/Time.h"
#include "game/data/Tables.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;
using E = GameConfigEnum;

// Packages a configuration table under a temporary resource root, so the static accessors read it.
class GameConfigTableTest : public TestTableRoot {
protected:
    GameConfigTableTest() : TestTableRoot("tarvel-config") {}

    void TearDown() override {
        engine::Time::Reset();  // forgets the frames a test began
        TestTableRoot::TearDown();
    }
    // Replaces the table file and then has the tables read again. Without that last step a second
    // Install in the same test could still be answered from the rows loaded before.
    void Install(std::vector<GameConfigRecord> rows) {
        GameConfigTable table;
        table.items = std::move(rows);
        auto bytes = engine::nrbf::WriteObject(table);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the tables are read again.
        std::ofstream(root / "Binary/Tables/GameConfig", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ReadTablesAgain();
    }
};

TEST_F(GameConfigTableTest, FirstRowOfAKeyWins) {
    Install({{E::PlayerLife, "20", ""}, {E::PlayerLife, "30", ""}});
    EXPECT_EQ(GameConfigTable::PlayerLife(), 20);
    EXPECT_EQ(Tables::Instance().Config().Get(E::PlayerLife)->ToString(), "20");
}

TEST_F(GameConfigTableTest, AccessorsConvertByTheirType) {
    // List cells are split at semicolons, and the whole-number list drops the -1: "10;-1;30" reads
    // as 10 and 30. An empty cell gives an empty list, not a list with one zero. A plain number
    // may still be negative, as the -7 shows.
    Install({{E::GauntletExpLevel, "10;-1;30", ""},
             {E::QuestCoinRewardMulPerTier, "1;1.5;2", ""},
             {E::DailyQuestAttempt, "", ""},
             {E::GlobalMainBaseSkinId, "0042", ""},
             {E::ThunderBallPuddleObj, "Puddle", ""},
             {E::TowerAtkToCreepHp, "1.25", ""},
             {E::x2DamageEffectId, "-7", ""}});
    EXPECT_EQ(GameConfigTable::GauntletExpLevel(), (std::vector<int32_t>{10, 30}));
    EXPECT_EQ(GameConfigTable::QuestCoinRewardMulPerTier(), (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_TRUE(GameConfigTable::DailyQuestAttempt().empty());
    EXPECT_EQ(GameConfigTable::GlobalMainBaseSkinId(), "0042");  // a text key stays text
    EXPECT_EQ(GameConfigTable::ThunderBallPuddleObj(), "Puddle");
    EXPECT_FLOAT_EQ(GameConfigTable::TowerAtkToCreepHp(), 1.25f);
    EXPECT_EQ(GameConfigTable::x2DamageEffectId(), -7);
}

TEST_F(GameConfigTableTest, PuddleIntervalIsNeverShorterThanTheFrame) {
    struct Case { const char* text; float expected; };
    // The accessor returns the larger of the cell and the frame time. With a frame of 0.016 a cell
    // of 0.001 is raised to 0.016, while 0.5 stays.
    for (auto [text, expected] : std::vector<Case>{{"0.001", 0.016f}, {"0.5", 0.5f}}) {
        Install({{E::PuddleUpdateInterval, text, ""}});
        // Clears the frame begun by the previous case, so each case runs with just one frame of
        // known length.
        engine::Time::Reset();
        engine::Time::BeginFrame(0.016f);
        EXPECT_FLOAT_EQ(GameConfigTable::PuddleUpdateInterval(), expected) << text;
    }
}

TEST_F(GameConfigTableTest, MissingRowLogsAndReadsADefault) {
    Install({{E::PlayerLife, "20", ""}});
    engine::LogCapture log;
    EXPECT_EQ(GameConfigTable::ReviveGemCost(), 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Game config has no row for ReviveGemCost; reading 0"));
    EXPECT_EQ(GameConfigTable::IngameGoldInterval(), 0.0f);
    EXPECT_TRUE(GameConfigTable::AbilityToBoosterIds().empty());
    EXPECT_EQ(GameConfigTable::GlobalMainBaseSkinId(), "");
    // One line for each of the four accessors read so far. The direct Get comes after this count,
    // so whether it logs has no effect here.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(Tables::Instance().Config().Get(E::ReviveGemCost), nullptr);
}

TEST_F(GameConfigTableTest, MissingTableAndMalformedCellReadZero) {
    engine::LogCapture log;
    EXPECT_EQ(GameConfigTable::PlayerLife(), 0);  // no table at all
    Install({{E::PlayerLife, "twenty", ""}, {E::UpgradeIngameCost, "", ""}});
    // Drops what the read without a table logged, so the count at the end covers only the two bad
    // cells.
    log.Clear();
    EXPECT_EQ(GameConfigTable::PlayerLife(), 0);
    // An empty cell is no valid number: it reads as zero and logs a line, which makes the second
    // of the two counted below.
    EXPECT_EQ(GameConfigTable::UpgradeIngameCost(), 0.0f);
    EXPECT_TRUE(log.Contains("\"twenty\""));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(GameConfigTableTest, EveryCallReadsTheTableAgain) {
    Install({{E::PlayerLife, "20", ""}});
    EXPECT_EQ(GameConfigTable::PlayerLife(), 20);
    // Edits the loaded table in memory without reading it again, so an accessor that kept its
    // earlier result would still answer 20.
    Tables::Instance().Config().items[0].Value = QuorValue("25");
    EXPECT_EQ(GameConfigTable::PlayerLife(), 25);
}

// The index by key answers as a scan of the rows would, after every way the rows can change.
TEST(GameConfigTableIndex, AnswersTheFirstRowOfTheKeyAsTheRowsChange) {
    GameConfigTable t;
    // PlayerLife appears twice with other rows between, so the index must keep the first. The keys
    // 5000 and -2 check that values far outside the usual range are still found.
    t.items = {{E::PlayerLife, "20", ""}, {E::Life3Star, "3", ""}, {E::PlayerLife, "30", ""},
               {E(5000), "far", ""}, {E(-2), "below", ""}};
    // Turns a null cell into "none" so that hits and misses compare as text.
    auto read = [&](E key) { auto cell = t.Get(key); return cell ? cell->ToString() : std::string("none"); };
    struct Case { const char* change; std::function<void()> apply; E key; const char* expected; };
    // The cases run in order on the same table, and each starts from the rows the previous one
    // left, so they cannot be reordered. Changing a key in place leaves the row count at five, so
    // a check of the size alone would not notice it. In the last case the copy is gone before the
    // lookup, so the assigned table must answer from its own rows.
    std::vector<Case> cases{
        {"first lookup", [] {}, E::PlayerLife, "20"},
        {"key beyond the index", [] {}, E(5000), "far"},
        {"negative key", [] {}, E(-2), "below"},
        {"absent key", [] {}, E::Life1Star, "none"},
        {"row edited in place", [&] { t.items[1].ConfigType = E::Life1Star; }, E::Life1Star, "3"},
        {"edited row's old key", [] {}, E::Life3Star, "none"},
        {"rows replaced", [&] { t.items = {{E::Life3Star, "9", ""}}; }, E::Life3Star, "9"},
        {"replaced rows lack the key", [] {}, E::PlayerLife, "none"},
        {"row added", [&] { t.items.push_back({E::PlayerLife, "40", ""}); }, E::PlayerLife, "40"},
        {"copy", [&] { GameConfigTable copy = t; t.items.clear(); t = copy; }, E::PlayerLife, "40"},
    };
    for (auto& c : cases) {
        c.apply();
        EXPECT_EQ(read(c.key), c.expected) << c.change;
    }
}

}  // namespace
}  // namespace Tarvel
