/*
 * Uploads and restores the player's save files, with one table deciding which files take part and
 * how each is checked. Both directions first ask UserFolder for the player's folder, which needs a
 * social login, and then hand the client's tasks to a routine that waits frame by frame. Update
 * polls the client, and the routines wait on the tasks it moves on. A restore passes through three
 * stages: download to staging, check in memory, then replace with a way back.
 */
#include "game/services/FirebaseStorageManager.h"

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/platform/LocalCloudStorageClient.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/store/Settings.h"
#include "game/progress/DailyRewardPersistentData.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MapDatas.h"
#include "game/progress/MissionDataManager.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/SettingData.h"
#include "game/data/TowerGroupData.h"
#include "game/services/FacebookManager.h"

namespace Tarvel {

namespace fs = std::filesystem;

namespace {
// Parses the bytes into a throwaway record; only whether that worked is of interest. One instance
// per type gives the table below plain function pointers of a common signature.
template <class T>
bool Reads(std::span<const uint8_t> bytes, std::string& error) {
    T record{};
    return engine::nrbf::ReadObject(bytes, record, error);
}

using Check = bool (*)(std::span<const uint8_t>, std::string&);
struct KeyType {
    std::string_view key;
    Check            check;
};
// The single list behind BackupKeys, KnownKey and IsValidRecord, so a new save file needs just one
// row here. Row order is the order BackupKeys returns. The three mission files share one record
// type.
constexpr KeyType RecordTypes[] = {
    {"ItemDataPath", &Reads<ItemData>},
    {"TowerDataPath", &Reads<std::vector<TowerGroupData>>},
    {"LevelDataPath", &Reads<LevelDatas>},
    {"MapDataPath", &Reads<MapDatas>},
    {"SettingDataPath", &Reads<SettingData>},
    {"TimeSchedulePath", &Reads<std::vector<ScheduleTask>>},
    {"DailyRewardPersistentDataPath", &Reads<DailyRewardPersistentData>},
    {"DailyMissionDataManagerPath", &Reads<MissionDataManager>},
    {"WeeklyMissionDataManagerPath", &Reads<MissionDataManager>},
    {"AchievementDataManagerPath", &Reads<MissionDataManager>},
};
bool KnownKey(std::string_view key) {
    for (auto& t : RecordTypes)
        if (t.key == key) return true;
    return false;
}
}  // namespace

const std::vector<std::string_view>& FirebaseStorageManager::BackupKeys() {
    // Built once, on the first call, so the returned reference stays valid. The views point at
    // string literals and cannot dangle.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> out;
        for (auto& t : RecordTypes) out.push_back(t.key);
        return out;
    }();
    return keys;
}

bool FirebaseStorageManager::IsValidRecord(std::string_view key, std::span<const uint8_t> bytes, std::string& error) {
    for (auto& t : RecordTypes)
        if (t.key == key) return t.check(bytes, error);
    error = "no record type is known for the key";
    return false;
}

