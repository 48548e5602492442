#include "engine/store/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Reason(int err) { return std::strerror(err); }

bool Fail(const fs::path& path, const std::string& what, std::string* error) {
    std::string text = "Cannot write " + path.string() + ": " + what;
    Log::Error(text);
    NoteSaveFailure(path.filename().string());
    if (error) *error = text;
    return false;
}

// Temporary files are hidden siblings of their target: ".<name>.tmp-<pid>-<n>".
std::string TempPrefix(const fs::path& path) { return "." + path.filename().string() + ".tmp-"; }

// A kill mid-write leaves its temporary file behind; once the process that made it is gone, nothing will
// ever rename it, so the next successful write of the same target removes it.
void RemoveStaleTemps(const fs::path& folder, const fs::path& path) {
    std::string prefix = TempPrefix(path);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == long(getpid())) continue;
        if (kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// What stands at a path that is not a regular file, for the error line.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

FileIdentity IdentityOf(const struct stat& st) {
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_ctim.tv_sec), int64_t(st.st_ctim.tv_nsec)};
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // makes the rename itself durable; the content is safe either way
    ::close(fd);
}
}  // namespace

bool WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes, std::string* error, FileIdentity* written) {
    if (path.empty() || !path.has_filename()) return Fail(path, "no file name", error);
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(path, "cannot create folder " + folder.string() + ": " + ec.message(), error);
    // The rename below puts a regular file in place of whatever has the name, so only a regular file (or
    // nothing) may stand there: a device such as /dev/null, a pipe, a folder or a link is left alone.
    if (struct stat st {}; ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Fail(path, "it is " + KindOf(st.st_mode) + ", not a regular file, so it is not replaced", error);

    static std::atomic<unsigned> counter{0};
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / (TempPrefix(path) + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(path, "cannot create temporary file: " + Reason(errno), error);

    std::string failure;
    struct stat made {};
    if (!WriteAll(fd, bytes.data(), bytes.size())) failure = "write failed: " + Reason(errno);
    else if (::fsync(fd) != 0) failure = "flush failed: " + Reason(errno);
    else if (written && ::fstat(fd, &made) != 0) made.st_ino = 0;
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + Reason(errno);
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failure = "rename failed: " + Reason(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return Fail(path, failure, error);
    }
    SyncFolder(folder);
    RemoveStaleTemps(folder, path);
    if (written) {
        // The file at the path now, when it is still the one written (the rename changed its inode's time).
        *written = {};
        if (struct stat st {}; made.st_ino != 0 && ::lstat(path.c_str(), &st) == 0 && st.st_ino == made.st_ino &&
                               st.st_dev == made.st_dev)
            *written = IdentityOf(st);
    }
    return true;
}

bool TouchIfHolds(const fs::path& path, FileIdentity& written, std::span<const uint8_t> bytes) {
    if (written.inode == 0) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || IdentityOf(st) != written ||
        uint64_t(st.st_size) != bytes.size())
        return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // The file opened is the one looked at, and it holds the bytes to the last one and no more.
    bool same = ::fstat(fd, &st) == 0 && IdentityOf(st) == written;
    uint8_t chunk[16384];
    size_t at = 0;
    while (same) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && at == bytes.size();
            break;
        }
        same = size_t(n) <= bytes.size() - at && std::memcmp(chunk, bytes.data() + at, size_t(n)) == 0;
        at += size_t(n);
    }
    // Dated now, as the write it stands in for would leave it.
    same = same && ::futimens(fd, nullptr) == 0 && ::fstat(fd, &st) == 0;
    if (same) written = IdentityOf(st);
    ::close(fd);
    return same;
}

bool WriteFileAtomic(const fs::path& path, std::string_view text, std::string* error) {
    return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, std::string* error) {
    FileReadFailure why;
    auto bytes = ReadRegularFile(path, MaxReadBytes, &why);
    if (bytes) return bytes;
    if (why.kind == FileReadFailure::Kind::Missing) {
        if (error) *error = "not found: " + path.string();
        return std::nullopt;
    }
    std::string text = "Cannot read " + path.string() + ": " + why.reason;
    Log::Error(text);
    if (error) *error = text;
    return std::nullopt;
}

bool MoveAside(const fs::path& path, std::string_view suffix, fs::path* movedTo) {
    // A name too long for the folder (a long data folder path, a long key) drops the suffix's finest part
    // ("-041500", then "-20261229") before giving up, so that the file still moves.
    std::string tail(suffix);
    bool tooLong = false;
    for (;;) {
        std::string base = path.string() + tail;
        tooLong = false;
        for (int n = 0; n < 1000; ++n) {
            std::string target = n == 0 ? base : base + "-" + std::to_string(n);
            int rc = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
            if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without no-replace renames: a hard link fails on an existing name just the same.
                rc = ::link(path.c_str(), target.c_str());
                if (rc == 0) ::unlink(path.c_str());
            }
            if (rc == 0) {
                Log::Warning("Moved " + path.string() + " aside to " + target);
                if (movedTo) *movedTo = target;
                return true;
            }
            if (errno == ENAMETOOLONG) {
                tooLong = true;
                break;
            }
            if (errno != EEXIST) {
                Log::Error("Cannot move " + path.string() + " aside: " + Reason(errno));
                return false;
            }
        }
        size_t cut = tail.rfind('-');
        if (!tooLong || cut == std::string::npos || cut == 0) break;
        tail.resize(cut);
    }
    Log::Error("Cannot move " + path.string() + " aside: " +
               (tooLong ? Reason(ENAMETOOLONG) : std::string("every name for it is taken")));
    return false;
}

namespace {
struct FailureLog {
    std::mutex mutex;
    std::vector<std::string> names;
};
FailureLog& Failures() {
    static FailureLog log;
    return log;
}
}  // namespace

void NoteSaveFailure(std::string_view what) {
    std::lock_guard lock(Failures().mutex);
    Failures().names.emplace_back(what);
}

std::vector<std::string> SaveFailures() {
    std::lock_guard lock(Failures().mutex);
    return Failures().names;
}

void ClearSaveFailures() {
    std::lock_guard lock(Failures().mutex);
    Failures().names.clear();
}

std::string DamagedSuffix() { return ".damaged-" + DeviceClock::Now().Format("yyyyMMdd-HHmmss"); }

bool DeleteFile(const fs::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("Cannot delete " + path.string() + ": " + Reason(errno));
    return false;
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace engine
