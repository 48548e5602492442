/*
 * Looks up gauntlet levels by id or by a random draw among the enabled rows.
 */
#include "game/data/MapTableGauntlet.h"

#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"

namespace Tarvel {

const LevelRecordGauntlet* MapTableGauntlet::GetRandomAvailable() const {
    // Pointers to the table's own rows: the result outlives this list, which a pointer into copied
    // rows would not.
    std::vector<const LevelRecordGauntlet*> enabled;
    for (auto& row : items)
        if (row.Enable) enabled.push_back(&row);
    return QuorCollections::GetRandom(enabled);
}

const LevelRecordGauntlet* MapTableGauntlet::Get(int32_t idx) const {
    return First([&](auto& row) { return row.Id == idx; });
}

SpawnerTable MapTableGauntlet::GetSpawnerTable(int32_t id) { return Tables::GetSpawnerTableGauntlet(id); }

}  // namespace Tarvel
