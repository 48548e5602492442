#pragma once
// The cloud backup: copies save files between the data folder and the player's own folder of a cloud
// bucket, "UserData/<social user id>/<file key>", byte for byte. A restore is all or nothing: every file is
// downloaded to a staging folder and read as its record type before any local file is replaced.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/CloudStorageClient.h"
#include "engine/routine/Routine.h"
#include "game/data/Singleton.h"

namespace Tarvel {

class FirebaseStorageManager : public Singleton<FirebaseStorageManager> {
public:
    using OnComplete = std::function<void(bool)>;
    // The bucket is a setting of the deployment.
    static constexpr std::string_view StorageUrlSetting = "cloud.storage_url";
    static constexpr std::string_view DefaultStorageUrl = "gs://tarvel-backup";
    static constexpr std::string_view StagingFolder = "cloud-staging";
    // The record files the player-data root backs up and restores, in its order.
    static const std::vector<std::string_view>& BackupKeys();
    // Whether bytes hold the record that the file key names; false (with the reason) for an unknown key.
    static bool IsValidRecord(std::string_view key, std::span<const uint8_t> bytes, std::string& error);
    // A social user id fit to name a folder: non-empty, ASCII letters and digits only.
    static bool IsValidFolderId(std::string_view id);

    // Without a client the local one (a folder on this machine) is made when the component starts.
    explicit FirebaseStorageManager(std::shared_ptr<engine::CloudStorageClient> client = nullptr);

    void Start() override;   // Init
    void Update() override;  // moves the transfers on

    void Init();
    // Uploads one file of the data folder. False at once without a login or with an unfit folder id.
    void PushLocalFile(std::string_view localFileName, OnComplete onComplete);
    // Restores one file: the same as RestoreFiles with that one key.
    void GetLocalFile(std::string_view localFileName, OnComplete onComplete);
    // Downloads every key to staging, checks each against its record type, then replaces the local files
    // together; on any failure no local file changes and the callback gets false.
    void RestoreFiles(std::vector<std::string> keys, OnComplete onComplete);

    std::string                storageUrl;
    engine::StorageReference   storageRef;
    std::string                dataStoragePath = "UserData";
    engine::StorageReference   userDataStorageRef;

private:
    // The player's folder, or an invalid reference (logged) when there is no login or the id is unfit.
    engine::StorageReference UserFolder();
    engine::Routine UploadRoutine(engine::TaskHandle task, std::string localPath, OnComplete onComplete);
    engine::Routine RestoreRoutine(std::vector<std::string> keys, std::vector<engine::TaskHandle> tasks,
                                   std::string staging, OnComplete onComplete);
    engine::CloudStorageClient& Client();

    std::shared_ptr<engine::CloudStorageClient> client_;
    bool                                        initialized_ = false;
    int                                         restoreCount_ = 0;
};

}  // namespace Tarvel
