/*
 * Finds a timed event's row by its play mode.
 */
#include "game/data/GameEventsTable.h"

namespace Tarvel {

const GameEventRecord* GameEventsTable::Get(GameMode mode) const {
    return First([&](auto& row) { return row.GameModeMechanic == mode; });
}

}  // namespace Tarvel
