/*
 * Looks up content files under an ordered list of root directories and reads them whole. Find
 * turns a resource path into a file, and LoadBytes passes that file to ReadFile, which logs
 * failures; ReadText takes a file already found.
 */
#include "engine/assets/Resources.h"

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::filesystem::path>& RootList() {
    // Built on the first call, so roots can be added even during static initialisation.
    static std::vector<std::filesystem::path> roots;
    return roots;
}
// Resource paths are relative and never climb out of their root.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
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
    // Roots are the outer loop, so an earlier root wins with any of its extensions: its "x.bytes"
    // comes before a bare "x" in a later root.
    for (auto& root : RootList()) {
        for (auto ext : extensions) {
            auto file = root / (std::string(path) + std::string(ext));
            // With the error code overload, a file system error counts as not found and does not
            // throw.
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
    FileReadFailure why;
    auto bytes = ReadRegularFile(file, maxBytes, &why);
    if (!bytes) Log::Error("Resources: cannot read " + file.string() + ": " + why.reason);
    return bytes;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file, uint64_t maxBytes) {
    auto bytes = ReadFile(file, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
