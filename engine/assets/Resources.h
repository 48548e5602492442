#pragma once
// Packaged resources by path ("Binary/Folder/Name", "Misc/Name"). A path is looked up under each root in
// the order the roots were added; a missing resource is none.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static void AddRoot(const std::filesystem::path& dir);
    static void ClearRoots();
    static const std::vector<std::filesystem::path>& Roots();

    // The bytes of a raw resource: the file <root>/<path>, or <root>/<path>.bytes.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // The file that holds a resource, trying each extension in turn ("" for the bare path); none if absent.
    static std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
