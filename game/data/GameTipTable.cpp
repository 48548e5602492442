#include "game/data/GameTipTable.h"

namespace Tarvel {

std::vector<GameTipRecord> GameTipTable::Get() const {
    std::vector<GameTipRecord> enabled;
    for (auto& row : items)
        if (row.Enable) enabled.push_back(row);
    return enabled;
}

const GameTipRecord* GameTipTable::Get(GameTipEnum id) const {
    for (auto& row : items)
        if (row.Id == id) return &row;
    return nullptr;
}

}  // namespace Tarvel
