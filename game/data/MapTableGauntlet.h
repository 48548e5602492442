#pragma once
// The gauntlet map table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/LevelRecord.h"
#include "game/data/QuorValue.h"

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

// The gauntlet levels.
struct MapTableGauntlet {
    static constexpr std::string_view TypeName = "Tarvel.MapTableGauntlet";
    using ListElement = LevelRecordGauntlet;

    void Visit(engine::FieldVisitor& v) {
        v.ListBase(items);
    }

    std::vector<LevelRecordGauntlet> items;
};

}  // namespace Tarvel
