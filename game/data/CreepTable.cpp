/*
 * Finds creep rows by template id or by display name; the id search compares prefabId, not Id.
 */
#include "game/data/CreepTable.h"

namespace Tarvel {

const CreepRecord* CreepTable::GetRecordById(int32_t prefabId) const {
    return First([&](auto& row) { return row.prefabId == prefabId; });
}

const CreepRecord* CreepTable::GetRecordByUnitName(std::string_view unitName) const {
    return First([&](auto& row) { return row.DisplayName == unitName; });
}

}  // namespace Tarvel
