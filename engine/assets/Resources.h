#pragma once
// Packaged resources by path ("Binary/Folder/Name", "Misc/Name"). A path is looked up under each root in
// the order the roots were added; a missing resource is none.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The largest content file read: far above the largest shipped one (the campaign manager's level list,
// under 0.5 MiB), so that a stray huge file at a resource path is refused instead of filling memory.
inline constexpr uint64_t MaxResourceBytes = 16ull << 20;

class Resources {
public:
    static void AddRoot(const std::filesystem::path& dir);
    static void ClearRoots();
    static const std::vector<std::filesystem::path>& Roots();

    // The bytes of a raw resource: the file <root>/<path>, or <root>/<path>.bytes.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // The whole of a content file: none (logged) when it is missing, not a regular file, or larger than maxBytes.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file,
                                                        uint64_t maxBytes = MaxResourceBytes);
    static std::optional<std::string> ReadText(const std::filesystem::path& file, uint64_t maxBytes = MaxResourceBytes);
    // The file that holds a resource, trying each extension in turn ("" for the bare path); none if absent.
    static std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
