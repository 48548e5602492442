#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "game/progress/ItemManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

// The record files a first start writes, in the order the player-data root loads their owners.
const std::vector<std::string> kLoadOrder = {
    "ItemDataPath", "LevelDataPath", "TowerDataPath", "MapDataPath", "SettingDataPath", "TimeSchedulePath",
    "DailyRewardPersistentDataPath", "DailyMissionDataManagerPath", "WeeklyMissionDataManagerPath",
    "AchievementDataManagerPath", "UserProfileManagerDataPath"};

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolderPath("tarvel-userdata");
        MakeFreshFolder(root);
        engine::DataFolder::SetRoot(root);
        engine::Settings::Reload();
        engine::Engine::Reset();
        UseResourceRoots({TARVEL_RESOURCES_DIR});
        engine::Templates::Clear();
        engine::DeviceClock::SetLocalOffsetForTests(0);
        engine::DeviceClock::SetFixedUtc(*engine::DateTime::FromParts(2026, 12, 26, 10, 0, 0, engine::DateTimeKind::Utc));
        engine::SceneManager::RegisterScene("MenuScene", [](engine::Scene&) {});
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::DeviceClock::UseSystem();
        std::filesystem::remove_all(root);
    }
    UserData* Start() {
        GameManagers::Build();
        return UserData::Instance();
    }
    // Keys in the order of their first "Saving ... success!" line.
    std::vector<std::string> SavedKeys(const engine::LogCapture& log) const {
        std::vector<std::string> keys;
        for (auto& line : log.Lines()) {
            std::string prefix = "Saving " + (root / "").string();
            if (line.text.rfind(prefix, 0) != 0) continue;
            std::string key = line.text.substr(prefix.size(), line.text.size() - prefix.size() - std::string(" success!").size());
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
        return keys;
    }
    std::filesystem::path root;
};

}  // namespace

TEST_F(UserDataTest, FirstStartWritesEveryDefaultInLoadOrder) {
    UserData* userData = Start();
    ASSERT_NE(userData, nullptr);
    engine::LogCapture log;
    userData->Init();
    std::vector<std::string> saved = SavedKeys(log);
    std::vector<std::string> owners;
    for (auto& key : saved)
        if (std::find(kLoadOrder.begin(), kLoadOrder.end(), key) != kLoadOrder.end()) owners.push_back(key);
    EXPECT_EQ(owners, kLoadOrder);
    for (const char* key : {"DroidDataPath", "TimeScheduleClock", "DailyMissionRewardPath", "WeeklyMissionRewardPath"})
        EXPECT_TRUE(std::filesystem::exists(root / key)) << key;
}

TEST_F(UserDataTest, ASecondStartReadsEverythingBackAndWritesNothing) {
    Start()->Init();
    engine::Engine::Reset();
    engine::Templates::Clear();
    engine::LogCapture log;
    UserData* again = Start();
    again->Init();
    EXPECT_TRUE(SavedKeys(log).empty());
    ASSERT_TRUE(again->itemManager);
    EXPECT_GT(again->itemManager->Item(ItemID::Coin), 0) << "the default coins came back from the file";
}

TEST_F(UserDataTest, ClearDeletesThePlayersFilesButKeepsTheResetClock) {
    UserData* userData = Start();
    userData->Init();
    userData->Clear();
    for (auto& key : kLoadOrder) EXPECT_FALSE(std::filesystem::exists(root / key)) << key;
    EXPECT_FALSE(std::filesystem::exists(root / "DroidDataPath"));
    EXPECT_TRUE(std::filesystem::exists(root / "TimeScheduleClock"));
}

TEST_F(UserDataTest, PartsEarnedAfterStartUpUnlockTheirTower) {
    UserData* userData = Start();
    userData->Init();
    TowerData* ice = userData->towerDataManager->GetTowerDataById(ItemID::Ice_1);
    ASSERT_NE(ice, nullptr);
    ASSERT_FALSE(ice->_unlocked);
    userData->itemManager->EarnItem(ItemID(int(ItemID::Ice_1) + 10000), 1);
    EXPECT_TRUE(userData->towerDataManager->GetTowerDataById(ItemID::Ice_1)->_unlocked);
}

TEST_F(UserDataTest, BackupAndRestoreWithoutALoginReportFalseAndTheRestoreStillReloads) {
    UserData* userData = Start();
    userData->Init();
    engine::Engine::Frame(0.016f);
    std::vector<bool> results;
    userData->BackupToServer([&](bool ok) { results.push_back(ok); });
    for (int i = 0; i < 5 && results.empty(); ++i) engine::Engine::Frame(0.016f);
    ASSERT_EQ(results, (std::vector<bool>{false}));
    int closed = 0;
    UserData::closeCurrentPopup = [&] { ++closed; };
    userData->RestoreFromServer([&](bool ok) { results.push_back(ok); });
    for (int i = 0; i < 10 && results.size() < 2; ++i) engine::Engine::Frame(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(closed, 1);
    UserData::closeCurrentPopup = nullptr;
    for (int i = 0; i < 20; ++i) engine::Engine::Frame(0.016f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MenuScene");
    EXPECT_TRUE(std::filesystem::exists(root / "ItemDataPath"));
}

}  // namespace Tarvel
