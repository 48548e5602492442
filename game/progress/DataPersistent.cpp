#include "game/progress/DataPersistent.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"

namespace Tarvel {
namespace {

// The decoder reports a root of another class with this opening.
using engine::nrbf::IsOtherRootClass;

bool WriteWhole(const std::filesystem::path& full, std::span<const uint8_t> bytes) {
    std::string error;
    if (full.empty() || bytes.empty()) {
        engine::Log::Error("Saving " + full.string() + " failed: " + (full.empty() ? "no file name" : "nothing to write"));
        return false;
    }
    if (!engine::WriteFileAtomic(full, bytes, &error)) {
        engine::Log::Error("Saving " + full.string() + " failed: " + error);
        return false;
    }
    engine::Log::Info("Saving " + full.string() + " success!");
    return true;
}

}  // namespace

std::filesystem::path DataPersistent::FullPath(std::string_view path, bool saveInPersistentFolder) {
    return saveInPersistentFolder ? engine::DataFolder::PathFor(path) : std::filesystem::path(std::string(path));
}

bool DataPersistent::SaveBytes(std::string_view path, const std::vector<uint8_t>& bytes, bool saveInPersistentFolder) {
    return WriteWhole(FullPath(path, saveInPersistentFolder), bytes);
}

bool DataPersistent::ReadBytes(std::span<const uint8_t> bytes, const engine::TypeDesc& type, void* out) {
    std::string error;
    if (engine::nrbf::ReadObject(bytes, type, out, error)) return true;
    if (!IsOtherRootClass(error)) engine::Log::Info(error);
    return false;
}

bool DataPersistent::ReadFile(std::string_view path, bool saveInPersistentFolder, const engine::TypeDesc& type,
                              void* out) {
    auto full = FullPath(path, saveInPersistentFolder);
    if (full.empty()) {
        engine::Log::Error("Cannot read the record \"" + std::string(path) + "\": not a file name");
        return false;
    }
    std::string error;
    auto bytes = engine::ReadFileBytes(full, &error);
    if (!bytes) {
        if (!engine::FileExists(full)) {
            engine::Log::Info("Could not find file \"" + full.string() + "\"");
            return false;
        }
        engine::Log::Error("Cannot read " + full.string() + ": " + error);
    } else if (engine::nrbf::ReadObject(std::span<const uint8_t>(*bytes), type, out, error)) {
        return true;
    } else if (IsOtherRootClass(error)) {
        engine::Log::Warning(full.string() + " holds another record (" + error + ")");
    } else {
        engine::Log::Error("Cannot read " + full.string() + ": " + error);
    }
    // Keep what the player had: the owner writes its defaults over this key next.
    engine::MoveAside(full, engine::DamagedSuffix());
    return false;
}

bool DataPersistent::ClearData(std::string_view path, bool saveInPersistentFolder) {
    auto full = FullPath(path, saveInPersistentFolder);
    if (full.empty()) return false;
    return engine::DeleteFile(full);
}

bool DataPersistent::SaveTexture2D(std::string_view path, const engine::Texture2D& texture, bool saveInPersistentFolder) {
    return WriteWhole(FullPath(path, saveInPersistentFolder), engine::EncodePng(texture));
}

std::optional<engine::Texture2D> DataPersistent::ReadTexture2D(std::string_view path, int width, int height,
                                                           bool saveInPersistentFolder) {
    (void)width;
    (void)height;
    auto full = FullPath(path, saveInPersistentFolder);
    std::string error;
    auto bytes = engine::ReadFileBytes(full, &error);
    if (!bytes) {
        engine::Log::Info("Cannot read the picture " + full.string() + ": " + error);
        return std::nullopt;
    }
    auto image = engine::DecodePng(*bytes);
    if (!image) engine::Log::Info("Cannot decode the picture " + full.string());
    return image;
}

void DataPersistent::BackupToCloud(std::string_view key, const std::function<void(bool)>& onComplete) {
    if (backupToCloud) {
        backupToCloud(key, onComplete);
        return;
    }
    engine::Log::Warning("Cloud backup of " + std::string(key) + " is not available");
    if (onComplete) onComplete(false);
}

void DataPersistent::RestoreFromCloud(std::string_view key, const std::function<void(bool)>& onComplete) {
    if (restoreFromCloud) {
        restoreFromCloud(key, onComplete);
        return;
    }
    engine::Log::Warning("Cloud restore of " + std::string(key) + " is not available");
    if (onComplete) onComplete(false);
}

}  // namespace Tarvel
