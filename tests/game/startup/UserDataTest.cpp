/*
 * Drives the player-data root against a real temporary folder and checks which record files a
 * start, restart, clear, backup and restore write, delete or reload. Start builds the managers and
 * hands back the UserData instance, and its Init has to run before a test uses the managers.
 * Results are read from outside the code under test: saves from the captured log, files from the
 * folder, callbacks from collected results. The last two tests go further, routing the managers'
 * cloud calls into a double and checking reminders and sounds through the services wired for the
 * game.
 */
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
#include "engine/platform/NotificationStore.h"
#include "engine/platform/TextHash.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "game/composition/Composition.h"
#include "game/data/GameRoot.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MapDataManager.h"
#include "game/progress/SettingManager.h"
#include "game/progress/TimeSchedule.h"
#include "game/progress/TowerDataManager.h"
#include "game/progress/WeeklyMissionManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/startup/CurrentPopup.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"
#include "tests/game/FreshGame.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"
#include "tests/game/progress/ProgressDoubles.h"

namespace Tarvel {
namespace {

// The record files a first start writes, in the order the player-data root loads their owners.
const std::vector<std::string> kLoadOrder = {
    "ItemDataPath", "LevelDataPath", "TowerDataPath", "MapDataPath", "SettingDataPath", "TimeSchedulePath",
    "DailyRewardPersistentDataPath", "DailyMissionDataManagerPath", "WeeklyMissionDataManagerPath",
    "AchievementDataManagerPath", "UserProfileManagerDataPath"};

class UserDataTest : public ::testing::Test {
protected:
    // The folder path comes first because StartFreshGame needs it. The zero offset keeps calendar
    // results independent of the machine's time zone. MenuScene gets an empty builder because a
    // restore ends by loading it, and the scene has to be known by name.
    void SetUp() override {
        root = TestFolderPath("tarvel-userdata");
        StartFreshGame(root);
        engine::DeviceClock::SetLocalOffsetForTests(0);
        Composition::Assemble();
        engine::SceneManager::RegisterScene("MenuScene", [](engine::Scene&) {});
    }
    // The folder is removed last, so a file written while the engine resets would go with it and
    // the next test starts on an empty folder.
    void TearDown() override {
        engine::Engine::Reset();
        engine::DeviceClock::UseSystem();
        std::filesystem::remove_all(root);
    }
    // Build has to come before Instance. Init is left to the caller, so that a test can begin
    // capturing the log between building and loading.
    UserData* Start() {
        GameManagers::Build();
        return UserData::Instance();
    }
    // Keys in the order of their first "Saving ... success!" line.
    std::vector<std::string> SavedKeys(const engine::LogCapture& log) const {
        std::vector<std::string> keys;
        for (auto& line : log.Lines()) {
            // Joining with an empty name leaves a separator at the end of the path, so what
            // follows the prefix is the bare key: "Saving <root>/ItemDataPath success!" gives
            // "ItemDataPath".
            std::string prefix = "Saving " + (root / "").string();
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a starts-with test.
            if (line.text.rfind(prefix, 0) != 0) continue;
            std::string key = line.text.substr(prefix.size(), line.text.size() - prefix.size() - std::string(" success!").size());
            // A record saved several times keeps the place of its first save, which is what the
            // load order is compared with.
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
    // Capturing starts after the managers are built, so the order below comes from Init alone.
    engine::LogCapture log;
    userData->Init();
    std::vector<std::string> saved = SavedKeys(log);
    std::vector<std::string> owners;
    // Records outside kLoadOrder are saved during Init too. They are dropped here, so that the
    // comparison is about the order of the owners only.
    for (auto& key : saved)
        if (std::find(kLoadOrder.begin(), kLoadOrder.end(), key) != kLoadOrder.end()) owners.push_back(key);
    EXPECT_EQ(owners, kLoadOrder);
    // These four are checked for existence alone; where they fall among the other saves is left
    // open.
    for (const char* key : {"DroidDataPath", "TimeScheduleClock", "DailyMissionRewardPath", "WeeklyMissionRewardPath"})
        EXPECT_TRUE(std::filesystem::exists(root / key)) << key;
}

TEST_F(UserDataTest, ASecondStartReadsEverythingBackAndWritesNothing) {
    Start()->Init();
    // Resetting the engine and clearing the templates stands in for quitting the program. The
    // files stay, since the folder is removed only in TearDown, so the second start finds the
    // first one's records.
    engine::Engine::Reset();
    engine::Templates::Clear();
    // Here the capture begins before Start, so a save made while the managers are being built
    // would fail the test as well.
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
    // The same list that proves the writing of the records proves their deletion, so a record
    // added to it is covered by both tests.
    for (auto& key : kLoadOrder) EXPECT_FALSE(std::filesystem::exists(root / key)) << key;
    EXPECT_FALSE(std::filesystem::exists(root / "DroidDataPath"));
    EXPECT_TRUE(std::filesystem::exists(root / "TimeScheduleClock"));
}

TEST_F(UserDataTest, PartsEarnedAfterStartUpUnlockTheirTower) {
    UserData* userData = Start();
    userData->Init();
    TowerData* ice = userData->towerDataManager->GetTowerDataById(ItemID::Ice_1);
    ASSERT_NE(ice, nullptr);
    // Ice_1 has to be locked at first; otherwise the last check would pass without the part having
    // done anything.
    ASSERT_FALSE(ice->_unlocked);
    // A tower's part has the tower's id plus 10000. Only the item manager is told of it, so the
    // unlocking has to reach the tower data by itself.
    userData->itemManager->EarnItem(ItemID(int(ItemID::Ice_1) + 10000), 1);
    // The tower is looked up again, so the check does not lean on the pointer taken before the
    // change.
    EXPECT_TRUE(userData->towerDataManager->GetTowerDataById(ItemID::Ice_1)->_unlocked);
}

TEST_F(UserDataTest, BackupAndRestoreWithoutALoginReportFalseAndTheRestoreStillReloads) {
    UserData* userData = Start();
    userData->Init();
    engine::Engine::Frame(0.016f);
    std::vector<bool> results;
    userData->BackupToServer([&](bool ok) { results.push_back(ok); });
    // The answer may come some frames later. The loop stops at the first result, and the limit of
    // five frames turns a callback that never comes into a failure instead of a hang.
    for (int i = 0; i < 5 && results.empty(); ++i) engine::Engine::Frame(0.016f);
    ASSERT_EQ(results, (std::vector<bool>{false}));
    struct Closer : CurrentPopup {
        int closed = 0;
        void CloseCurrentPopup() override { ++closed; }
    };
    // The reference is taken before the pointer is moved into the scope. The object keeps its
    // address, so the test can still read the count after giving up ownership.
    auto owned = std::make_unique<Closer>();
    Closer& closer = *owned;
    GameScope().Wire<CurrentPopup>(std::move(owned));
    userData->RestoreFromServer([&](bool ok) { results.push_back(ok); });
    // The backup's false is still in the list, so the restore has answered once there are two
    // results.
    for (int i = 0; i < 10 && results.size() < 2; ++i) engine::Engine::Frame(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(closer.closed, 1);
    // The scene change may take further frames after the callback, so the active scene is read
    // only after these twenty.
    for (int i = 0; i < 20; ++i) engine::Engine::Frame(0.016f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "MenuScene");
    EXPECT_TRUE(std::filesystem::exists(root / "ItemDataPath"));
}

}  // namespace Tarvel

namespace Tarvel {

TEST_F(UserDataTest, EachManagersCloudCopyHandsItsOwnKeyToTheCloudBackup) {
    UserData* userData = Start();
    userData->Init();
    std::vector<std::string> backups, restores;
    // The double goes in after Init, so the start itself runs with the services that Composition
    // assembled.
    auto& cloud = WireDouble<ProgressServices, ProgressServicesDouble>();
    // Backup answers true and restore answers false, so a manager that mixed up the two routes
    // would show in the results as well as in the keys.
    cloud.backup = [&](std::string_view key, std::function<void(bool)> done) {
        backups.emplace_back(key);
        done(true);
    };
    cloud.restore = [&](std::string_view key, std::function<void(bool)> done) {
        restores.emplace_back(key);
        done(false);
    };
    // Wraps both calls of a manager in closures that hold its pointer by value, so managers of
    // different classes fit into the same lists.
    auto both = [](auto* m) {
        return std::pair{[m](const std::function<void(bool)>& f) { m->BackupToSever(f); },
                         [m](const std::function<void(bool)>& f) { m->RestoreFromServer(f); }};
    };
    std::vector<std::string> expected;
    std::vector<std::function<void(const std::function<void(bool)>&)>> ups, downs;
    // A failed ASSERT leaves only this lambda. A missing manager is reported with its key, and the
    // others are still added and checked.
    auto add = [&](const char* key, auto* m) {
        ASSERT_NE(m, nullptr) << key;
        auto [up, down] = both(m);
        ups.push_back(up);
        downs.push_back(down);
        expected.push_back(key);
    };
    add("ItemDataPath", userData->itemManager.get());
    add("TowerDataPath", userData->towerDataManager.get());
    add("LevelDataPath", userData->levelDataManager.get());
    add("MapDataPath", userData->mapDataManager.get());
    add("SettingDataPath", userData->settingManager.get());
    add("TimeSchedulePath", TimeSchedule::Instance());
    add("DailyRewardPersistentDataPath", DailyRewardManager::Instance());
    // The cast makes the two calls resolve on BaseMissionManager, as they do for the weekly
    // missions and the achievements below.
    add("DailyMissionDataManagerPath", static_cast<BaseMissionManager*>(DailyMissionManager::Instance()));
    add("WeeklyMissionDataManagerPath", static_cast<BaseMissionManager*>(WeeklyMissionManager::Instance()));
    add("AchievementDataManagerPath", static_cast<BaseMissionManager*>(AchievementManager::Instance()));
    std::vector<bool> upResults, downResults;
    for (auto& up : ups) up([&](bool ok) { upResults.push_back(ok); });
    for (auto& down : downs) down([&](bool ok) { downResults.push_back(ok); });
    // The lists are compared whole, so a wrong key, a missing one or one handed over twice fails.
    EXPECT_EQ(backups, expected);
    EXPECT_EQ(restores, expected);
    EXPECT_EQ(upResults, std::vector<bool>(expected.size(), true));
    EXPECT_EQ(downResults, std::vector<bool>(expected.size(), false));
}

TEST_F(UserDataTest, AClaimRenewsItsReminderAndTheIdleClaimSoundPlaysThroughTheAudio) {
    UserData* userData = Start();
    userData->Init();
    auto* notifications = GameNotificationsManager::Instance();
    ASSERT_NE(notifications, nullptr);
    notifications->Init();
    // Reads the device's list from its file on every call, so it sees what was really stored. The
    // result is empty when the list cannot be loaded or no entry has the title.
    auto delivery = [&](NotificationID id) -> std::optional<engine::DateTime> {
        auto list = engine::NotificationStore(root / std::string(GameNotificationsManager::DeviceFilename)).Load();
        if (list)
            for (auto& n : *list)
                if (n.Title == notifications->titles[size_t(id)]) return n.DeliveryTime;
        return std::nullopt;
    };
    ASSERT_TRUE(delivery(NotificationID::DailyGift) && delivery(NotificationID::IdleReward));
    // Delivered (gone from the device's list), then claimed: the claim schedules the next reminder.
    for (NotificationID id : {NotificationID::DailyGift, NotificationID::IdleReward})
        notifications->CancelNotification(engine::StableTextId(notifications->messages[size_t(id)]));
    // Both reminders have to be gone here, or the checks after the claims would find the old ones
    // and prove nothing.
    ASSERT_FALSE(delivery(NotificationID::DailyGift) || delivery(NotificationID::IdleReward));

    DailyRewardManager::Instance()->ClaimReward();
    EXPECT_TRUE(delivery(NotificationID::DailyGift));
    ProgressServices* services = GameScope().Find<ProgressServices>();
    ASSERT_NE(services, nullptr);
    services->RegisterIdleRewardNotification();
    EXPECT_TRUE(delivery(NotificationID::IdleReward));

    auto* audio = AudioManager::Instance();
    auto playing = [&] {
        int n = 0;
        for (auto source : audio->soundSources) n += audio->Output().IsPlaying(source);
        return n;
    };
    // Silence before the call shows that the one playing source counted afterwards was started by
    // PlaySound.
    ASSERT_EQ(playing(), 0);
    services->PlaySound("BtnClick");
    EXPECT_EQ(playing(), 1);
}

}  // namespace Tarvel