bool FirebaseStorageManager::IsValidFolderId(std::string_view id) {
    if (id.empty()) return false;
    // Spelled-out ranges keep this to ASCII whatever the locale. Refusing '/' and '.' keeps the id
    // a single folder name: "12345" passes, "12/34" does not.
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

FirebaseStorageManager::FirebaseStorageManager(std::shared_ptr<engine::CloudStorageClient> client)
    : storageUrl(engine::Settings::GetString(StorageUrlSetting, DefaultStorageUrl)), client_(std::move(client)) {}

engine::CloudStorageClient& FirebaseStorageManager::Client() {
    if (!client_) client_ = std::make_shared<engine::LocalCloudStorageClient>();
    return *client_;
}

void FirebaseStorageManager::Start() { Init(); }

void FirebaseStorageManager::Update() {
    // Tests the pointer instead of calling Client(), so polling alone does not create a client.
    if (client_) client_->Poll();
}

// Can run more than once, from Start or from the first transfer if that comes earlier; a repeat
// rebuilds the same references from the same texts.
void FirebaseStorageManager::Init() {
    Client();
    storageRef = engine::StorageReference::FromUrl(storageUrl);
    userDataStorageRef = storageRef.Child(dataStoragePath);
    if (!userDataStorageRef.IsValid()) engine::Log::Error("Cloud backup: the bucket address \"" + storageUrl + "\" is not valid");
    // Set even when the address is invalid, so UserFolder does not run Init, and log the error,
    // again for each transfer.
    initialized_ = true;
}

engine::StorageReference FirebaseStorageManager::UserFolder() {
    if (!initialized_) Init();
    FacebookManager* social = FacebookManager::Instance();
    // A missing FacebookManager counts as not being logged in.
    if (!social || !social->IsLoggedIn()) {
        engine::Log::Warning("Cloud backup: no active social login");
        return {};
    }
    // The login can exist without its user data. The id is then empty, and the check below refuses
    // it.
    std::string id = social->facebookUserData ? social->facebookUserData->id : std::string();
    if (!IsValidFolderId(id)) {
        engine::Log::Error("Cloud backup: the social user id \"" + id + "\" cannot name a folder; nothing is transferred");
        return {};
    }
    return userDataStorageRef.Child(id);
}

void FirebaseStorageManager::PushLocalFile(std::string_view localFileName, OnComplete onComplete) {
    engine::StorageReference folder = UserFolder();
    fs::path local = engine::DataFolder::PathFor(localFileName);
    engine::StorageReference remote = folder.IsValid() ? folder.Child(localFileName) : engine::StorageReference{};
    // An empty local path means the data folder gave no place for that name. The callback then
    // runs before this method returns, so callers must be ready for an immediate answer.
    if (!remote.IsValid() || local.empty()) {
        if (onComplete) onComplete(false);
        return;
    }
    StartRoutine(UploadRoutine(Client().PutFile(local, remote), local.string(), std::move(onComplete)));
}

// The parameters are taken by value because a coroutine outlives the call that started it;
// references to PushLocalFile's locals would dangle after the first wait.
engine::Routine FirebaseStorageManager::UploadRoutine(engine::TaskHandle task, std::string localPath,
                                                      OnComplete onComplete) {
    while (!task->IsDone()) co_await engine::WaitNextFrame{};
    // Cancelled and Faulted both count as failure.
    bool ok = task->State() == engine::TaskState::Completed;
    if (ok)
        engine::Log::Info("Finished uploading " + localPath);
    else
        engine::Log::Error("Upload failed: " + task->Error() + " file: " + localPath);
    if (onComplete) onComplete(ok);
}

void FirebaseStorageManager::GetLocalFile(std::string_view localFileName, OnComplete onComplete) {
    RestoreFiles({std::string(localFileName)}, std::move(onComplete));
}

void FirebaseStorageManager::RestoreFiles(std::vector<std::string> keys, OnComplete onComplete) {
    // Holds onComplete by reference, so it may be used only before the callback is moved into the
    // routine at the end.
    auto fail = [&onComplete] {
        if (onComplete) onComplete(false);
    };
    engine::StorageReference folder = UserFolder();
    // An empty list of keys is reported as a failure, not as a restore with nothing to do.
    if (!folder.IsValid() || keys.empty()) return fail();
    // The counter gives each restore of a run its own folder, restore-1, then restore-2, so
    // overlapping ones do not mix files. It starts again at 0 with each new manager, which is why
    // leftovers under the same name are cleared next.
    fs::path staging = engine::DataFolder::Root() / StagingFolder / ("restore-" + std::to_string(++restoreCount_));
    std::error_code ec;
    fs::remove_all(staging, ec);
    std::vector<engine::TaskHandle> tasks;
    for (auto& key : keys) {
        engine::StorageReference remote = folder.Child(key);
        // An unknown key is turned away here, before its download, as no check could accept it
        // later. One bad key gives up the whole list, since the routine that replaces files is not
        // started.
        if (engine::DataFolder::PathFor(key).empty() || !remote.IsValid() || !KnownKey(key)) {
            engine::Log::Error("Cloud restore: \"" + key + "\" is not a backed-up record file; nothing is restored");
            return fail();
        }
        // Pushed in step with keys: tasks[i] downloads keys[i], and RestoreRoutine relies on that
        // pairing.
        tasks.push_back(Client().GetFile(remote, staging / key));
    }
    StartRoutine(RestoreRoutine(std::move(keys), std::move(tasks), staging.string(), std::move(onComplete)));
}

engine::Routine FirebaseStorageManager::RestoreRoutine(std::vector<std::string> keys,
                                                       std::vector<engine::TaskHandle> tasks, std::string staging,
                                                       OnComplete onComplete) {
    // Waits for the whole set even if one download has already failed, so no transfer of this
    // restore is still writing to staging when the folder is removed.
    auto allDone = [&tasks] {
        for (auto& t : tasks)
            if (!t->IsDone()) return false;
        return true;
    };
    while (!allDone()) co_await engine::WaitNextFrame{};

    bool ok = true;
    std::vector<std::vector<uint8_t>> downloaded(keys.size());
    for (size_t i = 0; i < keys.size() && ok; ++i) {
        const std::string& key = keys[i];
        if (tasks[i]->State() != engine::TaskState::Completed) {
            engine::Log::Error("Download failed: " + tasks[i]->Error() + " file: " + key);
            ok = false;
            break;
        }
        // The bytes are read once, checked, and kept in downloaded. What is written later is
        // exactly what was checked, whatever happens to the staged file meanwhile.
        auto bytes = engine::ReadFileBytes(fs::path(staging) / key);
        std::string error;
        if (!bytes || !IsValidRecord(key, *bytes, error)) {
            engine::Log::Error("Cloud restore: the downloaded \"" + key + "\" is not a valid record: " +
                               (bytes ? error : std::string("missing")));
            ok = false;
            break;
        }
        downloaded[i] = std::move(*bytes);
    }

    // Swap in: each file is replaced atomically; should one write fail, the files already replaced get
    // their previous contents back, so the data folder ends as it began. What this frame saved before is
    // written first, so that it cannot land over the restored files when the frame ends.
    if (ok) {
        DataPersistent::WriteFrameSaves();
        std::vector<std::optional<std::vector<uint8_t>>> previous;
        for (size_t i = 0; i < keys.size(); ++i) {
            fs::path target = engine::DataFolder::PathFor(keys[i]);
            // nullopt can mean that there was no file or that reading it failed. The next test
            // tells the two apart and stops before overwriting a file whose old contents could not
            // be saved.
            previous.push_back(engine::FileExists(target) ? engine::ReadFileBytes(target) : std::nullopt);
            if (engine::FileExists(target) && !previous.back()) {
                ok = false;
            } else if (!engine::WriteFileAtomic(target, downloaded[i])) {
                ok = false;
            }
            if (!ok) {
                engine::Log::Error("Cloud restore: \"" + keys[i] + "\" could not be replaced; the local files are put back");
                // Undoes only the files before i, as file i itself was not replaced. With three
                // keys and a failure at the third, i is 2 and files 0 and 1 are put back.
                for (size_t j = 0; j < i; ++j) {
                    fs::path undo = engine::DataFolder::PathFor(keys[j]);
                    // A file with no previous contents did not exist before the restore, so
                    // undoing it means deleting it.
                    if (previous[j])
                        engine::WriteFileAtomic(undo, *previous[j]);
                    else
                        engine::DeleteFile(undo);
                }
                break;
            }
        }
    }
    if (ok)
        for (auto& key : keys) engine::Log::Info("Finished downloaded " + engine::DataFolder::PathFor(key).string());

    std::error_code ec;
    // Runs after success and failure alike, and before the callback. The error_code form does not
    // throw for a file system error, and a folder that cannot be removed does not change the
    // result.
    fs::remove_all(staging, ec);
    if (onComplete) onComplete(ok);
}

}  // namespace Tarvel
