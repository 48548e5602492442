#pragma once
// An exclusive lock on a data folder for as long as this object lives: two copies of the game on one folder would
// both write its records (two install ids, the last writer wins). The lock is an flock on the file ".lock" in the
// folder; the system drops it when the process ends, however it ends.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FileName = ".lock";

    // The lock, or none with the reason in *error: "in use" when another process holds it, else why the lock
    // file could not be opened. Creates the folder when missing. Anything but a regular file at ".lock" (a
    // folder, a pipe, a device) is moved aside as a damaged file is, and a fresh lock file takes its place.
    // Holding the lock, it removes the temporary files that writes killed midway left in the folder.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string* error = nullptr);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Removes the temporary files of atomic writes (".<name>.tmp-<pid>-<n>") directly in folder whose writing
    // process is gone; returns how many. Nothing else is touched: no other name, no folder, no subfolder.
    static int RemoveStaleTempFiles(const std::filesystem::path& folder);

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
