// Starts the game itself, headless, on an empty data folder, twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/store/DataFolderLock.h"

namespace {

namespace fs = std::filesystem;

// Every record file a first start must write.
const std::vector<std::string> kRecordFiles = {
    "ItemDataPath", "TowerDataPath", "DroidDataPath", "LevelDataPath", "MapDataPath", "SettingDataPath",
    "UserProfileManagerDataPath", "TimeSchedulePath", "TimeScheduleClock", "DailyRewardPersistentDataPath",
    "DailyMissionDataManagerPath", "DailyMissionRewardPath", "WeeklyMissionDataManagerPath",
    "WeeklyMissionRewardPath", "AchievementDataManagerPath"};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

class HeadlessStart : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("tarvel-e2e-" + std::to_string(::getpid()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }
    int Play(int frames) {
        return Shell(std::string(TARVEL_BIN_DIR) + "/tarvel --headless --frames " + std::to_string(frames) + " --data " +
                   data.string());
    }
    fs::path data;
};

}  // namespace

TEST_F(HeadlessStart, AFirstStartWritesEveryRecordAndTheServicesFilesAndASecondReadsThemBack) {
    // Two seconds of splash and the hand-over to the menu fit in 240 frames.
    ASSERT_EQ(Play(240), 0);
    std::vector<std::string> first;
    for (auto& key : kRecordFiles) {
        ASSERT_TRUE(fs::exists(data / key)) << key;
        first.push_back(Bytes(data / key));
        EXPECT_EQ(Shell(std::string(TARVEL_BIN_DIR) + "/nrbf-dump " + (data / key).string()), 0) << key;
    }
    // The analytics log: one JSON object a line, with the start-up login.
    std::ifstream analytics(data / "analytics.jsonl");
    ASSERT_TRUE(analytics) << "analytics.jsonl";
    bool login = false;
    for (std::string line; std::getline(analytics, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        login |= j.value("event", "") == "login";
    }
    EXPECT_TRUE(login);
    // The come-back reminders are kept for the next launch.
    ASSERT_TRUE(fs::exists(data / "notifications.bin"));
    EXPECT_GT(fs::file_size(data / "notifications.bin"), 16u);

    ASSERT_EQ(Play(240), 0);
    for (size_t i = 0; i < kRecordFiles.size(); ++i)
        EXPECT_EQ(Bytes(data / kRecordFiles[i]), first[i]) << kRecordFiles[i] << " changed on a second start";
}

namespace {

// The command's exit status and what it wrote on stderr (through a pipe: the command may run with a file size
// limit).
std::pair<int, std::string> RunCapturingErrors(const std::string& command, const fs::path& errors) {
    std::system(("{ " + command + "; echo \"exit=$?\" >&2; } 2>&1 >/dev/null | cat >" + errors.string()).c_str());
    std::string text = Bytes(errors);
    fs::remove(errors);
    size_t at = text.rfind("exit=");
    if (at == std::string::npos) return {-1, text};
    return {std::atoi(text.c_str() + at + 5), text.substr(0, at)};
}

}  // namespace

TEST_F(HeadlessStart, ASecondCopyOnTheSameDataFolderSaysItIsInUseAndExits1) {
    fs::create_directories(data);
    auto held = engine::DataFolderLock::Acquire(data);  // the first copy, as far as the game can tell
    ASSERT_TRUE(held);
    auto [status, errors] = RunCapturingErrors(
        std::string(TARVEL_BIN_DIR) + "/tarvel --headless --frames 10 --data " + data.string(), data.string() + ".err");
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("is in use by another copy of the game"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(data / "ItemDataPath")) << "the second copy touched the folder";
    held.reset();
    EXPECT_EQ(Play(10), 0);
}

TEST_F(HeadlessStart, ARunInWhichSavesFailedExits1WithOneSummaryLine) {
    // Files may hold at most 1 KiB: the larger records cannot be written (the signal that would stop the game
    // at the limit is ignored, so the writes fail instead).
    auto [status, errors] =
        RunCapturingErrors("( trap '' XFSZ; ulimit -f 1; exec " + std::string(TARVEL_BIN_DIR) +
                               "/tarvel --headless --frames 240 --data " + data.string() + " )",
                           data.string() + ".err");
    EXPECT_EQ(status, 1);
    size_t at = errors.find("saves failed during this run (");
    ASSERT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.find("saves failed", at + 1), std::string::npos) << "one summary line";
    EXPECT_NE(errors.find("TowerDataPath", at), std::string::npos) << errors;
}
