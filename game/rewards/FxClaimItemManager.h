#pragma once
// The reward presenter of the reward screens. This least form opens chests whose contents are known, earns every
// item into the player's items with its source and saves them, all before any presentation starts, so that
// leaving mid-animation loses nothing; then it hands the list to the presentation (RewardPresentation), or ends at
// once without one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"
#include "game/data/Singleton.h"

namespace Tarvel {

class FxClaimItemManager : public Singleton<FxClaimItemManager> {
public:
    // False, earning nothing, when there are no player items to earn into.
    bool OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& itemValues, std::string_view location,
                    std::function<void()> done = nullptr, bool tapToClose = true,
                    std::function<void()> x2Reward = nullptr, float delay = 0.0f, int32_t chestID = 9999);

    // The list with every chest of known contents replaced by its contents times the chest count, merged by
    // item in order of first appearance.
    static std::vector<ItemValue> ConvertChest(const std::vector<ItemValue>& itemValues);
};

}  // namespace Tarvel
