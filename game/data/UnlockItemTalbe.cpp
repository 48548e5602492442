/*
 * Finds a feature's unlock level by id, falling back to a fixed level when no row matches.
 */
#include "game/data/UnlockItemTalbe.h"

namespace Tarvel {

const UnlockItemRecord* UnlockItemTalbe::Get(LevelUnlockID id) const {
    return First([&](auto& row) { return row.Id == id; });
}

int32_t UnlockItemTalbe::GetLevel(LevelUnlockID id) const {
    auto row = Get(id);
    return row ? row->LevelUnlock : DefaultUnlockLevel;
}

}  // namespace Tarvel
