/*
 * Answers level lookups by scanning the rows in table order, and passes spawner and boss questions
 * on to Tables and BossLevels.
 */
#include "game/data/MapTable.h"

#include "game/data/BossLevels.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"

namespace Tarvel {

// The pointer leads into `items`, so it holds only while the table lives and its rows are not
// changed.
const LevelRecord* MapTable::GetLevel(int32_t idx) const {
    return First([&](auto& row) { return row.Id == idx; });
}

const LevelRecord* MapTable::GetLevel(int32_t mapId, int32_t levelId) const {
    return First([&](auto& row) { return row.MapId == mapId && row.LevelId == levelId; });
}

std::vector<int32_t> MapTable::GetAllLevelIdInMap(int32_t mapID) const {
    std::vector<int32_t> ids;
    for (auto& row : items)
        if (row.MapId == mapID) ids.push_back(row.Id);
    return ids;
}

SpawnerTable MapTable::GetSpawnerTable(int32_t id) { return Tables::GetSpawnerTable(id); }

bool MapTable::IsBossLevel(int32_t levelId) {
    // Find may give null, which counts as no boss.
    const BossLevels* bosses = GameScope().Find<BossLevels>();
    return bosses && bosses->IsBossLevel(levelId);
}

}  // namespace Tarvel
