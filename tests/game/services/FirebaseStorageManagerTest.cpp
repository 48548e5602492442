/*
 * Backs up and restores save files between a temporary data folder and a recording cloud client.
 * The cloud folder is named by the id that LogIn() puts into the FacebookManager, so tests that
 * expect a transfer log in first. Run() starts a transfer, plays frames until it has ended and
 * returns the callback results; tests then compare the cloud objects or local files byte by byte
 * with the fixtures.
 */
#include "game/services/FirebaseStorageManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/RecordingCloudStorageClient.h"
#include "engine/platform/RecordingSocialLoginClient.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/services/FacebookManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Fixture(const std::string& key) {
    // The key must name an existing fixture file, since the read result is dereferenced directly.
    return *engine::ReadFileBytes(fs::path(TARVEL_TEST_FIXTURES) / "nrbf" / "saves" / key);
}

class FirebaseStorageManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        social = Add<FacebookManager>(socialClient);
        storage = Add<FirebaseStorageManager>(cloud);
        // One frame lets both components start before a test uses them.
        Frames(1);
    }
    // A login needs both the client's flag and the user data with its id. emplace() replaces
    // earlier user data, so a test can log in again with another id.
    void LogIn(std::string id) {
        socialClient->loggedIn = true;
        social->facebookUserData.emplace();
        social->facebookUserData->id = std::move(id);
    }
    // Holds only for a player logged in as "42", whose id forms the folder name.
    std::string Remote(const std::string& key) { return "gs://tarvel-backup/UserData/42/" + key; }
    std::vector<uint8_t> Local(const std::string& key) {
        // A missing file reads as an empty vector, so a test that must tell a missing file from an
        // empty one asks FileExists instead.
        auto b = engine::ReadFileBytes(engine::DataFolder::PathFor(key));
        return b ? *b : std::vector<uint8_t>{};
    }
    void WriteLocal(const std::string& key, std::vector<uint8_t> bytes) {
        engine::WriteFileAtomic(engine::DataFolder::PathFor(key), bytes);
    }
    // Runs a transfer to its end and gives the results its callback received.
    std::vector<bool> Run(const std::function<void(FirebaseStorageManager::OnComplete)>& start) {
        // Collects every call, so comparing with a one-element list proves that the callback came
        // exactly once. The callback refers to this local list and so must come within the three
        // frames below.
        std::vector<bool> results;
        start([&](bool ok) { results.push_back(ok); });
        Frames(3);
        return results;
    }

    std::shared_ptr<engine::RecordingSocialLoginClient>  socialClient = std::make_shared<engine::RecordingSocialLoginClient>();
    std::shared_ptr<engine::RecordingCloudStorageClient> cloud = std::make_shared<engine::RecordingCloudStorageClient>();
    FacebookManager*        social = nullptr;
    FirebaseStorageManager* storage = nullptr;
};

TEST_F(FirebaseStorageManagerTest, AnUploadStoresTheFileInThePlayersFolder) {
    LogIn("42");
    WriteLocal("ItemDataPath", Fixture("ItemDataPath"));
    auto results = Run([&](auto done) { storage->PushLocalFile("ItemDataPath", done); });
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(cloud->objects.at(Remote("ItemDataPath")), Fixture("ItemDataPath"));
}

