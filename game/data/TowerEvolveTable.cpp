/*
 * Looks up evolve steps by tower and evolve level with linear searches over the rows. The
 * overloads taking a `TowerData` read its id and `_levelEvolve`.
 */
#include "game/data/TowerEvolveTable.h"

#include "game/data/TowerGroupData.h"

namespace Tarvel {

const TowerEvolveRecord* TowerEvolveTable::Get(ItemID tId, int32_t evolveLevel) const {
    return First([&](auto& row) { return row.TowerItemId == tId && row.LevelEvolve == evolveLevel; });
}

const TowerEvolveRecord* TowerEvolveTable::Get(const TowerData& tData) const {
    return Get(tData.id, tData._levelEvolve);
}

std::vector<TowerEvolveRecord> TowerEvolveTable::Get(ItemID tId) const {
    return Where([&](auto& row) { return row.TowerItemId == tId; });
}

std::optional<int32_t> TowerEvolveTable::GetChipCost(const TowerData& tData) const {
    // Only the exact next level counts: at level 1, with rows for 1 and 3, the search is for 2 and
    // there is no cost.
    auto next = Get(tData.id, tData._levelEvolve + 1);
    if (!next) return std::nullopt;
    return next->CostChip;
}

std::vector<TowerEvolveRecord> TowerEvolveTable::GetCurrentUnlocked(const TowerData& tData) const {
    return Where([&](auto& row) { return row.TowerItemId == tData.id && row.LevelEvolve <= tData._levelEvolve; });
}

}  // namespace Tarvel
