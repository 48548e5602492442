#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("res-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Resources::ClearRoots();
        Resources::AddRoot(dir);
        Templates::Clear();
    }
    void TearDown() override {
        Engine::Reset();
        Templates::Clear();
        Resources::ClearRoots();
        fs::remove_all(dir);
    }
    // A template's text followed by NUL bytes up to `size`; the file is sparse, so a size past the cap costs no disk.
    void WriteJson(const fs::path& file, uint64_t size) {
        std::ofstream(file, std::ios::binary) << R"({"name": "Padded"})";
        fs::resize_file(file, size);
    }
    fs::path dir;
};

// Each content reader goes through the same capped read: a file at the cap is read, one byte more is refused
// with a clear line, and so is anything that is not a regular file.
TEST_F(ResourcesTest, ContentReadersRefuseFilesAboveTheCapAndNonFiles) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool read;
        const char* line;
    };
    const Case cases[] = {
        {"small", [](const fs::path& f) { std::ofstream(f) << "abc"; }, true, ""},
        {"exactly the cap",
         [](const fs::path& f) { std::ofstream{f}; fs::resize_file(f, MaxResourceBytes); }, true, ""},
        {"one byte above the cap",
         [](const fs::path& f) { std::ofstream{f}; fs::resize_file(f, MaxResourceBytes + 1); }, false, "larger than"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false, ""},
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, false, ""},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "Thing.bytes";
        fs::remove_all(file);
        c.make(file);
        LogCapture log;
        auto bytes = Resources::LoadBytes("Thing");
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(bytes.has_value(), c.read) << c.name;
            if (bytes) {
                EXPECT_EQ(bytes->size(), fs::file_size(file)) << c.name;
            }
            if (!c.read) {
                EXPECT_TRUE(log.Contains(c.line)) << c.name;
            }
        } else {
            EXPECT_FALSE(bytes) << c.name;  // not even found: only regular files are resources
        }
        auto direct = Resources::ReadFile(file);
        EXPECT_EQ(direct.has_value(), c.read) << c.name;
        if (!c.read) {
            EXPECT_TRUE(log.Contains("Resources: cannot read " + file.string())) << c.name;
        }
    }
}

TEST_F(ResourcesTest, ATemplateAboveTheCapIsRefusedUnread) {
    WriteJson(dir / "Big.json", MaxResourceBytes + 1);
    LogCapture log;
    EXPECT_EQ(Templates::Load("Big"), nullptr);
    EXPECT_TRUE(log.Contains("larger than " + std::to_string(MaxResourceBytes) + " bytes"));
}

// The cap leaves room for the content to grow: every shipped file stays under an eighth of it.
TEST_F(ResourcesTest, EveryShippedContentFileIsWellInsideTheCap) {
    uint64_t largest = 0;
    fs::path which;
    for (const auto& entry : fs::recursive_directory_iterator(TARVEL_CONTENT_DIR)) {
        if (!entry.is_regular_file() || entry.file_size() <= largest) continue;
        largest = entry.file_size();
        which = entry.path();
    }
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, MaxResourceBytes / 8) << which;
}

}  // namespace
}  // namespace engine