TEST_F(FirebaseStorageManagerTest, WithoutALoginOrWithAnUnfitFolderIdNothingIsTransferredAndFalseComesAtOnce) {
    WriteLocal("ItemDataPath", Fixture("ItemDataPath"));
    // Each id is empty or holds a character such as a slash, dot, space or backslash, which could
    // change the path or does not belong in a folder name.
    std::vector<std::string> ids{"", "42/../7", "..", "4 2", "a.b", "42\\x"};
    auto attempt = [&](const std::string& label) {
        std::vector<bool> results;
        storage->PushLocalFile("ItemDataPath", [&](bool ok) { results.push_back(ok); });
        storage->GetLocalFile("ItemDataPath", [&](bool ok) { results.push_back(ok); });
        // A restore of two files still reports once, so three calls give three results.
        storage->RestoreFiles({"ItemDataPath", "SettingDataPath"}, [&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(results, (std::vector<bool>{false, false, false})) << label << ": false before any frame";
        EXPECT_TRUE(cloud->requests.empty()) << label;
    };
    attempt("no login");
    for (auto& id : ids) {
        LogIn(id);
        attempt("id \"" + id + "\"");
    }
    // The id is a fit one here, so the file name alone must cause the refusal.
    LogIn("42");
    storage->PushLocalFile("../settings.json", [](bool ok) { EXPECT_FALSE(ok); });
    EXPECT_TRUE(cloud->requests.empty()) << "a file name that leaves the data folder";
}

TEST_F(FirebaseStorageManagerTest, ARestoreReplacesEveryFileOnlyWhenAllArrivedAndRead) {
    LogIn("42");
    const std::vector<std::string> keys{"ItemDataPath", "SettingDataPath", "LevelDataPath"};
    for (auto& k : keys) cloud->objects[Remote(k)] = Fixture(k);
    // Three bytes that differ from the fixture, so a replaced file can be told from one left
    // alone.
    const std::vector<uint8_t> oldItems{1, 2, 3};
    WriteLocal("ItemDataPath", oldItems);  // LevelDataPath has no local file yet

    struct Case {
        const char*          name;
        std::function<void()> damage;
    };
    // The damages cover different stages: a download that finds nothing, a file cut to 40 bytes, a
    // readable file holding the wrong record type, and transfers that fail altogether.
    std::vector<Case> failures{
        {"one file missing in the cloud", [&] { cloud->objects.erase(Remote("SettingDataPath")); }},
        {"one file corrupt", [&] { cloud->objects[Remote("LevelDataPath")].resize(40); }},
        {"one file of another record type", [&] { cloud->objects[Remote("SettingDataPath")] = Fixture("ItemDataPath"); }},
        {"the transfers fail", [&] { cloud->outcome = engine::TaskState::Faulted; }},
    };
    for (auto& f : failures) {
        // Damage stays in the shared cloud client, so objects and outcome are rebuilt before each
        // case; otherwise a later case could fail for an earlier one's reason.
        for (auto& k : keys) cloud->objects[Remote(k)] = Fixture(k);
        cloud->outcome = engine::TaskState::Completed;
        f.damage();
        auto results = Run([&](auto done) { storage->RestoreFiles(keys, done); });
        EXPECT_EQ(results, std::vector<bool>{false}) << f.name;
        // Files that arrived intact must not be put in place either: in the first case the items
        // are fine in the cloud, yet the old local bytes have to remain.
        EXPECT_EQ(Local("ItemDataPath"), oldItems) << f.name;
        EXPECT_TRUE(Local("SettingDataPath").empty()) << f.name;
        EXPECT_FALSE(engine::FileExists(engine::DataFolder::PathFor("LevelDataPath"))) << f.name;
        fs::path staging = engine::DataFolder::Root() / "cloud-staging";
        // The folder may be absent or empty, as not every failure has to get as far as creating
        // it.
        EXPECT_TRUE(!fs::exists(staging) || fs::is_empty(staging)) << f.name << ": the staging folder is cleared";
    }

    // The same keys without damage, which shows that the failures above came from the damage and
    // not from the setup.
    for (auto& k : keys) cloud->objects[Remote(k)] = Fixture(k);
    cloud->outcome = engine::TaskState::Completed;
    auto results = Run([&](auto done) { storage->RestoreFiles(keys, done); });
    EXPECT_EQ(results, std::vector<bool>{true});
    for (auto& k : keys) EXPECT_EQ(Local(k), Fixture(k)) << k;
}

// Saves the items in every frame's update while `saving` says so.
struct ItemsSaver : engine::Component {
    std::function<bool()> saving;
    void Update() override {
        // The first test guards against calling an empty std::function, which would throw.
        if (saving && saving()) DataPersistent::SaveData("ItemDataPath", ItemData{});
    }
};

// A save the game made earlier in the frame that restores the files is written before them, never over them.
TEST_F(FirebaseStorageManagerTest, ARestoredFileIsNotOverwrittenByASaveOfTheSameFrame) {
    LogIn("42");
    const std::vector<std::string> keys{"ItemDataPath", "SettingDataPath"};
    for (auto& k : keys) cloud->objects[Remote(k)] = Fixture(k);
    std::vector<bool> results;
    auto* saver = engine::GameObject::Create("Saver")->AddComponent<ItemsSaver>();
    // Saving stops once the restore has reported. A save in a later frame would rightly replace
    // the restored file and hide what this test looks at.
    saver->saving = [&results] { return results.empty(); };
    storage->RestoreFiles(keys, [&](bool ok) { results.push_back(ok); });
    Frames(3);
    ASSERT_EQ(results, std::vector<bool>{true});
    for (auto& k : keys) EXPECT_EQ(Local(k), Fixture(k)) << k;
}

TEST_F(FirebaseStorageManagerTest, OnlyTheBackedUpRecordFilesCanBeRestored) {
    LogIn("42");
    // The object does exist in the cloud, so the false result comes from the key itself, and the
    // empty request list shows that it was refused before the cloud was asked.
    cloud->objects[Remote("FacebookUserDataPath")] = {1};
    auto results = Run([&](auto done) { storage->GetLocalFile("FacebookUserDataPath", done); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(cloud->requests.empty());
    EXPECT_EQ(FirebaseStorageManager::BackupKeys().size(), 10u);
}

}  // namespace
}  // namespace Tarvel
