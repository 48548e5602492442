/*
 * Finds the star rows a tower has reached and the one it reaches next, comparing `LevelRequired`
 * with its `_level`. Card costs come from fixed level bands and a remote switch instead of the
 * rows.
 */
#include "game/data/TowerStarTable.h"

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/data/RemoteTableSettings.h"
#include "game/data/TowerGroupData.h"

namespace Tarvel {

std::vector<TowerStarRecord> TowerStarTable::Get(ItemID tId) const {
    return Where([&](auto& row) { return row.TowerItemId == tId; });
}

const TowerStarRecord* TowerStarTable::GetCurrent(const TowerData& tData) const {
    const TowerStarRecord* current = nullptr;
    // The last match wins, so a tower's rows must be in ascending `LevelRequired`. With rows at 1,
    // 10 and 20, level 12 gives the row for 10 here and the row for 20 in `GetNext`.
    for (auto& row : items)
        if (row.TowerItemId == tData.id && row.LevelRequired <= tData._level) current = &row;
    return current;
}

const TowerStarRecord* TowerStarTable::GetNext(const TowerData& tData) const {
    return First([&](auto& row) { return row.TowerItemId == tData.id && row.LevelRequired > tData._level; });
}

std::vector<TowerStarRecord> TowerStarTable::GetCurrentUnlocked(const TowerData& tData) const {
    return Where([&](auto& row) { return row.TowerItemId == tData.id && row.LevelRequired <= tData._level; });
}

std::optional<int32_t> TowerStarTable::GetMaxLevel(const TowerData& tData) const {
    if (auto current = GetCurrent(tData)) return current->LevelMax;
    engine::Log::Error("No star row of the tower " + std::to_string(int32_t(tData.id)) + " at or below level " +
                       std::to_string(tData._level));
    return std::nullopt;
}

int32_t TowerStarTable::GetCostDroidChip(const TowerData& tData) const {
    auto next = GetNext(tData);
    // A result of 0 can mean either that no further row exists or that the next row costs nothing.
    return next ? next->CostCard : 0;
}

bool TowerStarTable::isRequireCardLv5() {
    const RemoteTableSettings* remote = GameScope().Find<RemoteTableSettings>();
    return remote && remote->isRequireCardLv5();
}

int32_t TowerStarTable::GetCostCard(const TowerData& tData) {
    return GetCostCard(tData._level, isRequireCardLv5());
}

int32_t TowerStarTable::GetCostCard(int32_t level, bool requireCardLevel5) {
    // Upper bounds are inclusive: level 10 costs 2 or 0 depending on the switch, 11 costs 5, 100
    // costs 20, and 101 costs 0.
    if (level <= 10) return requireCardLevel5 ? 2 : 0;
    if (level <= 30) return 5;
    if (level <= 50) return 10;
    if (level <= 70) return 15;
    if (level <= 100) return 20;
    return 0;
}

}  // namespace Tarvel
