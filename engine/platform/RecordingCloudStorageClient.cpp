/*
 * Imitates transfers against an in-memory map. PutFile and GetFile only record the request and
 * queue a running task; Poll() does the copying and ends the task. The outcome is read at that
 * time, so it applies to transfers already waiting.
 */
#include "engine/platform/RecordingCloudStorageClient.h"

#include "engine/store/FileIO.h"

namespace engine {

TaskHandle RecordingCloudStorageClient::PutFile(const std::filesystem::path& localPath, const StorageReference& remote) {
    Request r{true, remote.Url(), localPath};
    requests.push_back(r);
    auto task = std::make_shared<PlatformTask>();
    pending_.emplace_back(task, r);
    return task;
}

TaskHandle RecordingCloudStorageClient::GetFile(const StorageReference& remote, const std::filesystem::path& localPath) {
    Request r{false, remote.Url(), localPath};
    requests.push_back(r);
    auto task = std::make_shared<PlatformTask>();
    pending_.emplace_back(task, r);
    return task;
}

void RecordingCloudStorageClient::Cancel(const TaskHandle& task) {
    // The entry stays in pending_; Poll() skips it because the task is done.
    if (task) task->Finish(TaskState::Cancelled, "cancelled");
}

void RecordingCloudStorageClient::Poll() {
    // Taken out first because finishing a task runs its continuations, which may start another
    // transfer; that one waits for the next Poll().
    auto run = std::move(pending_);
    pending_.clear();
    for (auto& [task, r] : run) {
        if (task->IsDone()) continue;
        // A reference with no URL faults even when the scripted outcome is Completed.
        if (outcome != TaskState::Completed || r.url.empty()) {
            task->Finish(outcome == TaskState::Completed ? TaskState::Faulted : outcome, "scripted");
            continue;
        }
        if (r.upload) {
            // Read now rather than in PutFile, so the local file must last until Poll().
            auto bytes = ReadFileBytes(r.localPath);
            if (!bytes) {
                task->Finish(TaskState::Faulted, "no local file");
                continue;
            }
            objects[r.url] = std::move(*bytes);
        } else {
            auto it = objects.find(r.url);
            if (it == objects.end() || !WriteFileAtomic(r.localPath, it->second)) {
                task->Finish(TaskState::Faulted, "object not found");
                continue;
            }
        }
        task->Finish(TaskState::Completed);
    }
}

}  // namespace engine
