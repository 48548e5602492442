/*
 * Looks a booster up by item id or by template id, answering null when no row matches.
 */
#include "game/data/AbilityTable.h"

namespace Tarvel {

const AbilityRecord* AbilityTable::Get(ItemID id) const {
    return First([&](auto& row) { return row.itemId == id; });
}

const AbilityRecord* AbilityTable::Get(int32_t id) const {
    return First([&](auto& row) { return row.Id == id; });
}

}  // namespace Tarvel
