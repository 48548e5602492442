#pragma once
// A list of notifications in one file, read and written whole. The file is ours, little-endian:
//   "TNTF"                     4 bytes
//   version                    u16, 1
//   count                      u32, at most MaxCount
//   count records:
//     flags                    u8: 1 has id, 2 has badge, 4 has delivery time, 8 scheduled
//     id, badge                i32, i32 (0 when absent)
//     delivery ticks, kind     i64 (DateTime ticks), u8 (DateTime kind)
//     Title, Body, Subtitle, Group, SmallIcon, LargeIcon
//                              each u32 byte length (at most MaxText) then the UTF-8 bytes
//   check                      u32, the stable text hash (FNV-1a) of every byte before it
// Writes are atomic. A file that cannot be read or fails any check (short, long, wrong magic, version or
// check value) is moved aside with the damaged suffix and logged, and reads as an empty list; when it cannot
// be moved, this store never replaces it. A list the format cannot hold is not saved (false, logged).
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/platform/Notification.h"

namespace engine {

class NotificationStore {
public:
    static constexpr uint32_t MaxCount = 4096;
    static constexpr uint32_t MaxText = 64 * 1024;

    explicit NotificationStore(std::filesystem::path path) : path_(std::move(path)) {}

    // nullopt when there is no file; an empty list for a damaged one.
    std::optional<std::vector<Notification>> Load() const;
    bool Save(const std::vector<Notification>& list) const;

    static std::vector<uint8_t>                      Encode(const std::vector<Notification>& list);
    static std::optional<std::vector<Notification>> Decode(const std::vector<uint8_t>& bytes, std::string* why);

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    mutable bool          keepFile_ = false;  // an unreadable file that could not be moved aside
};

}  // namespace engine
