#pragma once
// Whole-file reads and writes for the private data folder. A write never leaves a half-written file: the
// bytes go to a temporary file in the same folder, are flushed to the disk, and the temporary file is
// renamed over the target, so a crash or a kill at any point leaves either the old or the new content.
// Failures are logged and returned, never thrown.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which file stands at a path: its device, its inode and the time its inode last changed. A file put in its
// place, or written or renamed since, has another identity; inode 0 names none.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t  changedSeconds = 0;
    int64_t  changedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Creates missing parent folders. Only a regular file or a missing path is written: anything else at the path
// (a device, a pipe, a folder, a symbolic link) is refused and left as it was. On failure the old file is
// untouched, no temporary file is left, and false is returned with the reason in *error (and logged). On success
// *written, when given, is the identity of the file the write put in place (none when another took its place
// at once).
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error = nullptr,
                     FileIdentity* written = nullptr);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

// Whether the regular file at path still has the identity `written` and holds exactly `bytes`, so that a write of
// those bytes there would change nothing but its times. Then it gets the times such a write gives it (modified
// now) and `written` becomes its identity after that; otherwise nothing changes.
bool TouchIfHolds(const std::filesystem::path& path, FileIdentity& written, std::span<const uint8_t> bytes);

// The whole file. A missing file gives nullopt and an error starting "not found" without logging, since a
// missing record is normal; any other failure (unreadable, a folder, larger than MaxReadBytes) is logged.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::string* error = nullptr);
inline constexpr uint64_t MaxReadBytes = 256ull << 20;

// Renames path to path + suffix, or path + suffix + "-1", "-2"... when that name is taken: an existing
// file is never replaced. A name too long for the file system drops the suffix's last "-" part, as often
// as that helps (".damaged-20261226-081500", ".damaged-20261226", ".damaged"). Any kind of file moves (a
// folder too). False (and logged) when path is missing or cannot be moved.
bool MoveAside(const std::filesystem::path& path, std::string_view suffix, std::filesystem::path* movedTo = nullptr);
// The suffix for a file that could not be read: ".damaged-" and the local time, e.g. ".damaged-20261226-081500".
std::string DamagedSuffix();

// Every write that failed in this run (each failed WriteFileAtomic, and each save its owner refused so as not
// to replace a file it could not read), by file name, in order. The game reports them when it quits.
void NoteSaveFailure(std::string_view what);
std::vector<std::string> SaveFailures();
void ClearSaveFailures();

// Removes a file; a missing file is not an error. Folders are never removed.
bool DeleteFile(const std::filesystem::path& path);
// A regular file (or a link to one) exists at path.
bool FileExists(const std::filesystem::path& path);

}  // namespace engine
