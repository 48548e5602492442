/*
 * Looks a perk up by handing First a test on the row's Id.
 */
#include "game/data/PerkTable.h"

namespace Tarvel {

const PerkRecord* PerkTable::Get(int32_t id) const {
    return First([&](auto& row) { return row.Id == id; });
}

}  // namespace Tarvel
