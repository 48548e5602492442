#pragma once
// Reward lists: merging amounts of the same item, and the earning source the reward screens report.
#include <vector>

#include "game/data/GameMode.h"
#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

class QuorRewards {
public:
    // Adds `it` to the entry of the same item, or appends it when there is none. Returns `val`.
    static std::vector<ItemValue>& Merge(std::vector<ItemValue>& val, const ItemValue& it);
    // The same for every entry of `it`, in order.
    static std::vector<ItemValue>& Merge(std::vector<ItemValue>& val, const std::vector<ItemValue>& it);

    // The source of a battle's rewards by its play mode.
    static ItemSourceEarn GetSource(GameMode mode);
    // The source of items found in a chest.
    static ItemSourceEarn GetSource(ItemID id);
};

}  // namespace Tarvel
