/*
 * Loads a file through one descriptor in a fixed order, open, type check, size check, then a read
 * loop, with each failure leaving through one shared exit.
 */
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Asked only once S_ISREG has failed, so the last return is left with character and block devices.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadRegularFile(const std::filesystem::path& path, uint64_t maxBytes,
                                                    FileReadFailure* why) {
    int fd = -1;
    // When open fails, fd is still -1 and nothing is closed; callers build the strerror text
    // before close can change errno.
    auto fail = [&](FileReadFailure::Kind kind, std::string reason, std::string what = {}) {
        if (fd >= 0) ::close(fd);
        if (why) *why = FileReadFailure{kind, std::move(reason), std::move(what)};
        return std::optional<std::vector<uint8_t>>{};
    };
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(errno == ENOENT ? FileReadFailure::Kind::Missing : FileReadFailure::Kind::Failed,
                    std::strerror(errno));
    struct stat st {};
    // Queries the descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(FileReadFailure::Kind::Failed, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(FileReadFailure::Kind::NotRegular, "not a regular file", KindOf(st.st_mode));
    if (uint64_t(st.st_size) > maxBytes) return fail(FileReadFailure::Kind::TooLarge, tooLarge);
    std::vector<uint8_t> bytes;
    // The size is only a hint here: the loop reads until read returns 0.
    bytes.reserve(size_t(st.st_size));
    uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(FileReadFailure::Kind::Failed, std::strerror(errno));
        if (n == 0) break;
        // A file that grows while it is read is held to the same cap.
        if (bytes.size() + size_t(n) > maxBytes) return fail(FileReadFailure::Kind::TooLarge, tooLarge);
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    // On success `why` is left untouched.
    return bytes;
}

}  // namespace engine
