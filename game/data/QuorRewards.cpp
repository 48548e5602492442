/*
 * Adds reward amounts to the first matching entry of a list and maps a play mode or chest to its
 * earning source, with Generic for everything not listed. Merging a whole list goes entry by entry
 * through the single-item Merge.
 */
#include "game/data/QuorRewards.h"

#include <algorithm>
#include <limits>

namespace Tarvel {

std::vector<ItemValue>& QuorRewards::Merge(std::vector<ItemValue>& val, const ItemValue& it) {
    for (auto& entry : val)
        if (entry.item == it.item) {
            // Merged amounts stop at the ends of the count range instead of wrapping round.
            int64_t sum = int64_t(entry.value) + int64_t(it.value);
            // The sum is taken in 64 bits so it can pass the int32 ends before the clamp:
            // 2147483000 plus 1000 stays at 2147483647.
            entry.value = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
            return val;
        }
    val.push_back(it);
    return val;
}

// The size is read once and each entry copied, because the inner call may append to `val` and move
// its storage.
std::vector<ItemValue>& QuorRewards::Merge(std::vector<ItemValue>& val, const std::vector<ItemValue>& it) {
    // Index loop: `it` may be `val` itself.
    for (size_t i = 0, n = it.size(); i < n; ++i) Merge(val, ItemValue(it[i]));
    return val;
}

ItemSourceEarn QuorRewards::GetSource(GameMode mode) {
    switch (mode) {
        case GameMode::Campaign: return ItemSourceEarn::Campaign;
        case GameMode::Event_Tech_Farm: return ItemSourceEarn::EventTechFarm;
        case GameMode::Event_Tower_Trainee: return ItemSourceEarn::EventGoldDigger;
        default: return ItemSourceEarn::Generic;
    }
}

ItemSourceEarn QuorRewards::GetSource(ItemID id) {
    switch (id) {
        case ItemID::Chest_Basic: return ItemSourceEarn::ChestBasic;
        case ItemID::Chest_Rare: return ItemSourceEarn::ChestRare;
        case ItemID::Chest_Epic: return ItemSourceEarn::ChestEpic;
        default: return ItemSourceEarn::Generic;
    }
}

}  // namespace Tarvel
