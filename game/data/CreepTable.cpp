#include "game/data/CreepTable.h"

namespace Tarvel {

const CreepRecord* CreepTable::GetRecordById(int32_t prefabId) const {
    for (auto& row : items)
        if (row.prefabId == prefabId) return &row;
    return nullptr;
}

const CreepRecord* CreepTable::GetRecordByUnitName(std::string_view unitName) const {
    for (auto& row : items)
        if (row.DisplayName == unitName) return &row;
    return nullptr;
}

}  // namespace Tarvel
