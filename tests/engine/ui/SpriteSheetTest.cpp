/*
 * Checks how sprite sheets are read, from resource files through LoadAll and from JSON text
 * through FromJson. Bad input never stops the caller: a faulty entry is left out, an unusable
 * sheet gives an empty list, and the log tells why. The resource roots are shared by the whole
 * process, so tests that add one clear them before and after.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteSheet.h"

using namespace engine;

TEST(SpriteSheet, LoadsTheShippedSheetsByResourcePath) {
    Resources::ClearRoots();
    Resources::AddRoot(TARVEL_CONTENT_DIR);
    for (const char* path : {"Sprites/EffectIcons", "Sprites/CreepIcons"}) {
        auto sprites = SpriteSheet::LoadAll(path);
        EXPECT_FALSE(sprites.empty()) << path;
        for (auto& s : sprites) EXPECT_GT(s.rect.width, 0) << path << " " << s.name;
    }
    Resources::ClearRoots();
}

// Of six entries, four are dropped for a missing rect, a missing name, a rect of three numbers and
// a rect holding a word. Each drop logs one line, and A and B keep their order.
TEST(SpriteSheet, BadEntriesAreSkippedAndABadSheetIsEmpty) {
    LogCapture log;
    auto sprites = SpriteSheet::FromJson(R"({"sprites": [
        {"name": "A", "rect": [1, 2, 3, 4]},
        {"name": "NoRect"},
        {"rect": [0, 0, 1, 1]},
        {"name": "Short", "rect": [0, 0, 1]},
        {"name": "Words", "rect": [0, "x", 1, 1]},
        {"name": "B", "rect": [5, 6, 7, 8]}]})", "test");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0], (Sprite{"A", {1, 2, 3, 4}}));
    EXPECT_EQ(sprites[1].name, "B");
    EXPECT_EQ(log.Lines().size(), 4u);

    for (const char* text : {"", "[]", "{\"sprites\": 3}", "{not json"})
        EXPECT_TRUE(SpriteSheet::FromJson(text, "bad").empty()) << text;
    // A missing sheet looks the same to the caller as an empty one; only the log names the path.
    EXPECT_TRUE(SpriteSheet::LoadAll("Sprites/Missing").empty());
    EXPECT_TRUE(log.Contains("Sprites/Missing"));
}

namespace engine {
namespace {

// A sheet above the content cap is refused before it is read (the file is sparse: no disk spent).
TEST(SpriteSheet, ASheetAboveTheContentCapIsRefusedUnread) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sheet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Resources::ClearRoots();
    Resources::AddRoot(dir);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the file is stretched to one byte over the cap.
    std::ofstream(dir / "Big.json") << R"({"sprites": [{"name": "A", "rect": [0, 0, 1, 1]}]})";
    std::filesystem::resize_file(dir / "Big.json", MaxResourceBytes + 1);
    LogCapture log;
    EXPECT_TRUE(SpriteSheet::LoadAll("Big").empty());
    // An empty result could also come from a parse failure, so the message is what proves the size
    // check refused the file.
    EXPECT_TRUE(log.Contains("larger than " + std::to_string(MaxResourceBytes) + " bytes"));
    Resources::ClearRoots();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
