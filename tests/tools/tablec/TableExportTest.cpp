#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/tablec/TableCompiler.h"

namespace Tarvel {
namespace {

// Every shipped table, compiled, exported back to CSV and compiled again, gives the same packaged bytes.
TEST(TableExport, EveryShippedTableSurvivesExportAndRecompile) {
    const std::filesystem::path root = std::filesystem::path(TARVEL_CONTENT_DIR) / "tables";
    int tables = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".csv") continue;
        // The table name is the path below the root without its extension and with forward
        // slashes, so Levels/level_0001.csv gives "Levels/level_0001", the form in which the
        // compiler knows level tables.
        std::string name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> first, second;
        std::string error, csv;
        ASSERT_TRUE(TableCompiler::Compile(name, text.str(), name, first, error)) << error;
        ASSERT_TRUE(TableCompiler::Decompile(name, first, csv, error)) << name << ": " << error;
        ASSERT_TRUE(TableCompiler::Compile(name, csv, name + " (exported)", second, error)) << error;
        EXPECT_EQ(first, second) << name;
        ++tables;
    }
    // Without a minimum the test would pass when the walk finds no tables.
    EXPECT_GT(tables, 10);
}

// Cells that hold separators, quotes or line breaks are quoted; numbers and names come back as they were.
TEST(TableExport, AwkwardCellsAreQuotedAndReadBack) {
    const std::string csv =
        "Id,Enable,EventTriggerIn,EventTriggerOut,TimePenaltyFromTrigger,PauseGame,Marker,DialogueShowFromDirection,"
        "DialogueOffset,Message\n"
        "TapAttack,true,OnStartCountdown,37,0.1,TRUE,Game_TowerMainBase,Up,-64.5,\"Tap, then \"\"hit\"\"\nnow\"\n";
    std::vector<uint8_t> first, second;
    std::string error, out;
    ASSERT_TRUE(TableCompiler::Compile("GameTips", csv, "GameTips.csv", first, error)) << error;
    ASSERT_TRUE(TableCompiler::Decompile("GameTips", first, out, error)) << error;
    EXPECT_NE(out.find("\"Tap, then \"\"hit\"\"\nnow\""), std::string::npos) << out;
    // 0.1 has no exact float form, so the export must write the short text that reads back to the
    // same float, not a longer one such as 0.100000001.
    EXPECT_NE(out.find(",0.1,"), std::string::npos) << out;
    ASSERT_TRUE(TableCompiler::Compile("GameTips", out, "exported", second, error)) << error;
    EXPECT_EQ(first, second);
    // The bytes are a valid table here, so the refusal comes from the name alone.
    EXPECT_FALSE(TableCompiler::Decompile("NoSuchTable", first, out, error));
}

}  // namespace
}  // namespace Tarvel
