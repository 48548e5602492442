#pragma once
// A fake cloud storage for tests: the "bucket" is a map from reference URL to bytes. Every request is
// recorded; transfers end on Poll() with `outcome` (faulted also when the file to read is missing).
#include <map>
#include <vector>

#include "engine/platform/CloudStorageClient.h"

namespace engine {

class RecordingCloudStorageClient : public CloudStorageClient {
public:
    struct Request {
        bool                  upload = false;
        std::string           url;
        std::filesystem::path localPath;
    };

    TaskHandle PutFile(const std::filesystem::path& localPath, const StorageReference& remote) override;
    TaskHandle GetFile(const StorageReference& remote, const std::filesystem::path& localPath) override;
    void       Cancel(const TaskHandle& task) override;
    void       Poll() override;

    std::map<std::string, std::vector<uint8_t>> objects;
    std::vector<Request>                        requests;
    TaskState                                   outcome = TaskState::Completed;

private:
    std::vector<std::pair<TaskHandle, Request>> pending_;
};

}  // namespace engine
