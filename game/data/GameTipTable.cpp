/*
 * Filters the list of tips by `Enable`, while the lookup by id ignores that flag.
 */
#include "game/data/GameTipTable.h"

namespace Tarvel {

std::vector<GameTipRecord> GameTipTable::Get() const {
    return Where([&](auto& row) { return row.Enable; });
}

const GameTipRecord* GameTipTable::Get(GameTipEnum id) const {
    return First([&](auto& row) { return row.Id == id; });
}

}  // namespace Tarvel
