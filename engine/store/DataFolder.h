#pragma once
// The game's private data folder, where records and settings live. Set by the app's --data flag, or by
// default $XDG_DATA_HOME/tarvel, else $HOME/.local/share/tarvel. Created on first use.
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    static std::filesystem::path Root();
    // An empty path goes back to the default folder.
    static void SetRoot(const std::filesystem::path& path);
    // Root()/key. A key is a plain file name; one that could leave the folder (empty, ".", containing "/",
    // "\\", ".." or a NUL) is logged and gives an empty path.
    static std::filesystem::path PathFor(std::string_view key);
};

}  // namespace engine
