#pragma once
// The game's sound clips by name: every "<name>.wav" in the sounds folder. A file that is not a valid WAV
// is logged and left out.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/AudioClip.h"

namespace engine {

class ClipLibrary {
public:
    // Returns how many clips were loaded; replaces clips of the same names.
    int LoadFolder(const std::filesystem::path& folder);
    void Add(std::shared_ptr<const AudioClip> clip);

    std::shared_ptr<const AudioClip> Find(std::string_view name) const;  // null when unknown
    size_t Count() const { return clips_.size(); }
    // Every clip by name, in name order.
    const std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& All() const { return clips_; }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
