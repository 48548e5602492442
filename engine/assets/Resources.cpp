#include "engine/assets/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}
// Resource paths are relative and never climb out of their root.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::AddRoot(const std::filesystem::path& dir) { RootList().push_back(dir); }
void Resources::ClearRoots() { RootList().clear(); }
const std::vector<std::filesystem::path>& Resources::Roots() { return RootList(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    std::error_code ec;
    for (auto& root : RootList()) {
        for (auto ext : extensions) {
            auto file = root / (std::string(path) + std::string(ext));
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Find(path, {"", ".bytes"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::vector<uint8_t>> Resources::ReadFile(const std::filesystem::path& file, uint64_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
        Log::Error("Resources: cannot read " + file.string() + ": " + why);
        return std::nullopt;
    };
    // Non-blocking, so that a named pipe put where a file belongs fails the type check instead of waiting.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(tooLarge);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(st.st_size));
    uint8_t buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same cap.
        if (bytes.size() + size_t(n) > maxBytes) {
            ::close(fd);
            return fail(tooLarge);
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file, uint64_t maxBytes) {
    auto bytes = ReadFile(file, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
