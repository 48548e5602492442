#pragma once
// The campaign map table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/LevelRecord.h"
#include "game/data/ListTable.h"
#include "game/data/SpawnerTable.h"

namespace Tarvel {

// The campaign levels. Lookups answer the first matching row, or null.
struct MapTable : ListTable<LevelRecord, "Tarvel.MapTable"> {
    const LevelRecord*   GetLevel(int32_t idx) const;                    // by `Id`
    const LevelRecord*   GetLevel(int32_t mapId, int32_t levelId) const;  // by `MapId` and `LevelId`
    std::vector<int32_t> GetAllLevelIdInMap(int32_t mapID) const;        // the `Id`s of the map, table order
    // A fresh load of "Tables/Levels/level_" + id in four digits; empty (with an error line) when there is none.
    static SpawnerTable  GetSpawnerTable(int32_t id);

    // The boss flag of the last setup, in list order, whose `FromLevel` is not above `levelId`; false when there is
    // none. `setups` is the campaign generator's setup list (each with `FromLevel` and `IsBossLevel`).
    template <class Setups>
    static bool IsBossLevel(int32_t levelId, const Setups& setups) {
        bool boss = false;
        for (auto& setup : setups)
            if (setup.FromLevel <= levelId) boss = setup.IsBossLevel;
        return boss;
    }
    // Whether the campaign level brings a boss, by the running game's setups (BossLevels); false without them.
    static bool IsBossLevel(int32_t levelId);
};

}  // namespace Tarvel
