#include "game/data/TowerEvolveTable.h"

#include "game/progress/TowerGroupData.h"

namespace Tarvel {

const TowerEvolveRecord* TowerEvolveTable::Get(ItemID tId, int32_t evolveLevel) const {
    for (auto& row : items)
        if (row.TowerItemId == tId && row.LevelEvolve == evolveLevel) return &row;
    return nullptr;
}

const TowerEvolveRecord* TowerEvolveTable::Get(const TowerData& tData) const {
    return Get(tData.id, tData._levelEvolve);
}

std::vector<TowerEvolveRecord> TowerEvolveTable::Get(ItemID tId) const {
    std::vector<TowerEvolveRecord> rows;
    for (auto& row : items)
        if (row.TowerItemId == tId) rows.push_back(row);
    return rows;
}

std::optional<int32_t> TowerEvolveTable::GetChipCost(const TowerData& tData) const {
    auto next = Get(tData.id, tData._levelEvolve + 1);
    if (!next) return std::nullopt;
    return next->CostChip;
}

std::vector<TowerEvolveRecord> TowerEvolveTable::GetCurrentUnlocked(const TowerData& tData) const {
    std::vector<TowerEvolveRecord> rows;
    for (auto& row : items)
        if (row.TowerItemId == tData.id && row.LevelEvolve <= tData._levelEvolve) rows.push_back(row);
    return rows;
}

}  // namespace Tarvel
