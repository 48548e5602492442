/*
 * Builds the contents of one chest opening by weighted draws. CreateItem takes the weight table
 * for the chest and level, draws five ranks through TowerRank, gives each a random part kind, then
 * appends the coins and chips. Nothing is kept between calls and nothing is earned here; the
 * caller just gets a list.
 */
#include "game/rewards/ChestContents.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tarvel {

std::vector<int32_t> ChestContents::RankTable(ItemID chest, int32_t h) {
    switch (chest) {
        case ItemID::Chest_Basic: return h < 15 ? std::vector<int32_t>{95, 5, -1, -1} : std::vector<int32_t>{80, 20, -1, -1};
        case ItemID::Chest_Rare: return h < 45 ? std::vector<int32_t>{-1, 95, 5, -1} : std::vector<int32_t>{-1, 80, 20, -1};
        case ItemID::Chest_Epic: return h < 100 ? std::vector<int32_t>{-1, 50, 45, 5} : std::vector<int32_t>{-1, 40, 40, 20};
        default: return {};
    }
}

// With the table {-1, 95, 5, -1}, r = 94 gives rank 1 (95 > 94) and r = 95 gives rank 2 (100 >
// 95), so the strict comparison gives a weight of 95 exactly 95 of the 100 values.
int32_t ChestContents::TowerRank(const std::vector<int32_t>& table, int32_t r) {
    int32_t sum = 0;
    for (size_t rank = 0; rank < table.size(); ++rank) {
        if (table[rank] <= 0) continue;
        sum += table[rank];
        if (sum > r) return int32_t(rank);
    }
    return 0;
}

std::vector<ItemValue> ChestContents::CreateItem(ItemID chest, int32_t h) {
    std::vector<int32_t> table = RankTable(chest, h);
    if (table.empty()) {
        engine::Log::Error("ChestContents: " + std::to_string(int32_t(chest)) + " is not a chest; it holds nothing");
        return {};
    }
    static const int32_t firstParts[5] = {int32_t(ItemID::Part_Mg_1), int32_t(ItemID::Part_Acid_1),
                                          int32_t(ItemID::Part_Ice_1), int32_t(ItemID::Part_Cannon_1),
                                          int32_t(ItemID::Part_Thunder_1)};
    std::vector<ItemValue> out;
    int32_t ranks[5];
    for (int32_t& rank : ranks) rank = TowerRank(table, engine::Random::Range(0, 100));
    // The rank is added to the id of the kind's first part, so the ids of one kind must be
    // consecutive in rank order.
    for (int32_t rank : ranks) out.push_back({ItemID(firstParts[engine::Random::Range(0, 5)] + rank), 1});
    switch (chest) {
        case ItemID::Chest_Basic:
            out.push_back({ItemID::Coin, 3000});
            out.push_back({ItemID::Chip, 1});
            break;
        case ItemID::Chest_Rare:
            out.push_back({ItemID::Coin, 6000});
            out.push_back({ItemID::Chip, engine::Random::Range(1, 3)});
            break;
        // Only the epic chest gets here, because an id without a table has already returned.
        default:
            out.push_back({ItemID::Coin, 20000});
            out.push_back({ItemID::Chip, 1});
            out.push_back({ItemID::Chip, engine::Random::Range(2, 6)});
            break;
    }
    return out;
}

}  // namespace Tarvel
