#pragma once
// The payments of the battle's offers: gems spent and saved at once, or a rewarded video watched to its end; each
// failure explains itself in the message box and spends nothing.
#include <cstdint>
#include <functional>
#include <string>

namespace Tarvel {

class BattlePayment {
public:
    // Spends `gems` and saves; with fewer held, the box `notEnough` (its title and text) and false.
    static bool SpendGems(int32_t gems, const std::string& location, const std::string& notEnough);
    // A rewarded video for `location`; `watched` runs only when it was watched to the end, otherwise the box
    // "Ads not available" opens. `ended` (may be empty) runs first when the video is over, watched or not.
    static void Video(const std::string& location, std::function<void()> watched, std::function<void()> ended = nullptr);
    // The message box with only its close button.
    static void Notice(const std::string& text);
};

}  // namespace Tarvel
