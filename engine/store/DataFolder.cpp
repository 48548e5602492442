/*
 * Keeps one folder path for the whole process behind a mutex and joins checked keys onto it.
 * SetRoot only records a path; the default is chosen and the folder created in Root, which PathFor
 * calls once a key has passed.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
struct FolderState {
    std::mutex mutex;
    fs::path root;       // empty: the default
    bool created = false;
};
FolderState& State() {
    static FolderState state;
    return state;
}

fs::path DefaultRoot() {
    // XDG wants an absolute path here; a relative one is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "tarvel";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "tarvel";
    Log::Warning("No HOME folder: keeping data in ./tarvel-data");
    return fs::path("tarvel-data");
}

bool IsValidKey(std::string_view key) {
    // The length 3 is given because a view built from the bare literal would end before its NUL.
    // ".." is refused anywhere, so "a..b" fails too.
    return !key.empty() && key != "." && key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           key.find("..") == std::string_view::npos;
}
}  // namespace

fs::path DataFolder::Root() {
    std::lock_guard lock(State().mutex);
    FolderState& s = State();
    if (s.root.empty()) s.root = DefaultRoot();
    if (!s.created) {
        std::error_code ec;
        fs::create_directories(s.root, ec);
        // The flag stays false after a failure, so the next call tries again; the path is returned
        // either way.
        if (ec) Log::Error("Cannot create the data folder " + s.root.string() + ": " + ec.message());
        else s.created = true;
    }
    return s.root;
}

void DataFolder::SetRoot(const fs::path& path) {
    std::lock_guard lock(State().mutex);
    State().root = path;
    // Without this reset a new root would not be created once an earlier one had been.
    State().created = false;
}

fs::path DataFolder::PathFor(std::string_view key) {
    if (!IsValidKey(key)) {
        Log::Error("Invalid data key \"" + std::string(key) + "\": a key is a plain file name");
        return {};
    }
    return Root() / fs::path(key);
}

}  // namespace engine
