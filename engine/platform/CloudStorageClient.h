#pragma once
// Cloud file storage as the game uses it: a reference to a bucket from its "gs://bucket" address, child
// references by relative path, and file transfers in both directions whose task the game polls.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PlatformTask.h"

namespace engine {

// A place in a bucket. A reference is only ever made valid: the bucket name is letters, digits, '.', '-'
// and '_', and the path is '/'-separated names none of which is empty, "." or "..", and none holding a
// '\\' or a NUL. An invalid request gives an invalid reference, and transfers to it fault.
class StorageReference {
public:
    // "gs://bucket" or "gs://bucket/some/path".
    static StorageReference FromUrl(std::string_view url);

    StorageReference Child(std::string_view relativePath) const;
    bool             IsValid() const { return valid_; }
    const std::string& Bucket() const { return bucket_; }
    const std::string& Path() const { return path_; }  // "" for the bucket root
    std::string        Url() const;                     // "gs://bucket/path"

private:
    bool        valid_ = false;
    std::string bucket_;
    std::string path_;
};

class CloudStorageClient {
public:
    virtual ~CloudStorageClient() = default;

    // The file's bytes unchanged; a missing local file faults the task.
    virtual TaskHandle PutFile(const std::filesystem::path& localPath, const StorageReference& remote) = 0;
    // Replaces the local file whole, or leaves it as it was when the transfer fails.
    virtual TaskHandle GetFile(const StorageReference& remote, const std::filesystem::path& localPath) = 0;
    // A running transfer ends cancelled and changes nothing.
    virtual void Cancel(const TaskHandle& task) = 0;
    virtual void Poll() = 0;  // moves the transfers on; the game calls it once a frame
};

}  // namespace engine
