#include "game/data/UnlockItemTalbe.h"

namespace Tarvel {

const UnlockItemRecord* UnlockItemTalbe::Get(LevelUnlockID id) const {
    for (auto& row : items)
        if (row.Id == id) return &row;
    return nullptr;
}

int32_t UnlockItemTalbe::GetLevel(LevelUnlockID id) const {
    auto row = Get(id);
    return row ? row->LevelUnlock : DefaultUnlockLevel;
}

}  // namespace Tarvel
