#include "game/data/GameEventsTable.h"

namespace Tarvel {

const GameEventRecord* GameEventsTable::Get(GameMode mode) const {
    for (auto& row : items)
        if (row.GameModeMechanic == mode) return &row;
    return nullptr;
}

}  // namespace Tarvel
