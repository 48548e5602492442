#pragma once
// Reading a whole file that comes from outside (a record, a resource, a script): only a regular file, and only up
// to a size the caller names. The file is opened without blocking, so a named pipe or a device put where a file
// belongs is refused at once instead of waiting for a writer or reading forever.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Why a file was not read.
struct FileReadFailure {
    enum class Kind { Missing, NotRegular, TooLarge, Failed };
    Kind        kind = Kind::Failed;
    std::string reason;  // a few words: "larger than N bytes", the system's reason
    std::string what;    // for NotRegular: what stands at the path ("a folder", "a named pipe", "a device")
};

// The bytes of the regular file at `path`, at most `maxBytes` (also when it grows while it is read); none, with
// `why` filled, when it is missing, not a regular file, too large or cannot be read.
std::optional<std::vector<uint8_t>> ReadRegularFile(const std::filesystem::path& path, uint64_t maxBytes,
                                                    FileReadFailure* why = nullptr);

}  // namespace engine
