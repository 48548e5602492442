/*
 * Finds a status effect; the argument prefabId is compared with the Id column.
 */
#include "game/data/EffectTable.h"

namespace Tarvel {

const EffectRecord* EffectTable::Get(int32_t prefabId) const {
    return First([&](auto& row) { return row.Id == prefabId; });
}

}  // namespace Tarvel
