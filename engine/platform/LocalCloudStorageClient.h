#pragma once
// Cloud storage in a folder of this machine: bucket B, path P is the file <folder>/B/P. The folder is the
// setting "cloud.folder", by default "tarvel-cloud" beside the data folder. Transfers are queued and run
// on the next Poll(), each copy written atomically (temporary file, then rename), so a failed or cancelled
// transfer leaves the target as it was.
#include <filesystem>
#include <vector>

#include "engine/platform/CloudStorageClient.h"

namespace engine {

class LocalCloudStorageClient : public CloudStorageClient {
public:
    static constexpr std::string_view FolderSetting = "cloud.folder";

    TaskHandle PutFile(const std::filesystem::path& localPath, const StorageReference& remote) override;
    TaskHandle GetFile(const StorageReference& remote, const std::filesystem::path& localPath) override;
    void       Cancel(const TaskHandle& task) override;
    void       Poll() override;

    static std::filesystem::path Folder();  // the setting, or its default, as it is now
    // Where a valid reference lives on this machine; empty for an invalid one.
    static std::filesystem::path PathOf(const StorageReference& ref);

private:
    struct Transfer {
        TaskHandle            task;
        std::filesystem::path from;
        std::filesystem::path to;
        std::string           failure;  // set when the request itself was refused
    };
    TaskHandle Queue(std::filesystem::path from, std::filesystem::path to, std::string failure);

    std::vector<Transfer> transfers_;
};

}  // namespace engine
