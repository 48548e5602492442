#pragma once
// A claim of the reward screens: the grant and the claim's own record change are saved as one change before any
// presentation runs, so leaving mid-animation loses nothing and a stop between them can never pay twice. A claim
// whose saves fail says so to the player (and in the log); the items stay granted in memory and are written again
// by the next save.
#include <functional>
#include <string>
#include <string_view>

namespace Tarvel {

class ClaimSave {
public:
    static constexpr const char* FailedTitle = "Not saved";
    static constexpr const char* FailedText = "Your reward could not be saved.\nIt will be saved with your next change.";

    // Runs `claim` with its saves held together, then writes them; false (told to the player) when they could not
    // be written.
    static bool Run(std::string_view location, const std::function<void()>& claim);
};

}  // namespace Tarvel
