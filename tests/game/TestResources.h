#pragma once
// The resource roots the tables are read from in a test, and the fixtures of table tests: the shipped tables, or a
// resource root of the test's own holding chosen tables under "Binary/Tables/".
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "engine/assets/Resources.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"
#include "tests/game/TestDataFolder.h"

namespace Tarvel {

// Every table of the running game is read again at its next access (a test that changed the table files): the
// game's registry starts over empty. Tables handed out before are gone.
inline void ReadTablesAgain() {
    if (Tables* tables = GameScope().FindState<Tables>()) *tables = Tables();
}

// Resources are looked up in `roots` alone, in the order given, and every table is read again at its next access.
inline void UseResourceRoots(std::initializer_list<std::filesystem::path> roots) {
    engine::Resources::ClearRoots();
    for (const std::filesystem::path& r : roots) engine::Resources::AddRoot(r);
    ReadTablesAgain();
}

// Forgets every resource root, so the next test starts from none (each test's game starts with no tables).
inline void DropResourceRoots() { engine::Resources::ClearRoots(); }

// The tables the game ships, read from the packaged resources.
class TestShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceRoots({TARVEL_RESOURCES_DIR});
        // Without the packaged tables every lookup below is empty; stop here instead of reading through nulls.
        ASSERT_TRUE(std::filesystem::is_directory(std::filesystem::path(TARVEL_RESOURCES_DIR) / "Binary/Tables"))
            << "no packaged tables under " << TARVEL_RESOURCES_DIR << ": build the tables target";
    }
    void TearDown() override { DropResourceRoots(); }

    Tables& T() { return Tables::Instance(); }
};

// A fresh resource root of the test's own with an empty "Binary/Tables/", the only place tables are read from.
class TestTableRoot : public ::testing::Test {
protected:
    explicit TestTableRoot(std::string_view prefix) : root(TestFolderPath(prefix)) {}

    void SetUp() override {
        MakeFreshFolder(root, "Binary/Tables");
        UseResourceRoots({root});
    }
    void TearDown() override {
        DropResourceRoots();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

}  // namespace Tarvel
