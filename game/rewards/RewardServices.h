#pragma once
// What the reward screens answer the player-progress managers (through the RewardSources seam): the idle claim
// goes to the reward presenter, the mission tracks draw the shop's booster, and the badges read the shop modules
// and the spin.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/progress/RewardSources.h"

namespace Tarvel {

class RewardServices {
public:
    // FxClaimItemManager.OnShowList of the scene's presenter; false when there is none.
    static bool OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& items, std::string_view location,
                           std::function<void()> done, bool tapToClose, std::function<void()> x2Reward, float delay,
                           int32_t chestID);
    static ItemID GetRandomBooster();
    static std::optional<RewardSources::ShopFreeState> shopFreeState(NoticeID id);
    static bool spinVideoLeftInMenu();
};

}  // namespace Tarvel
