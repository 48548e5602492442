#pragma once
// One record file of the player's progress, named by its key: the load, save, clear and cloud backup that every
// owner of a single record does the same way. Reads and writes go through DataPersistent, so an unreadable file is
// moved aside before defaults are written, and one that cannot be moved aside is never written over (its owner runs
// on the defaults in memory and each save is refused with a log line).
#include <functional>
#include <optional>
#include <string_view>

#include "game/progress/DataPersistent.h"

namespace Tarvel {

template <class T>
class RecordFile {
public:
    constexpr explicit RecordFile(std::string_view key) : key_(key) {}

    std::string_view key() const { return key_; }

    // The stored record, or none (missing, unreadable, or holding another record).
    std::optional<T> Read() const { return DataPersistent::ReadDataExist<T>(key_); }
    // The stored record into data; without one, data becomes makeDefault() and is saved at once. True when the file
    // held the record.
    template <class MakeDefault>
    bool LoadOr(T& data, MakeDefault&& makeDefault) const {
        if (auto stored = Read()) {
            data = std::move(*stored);
            return true;
        }
        data = makeDefault();
        Save(data);
        return false;
    }
    bool Save(const T& data) const { return DataPersistent::SaveData(key_, data); }
    bool Clear() const { return DataPersistent::ClearData(key_); }
    // The cloud copy of this one file; each calls back once with its success.
    void Backup(const std::function<void(bool)>& onComplete) const { DataPersistent::BackupToCloud(key_, onComplete); }
    void Restore(const std::function<void(bool)>& onComplete) const {
        DataPersistent::RestoreFromCloud(key_, onComplete);
    }

private:
    std::string_view key_;
};

}  // namespace Tarvel
