/*
 * Fills a map of sound clips from a folder's WAV files and answers lookups by name. Files that
 * cannot be read or decoded are skipped, so one bad file does not stop the rest from loading.
 */
#include "engine/platform/ClipLibrary.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/FileIO.h"

namespace engine {
namespace fs = std::filesystem;

int ClipLibrary::LoadFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".wav" && it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) Log::Warning("Sounds: cannot list " + folder.string() + ": " + ec.message());
    // Directory order is unspecified, so sorting gives the same load and log order on every
    // machine.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& path : files) {
        auto bytes = ReadFileBytes(path);
        if (!bytes) continue;
        std::string why;
        auto clip = AudioClip::FromWav(*bytes, path.stem().string(), &why);
        if (!clip) {
            Log::Error("Sounds: " + path.string() + " is not a usable WAV file: " + why);
            continue;
        }
        Add(std::make_shared<const AudioClip>(std::move(*clip)));
        ++loaded;
    }
    return loaded;
}

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    // The key is the clip's own name, which LoadFolder takes from the file name without its
    // extension; null is ignored.
    if (clip) clips_[clip->name] = std::move(clip);
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace engine
