#include "game/data/EffectTable.h"

namespace Tarvel {

const EffectRecord* EffectTable::Get(int32_t prefabId) const {
    for (auto& row : items)
        if (row.Id == prefabId) return &row;
    return nullptr;
}

}  // namespace Tarvel
