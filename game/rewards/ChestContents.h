#pragma once
// What a chest holds when it is opened: five tower parts of ranks drawn by the chest's rank table (which depends on
// the player's highest level), then the chest's coins and chips. Every opening draws afresh.
#include <cstdint>
#include <vector>

#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

class ChestContents {
public:
    static bool IsChest(ItemID id) { return id == ItemID::Chest_Basic || id == ItemID::Chest_Rare || id == ItemID::Chest_Epic; }

    // The weight in percent of tower ranks 0 to 3 (-1: never given) for a chest at a highest level; empty for an id
    // that is not a chest.
    static std::vector<int32_t> RankTable(ItemID chest, int32_t highestLevel);
    // The rank drawn by r (0 to 99): the first rank, skipping weights of 0 or less, whose running weight sum
    // exceeds r; 0 when none does.
    static int32_t TowerRank(const std::vector<int32_t>& table, int32_t r);
    // A fresh contents list of a chest; empty (logged) for an id that is not a chest.
    static std::vector<ItemValue> CreateItem(ItemID chest, int32_t highestLevel);
};

}  // namespace Tarvel
