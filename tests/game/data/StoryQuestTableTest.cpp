#include "game/data/StoryQuestTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/nrbf/Nrbf.h"
#include "game/data/GameTipTable.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

// Rows without fields still keep their number through the record format, and a stream of another table is no
// story quest table.
TEST(StoryQuestTable, RowsKeepTheirNumberThroughTheRecordFormat) {
    for (size_t rows : {0u, 1u, 3u}) {
        StoryQuestTable table;
        table.items.resize(rows);
        StoryQuestTable back;
        back.items.resize(7);
        std::string error;
        ASSERT_TRUE(engine::nrbf::ReadObject(engine::nrbf::WriteObject(table), back, error)) << error;
        EXPECT_EQ(back.items.size(), rows);
    }
    StoryQuestTable other;
    std::string error;
    EXPECT_FALSE(engine::nrbf::ReadObject(engine::nrbf::WriteObject(GameTipTable{}), other, error));
    EXPECT_TRUE(engine::nrbf::IsOtherRootClass(error)) << error;
}

// Nothing loads story quests, so the game ships no table of them.
TEST(StoryQuestTable, NoPackagedTableHoldsThem) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TARVEL_CONTENT_DIR) / "tables/StoryQuest.csv"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(TARVEL_RESOURCES_DIR) / "Binary/Tables/StoryQuest"));
    int tables = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TARVEL_RESOURCES_DIR) / "Binary/Tables")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream f(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
        StoryQuestTable t;
        std::string error;
        EXPECT_FALSE(engine::nrbf::ReadObject(bytes, t, error)) << entry.path().filename();
        EXPECT_TRUE(engine::nrbf::IsOtherRootClass(error)) << entry.path().filename() << ": " << error;
        ++tables;
    }
    EXPECT_GT(tables, 10);
}

}  // namespace
}  // namespace Tarvel
