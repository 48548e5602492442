/*
 * Turns uploads and downloads alike into queued copies between two paths on this machine, which
 * Poll carries out in the order they were requested. The caller always gets a task, even for a
 * refused request: the reason travels with the queue entry and Poll faults the task with it.
 */
#include "engine/platform/LocalCloudStorageClient.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/store/Settings.h"

namespace engine {
namespace fs = std::filesystem;

fs::path LocalCloudStorageClient::Folder() {
    std::string setting = Settings::GetString(FolderSetting);
    if (!setting.empty()) return fs::path(setting);
    return DataFolder::Root().parent_path() / "tarvel-cloud";
}

fs::path LocalCloudStorageClient::PathOf(const StorageReference& ref) {
    // An empty path means the bucket root, which is a folder and not a file that can be
    // transferred.
    if (!ref.IsValid() || ref.Path().empty()) return {};
    return Folder() / ref.Bucket() / fs::path(ref.Path());
}

TaskHandle LocalCloudStorageClient::PutFile(const fs::path& localPath, const StorageReference& remote) {
    fs::path to = PathOf(remote);
    return Queue(localPath, to, to.empty() ? "refused: not a file path in a bucket" : "");
}

TaskHandle LocalCloudStorageClient::GetFile(const StorageReference& remote, const fs::path& localPath) {
    fs::path from = PathOf(remote);
    std::string failure = from.empty() ? "refused: not a file path in a bucket" : "";
    // Checked only if the remote reference was good, so a bad reference is the reason reported
    // when both are wrong.
    if (failure.empty() && localPath.empty()) failure = "refused: no local path";
    return Queue(from, localPath, failure);
}

TaskHandle LocalCloudStorageClient::Queue(fs::path from, fs::path to, std::string failure) {
    auto task = std::make_shared<PlatformTask>();
    transfers_.push_back({task, std::move(from), std::move(to), std::move(failure)});
    return task;
}

void LocalCloudStorageClient::Cancel(const TaskHandle& task) {
    // The entry stays in transfers_; the next Poll sees that its task is done and drops it without
    // copying.
    if (task) task->Finish(TaskState::Cancelled, "cancelled");
}

void LocalCloudStorageClient::Poll() {
    // The queue is taken over first, so a transfer requested while these run waits for the next
    // Poll and cannot disturb the loop.
    auto run = std::move(transfers_);
    transfers_.clear();
    for (auto& t : run) {
        if (t.task->IsDone()) continue;  // cancelled before it ran
        if (!t.failure.empty()) {
            Log::Error("Cloud storage: " + t.failure);
            t.task->Finish(TaskState::Faulted, t.failure);
            continue;
        }
        std::string error;
        // The source is read whole before the target is touched, so a missing source leaves the
        // target alone.
        auto bytes = ReadFileBytes(t.from, &error);
        if (!bytes) {
            t.task->Finish(TaskState::Faulted, error);
            continue;
        }
        if (!WriteFileAtomic(t.to, *bytes, &error)) {
            t.task->Finish(TaskState::Faulted, error);
            continue;
        }
        t.task->Finish(TaskState::Completed);
    }
}

}  // namespace engine
