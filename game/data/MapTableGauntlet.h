#pragma once
// The gauntlet map table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/LevelRecord.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"
#include "game/data/SpawnerTable.h"

namespace Tarvel {

// A gauntlet level: its own columns, then the level's.
struct LevelRecordGauntlet : LevelRecord {
    static constexpr std::string_view TypeName = "Tarvel.LevelRecordGauntlet";
    using RecordBase = LevelRecord;

    void Visit(engine::FieldVisitor& v) {
        v.Field("Enable", Enable);
        v.Field("RewardGold", RewardGold);
        v.Field("RewardTowerCard", RewardTowerCard);
        v.Field("RewardChip", RewardChip);
        LevelRecord::Visit(v);
    }

    bool      Enable = false;
    QuorValue RewardGold;
    QuorValue RewardTowerCard;
    QuorValue RewardChip;
};

// The gauntlet levels. Lookups answer the first matching row, or null.
struct MapTableGauntlet : ListTable<LevelRecordGauntlet, "Tarvel.MapTableGauntlet"> {
    // A uniformly drawn row among those with `Enable` (one draw of the shared generator); null when none is.
    const LevelRecordGauntlet* GetRandomAvailable() const;
    const LevelRecordGauntlet* Get(int32_t idx) const;  // by `Id`
    const LevelRecordGauntlet* GetLevel(int32_t idx) const { return Get(idx); }
    // A fresh load of "Tables/LevelsGauntlet/level_" + id in four digits; empty (with an error line) when absent.
    static SpawnerTable GetSpawnerTable(int32_t id);
    static SpawnerTable GetSpawnerTable(const LevelRecord& level) { return GetSpawnerTable(level.Id); }
};

}  // namespace Tarvel
