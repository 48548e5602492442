#pragma once
// A private data folder per test: a folder of its own under the system temp folder, which the data folder points at
// from SetUp until TearDown removes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/store/DataFolder.h"

namespace Tarvel {

// "<temp>/<prefix>-<pid>-<test>", or "<temp>/<prefix>-<pid>-<suite>-<test>" for fixtures shared by several suites:
// a process and a test of its own, so tests that run in parallel never share a folder.
inline std::filesystem::path TestFolderPath(std::string_view prefix, bool withSuite = false) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid()) + "-";
    if (withSuite) name += std::string(test->test_suite_name()) + "-";
    return std::filesystem::temp_directory_path() / (name + test->name());
}

// Removes whatever an earlier run left at `root` and makes the folder again, with `inside` below it if given.
inline void MakeFreshFolder(const std::filesystem::path& root, const std::filesystem::path& inside = {}) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(inside.empty() ? root : root / inside);
}

// A file's bytes as text, to check that a second start leaves a record file byte for byte as it was.
inline std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixture for tests that read and write the player's files: `root` is a fresh folder and the data folder for the
// length of each test. Fixtures that need more call these from their own SetUp and TearDown.
class TestDataFolder : public ::testing::Test {
protected:
    explicit TestDataFolder(std::string_view prefix) : root(TestFolderPath(prefix)) {}

    void SetUp() override {
        MakeFreshFolder(root);
        engine::DataFolder::SetRoot(root);
    }
    void TearDown() override {
        engine::DataFolder::SetRoot({});
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

}  // namespace Tarvel
