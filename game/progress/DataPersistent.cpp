#include "game/progress/DataPersistent.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "game/data/GameRoot.h"
#include "game/progress/ProgressServices.h"

namespace Tarvel {
namespace {

// The decoder reports a root of another class with this opening.
using engine::nrbf::IsOtherRootClass;

// Record files that could not be read nor moved aside in this game: they are never written over, so that what the
// player had stays on the disk for recovery; the game runs on defaults in memory meanwhile.
struct HeldFiles {
    std::mutex mutex;
    std::set<std::filesystem::path> paths;
};
HeldFiles& Held() { return GameScope().State<HeldFiles>(); }
bool IsHeldPath(const std::filesystem::path& full) {
    std::lock_guard lock(Held().mutex);
    return Held().paths.count(full) > 0;
}
void Hold(const std::filesystem::path& full, bool hold) {
    std::lock_guard lock(Held().mutex);
    if (hold) Held().paths.insert(full);
    else Held().paths.erase(full);
}

bool WriteWhole(const std::filesystem::path& full, std::span<const uint8_t> bytes) {
    std::string error;
    if (IsHeldPath(full)) {
        engine::Log::Error("Saving " + full.string() + " refused: the file there could not be read nor moved aside, "
                           "so it is kept as it is");
        engine::NoteSaveFailure(full.filename().string());
        return false;
    }
    if (full.empty() || bytes.empty()) {
        engine::Log::Error("Saving " + full.string() + " failed: " + (full.empty() ? "no file name" : "nothing to write"));
        engine::NoteSaveFailure(full.empty() ? std::string("(no file name)") : full.filename().string());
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
        if (error.rfind("not found", 0) == 0) {
            Hold(full, false);
            engine::Log::Info("Could not find file \"" + full.string() + "\"");
            return false;
        }
        // Also a folder or any other thing that is not a regular file: it goes aside like a damaged record.
        engine::Log::Error("Cannot read " + full.string() + ": " + error);
    } else if (engine::nrbf::ReadObject(std::span<const uint8_t>(*bytes), type, out, error)) {
        Hold(full, false);
        return true;
    } else if (IsOtherRootClass(error)) {
        engine::Log::Warning(full.string() + " holds another record (" + error + ")");
    } else {
        engine::Log::Error("Cannot read " + full.string() + ": " + error);
    }
    // Keep what the player had: the owner writes its defaults over this key next, unless it could not be moved.
    bool moved = engine::MoveAside(full, engine::DamagedSuffix());
    Hold(full, !moved);
    if (!moved)
        engine::Log::Error("Keeping " + full.string() + " in place: the game runs on defaults and does not save "
                           "over it this run");
    return false;
}

bool DataPersistent::IsHeld(std::string_view path, bool saveInPersistentFolder) {
    return IsHeldPath(FullPath(path, saveInPersistentFolder));
}

bool DataPersistent::ClearData(std::string_view path, bool saveInPersistentFolder) {
    auto full = FullPath(path, saveInPersistentFolder);
    if (full.empty()) return false;
    // Deleting is the player's own choice, also for a file that was kept because it could not be read.
    bool deleted = engine::DeleteFile(full);
    if (deleted) Hold(full, false);
    return deleted;
}

bool DataPersistent::SaveTexture2D(std::string_view path, const engine::Texture2D& texture, bool saveInPersistentFolder) {
    return WriteWhole(FullPath(path, saveInPersistentFolder), engine::EncodePng(texture));
}

std::optional<engine::Texture2D> DataPersistent::ReadTexture2D(std::string_view path, int width, int height,
                                                           bool saveInPersistentFolder, int maxSide) {
    (void)width;
    (void)height;
    auto full = FullPath(path, saveInPersistentFolder);
    std::string error;
    auto bytes = engine::ReadFileBytes(full, &error);
    if (!bytes) {
        engine::Log::Info("Cannot read the picture " + full.string() + ": " + error);
        // A folder or anything else that is not a file there would refuse every later save of the picture.
        if (error.rfind("not found", 0) != 0) engine::MoveAside(full, engine::DamagedSuffix());
        return std::nullopt;
    }
    auto image = engine::DecodePng(*bytes, maxSide, maxSide);
    if (!image) engine::Log::Info("Cannot decode the picture " + full.string());
    return image;
}

void DataPersistent::BackupToCloud(std::string_view key, const std::function<void(bool)>& onComplete) {
    if (ProgressServices* services = GameScope().Find<ProgressServices>()) {
        services->BackupToCloud(key, onComplete);
        return;
    }
    engine::Log::Warning("Cloud backup of " + std::string(key) + " is not available");
    if (onComplete) onComplete(false);
}

void DataPersistent::RestoreFromCloud(std::string_view key, const std::function<void(bool)>& onComplete) {
    if (ProgressServices* services = GameScope().Find<ProgressServices>()) {
        services->RestoreFromCloud(key, onComplete);
        return;
    }
    engine::Log::Warning("Cloud restore of " + std::string(key) + " is not available");
    if (onComplete) onComplete(false);
}

}  // namespace Tarvel
