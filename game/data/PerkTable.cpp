#include "game/data/PerkTable.h"

namespace Tarvel {

const PerkRecord* PerkTable::Get(int32_t id) const {
    for (auto& row : items)
        if (row.Id == id) return &row;
    return nullptr;
}

}  // namespace Tarvel
