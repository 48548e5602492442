#include "game/data/AbilityTable.h"

namespace Tarvel {

const AbilityRecord* AbilityTable::Get(ItemID id) const {
    for (auto& row : items)
        if (row.itemId == id) return &row;
    return nullptr;
}

const AbilityRecord* AbilityTable::Get(int32_t id) const {
    for (auto& row : items)
        if (row.Id == id) return &row;
    return nullptr;
}

}  // namespace Tarvel
