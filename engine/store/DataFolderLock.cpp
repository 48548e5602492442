#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/FileIO.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The pid in an atomic write's temporary file name ".<name>.tmp-<pid>-<n>", or 0 for any other name.
long TempFilePid(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp < 2) return 0;
    size_t at = tmp + 5;
    auto digits = [&](size_t from) {
        size_t end = from;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
        return end;
    };
    size_t pidEnd = digits(at);
    if (pidEnd == at || pidEnd - at > 10 || pidEnd >= name.size() || name[pidEnd] != '-') return 0;
    size_t countEnd = digits(pidEnd + 1);
    if (countEnd == pidEnd + 1 || countEnd != name.size()) return 0;
    long pid = std::stol(name.substr(at, pidEnd - at));
    return pid <= INT_MAX ? pid : 0;
}

// ".lock" is free, or made free by moving aside whatever is not a regular file there.
void ClearLockPath(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return;
    Log::Error("The lock file " + path.string() + " is not a regular file");
    MoveAside(path, DamagedSuffix());
}
}  // namespace

int DataFolderLock::RemoveStaleTempFiles(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        long pid = TempFilePid(name);
        if (pid <= 0 || pid == long(::getpid())) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        // A live process of that id may still be writing it (another tool on the folder): left alone.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            Log::Info("Removed " + it->path().string() + ", left by a write that never finished");
            ++removed;
        }
    }
    return removed;
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<DataFolderLock> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create " + folder.string() + ": " + ec.message());
    std::filesystem::path path = folder / FileName;
    ClearLockPath(path);
    // Non-blocking, so that a named pipe there fails the type check instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return fail("cannot open " + path.string() + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(path.string() + " is not a regular file");
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return fail("in use");
        return fail("cannot lock " + path.string() + ": " + std::strerror(err));
    }
    RemoveStaleTempFiles(folder);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
