#pragma once
// Tower and droid star steps.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"

namespace Tarvel {

// One star step of a tower or droid.
struct TowerStarRecord {
    static constexpr std::string_view TypeName = "Tarvel.TowerStarRecord";

    void Visit(engine::FieldVisitor& v) {
        v.Field("TowerItemId", TowerItemId);
        v.Field("LevelRequired", LevelRequired);
        v.Field("LevelMax", LevelMax);
        v.Field("UnlockPerkId", UnlockPerkId);
        v.Field("CostCard", CostCard);
    }

    ItemID  TowerItemId{};
    int32_t LevelRequired = 0;
    int32_t LevelMax = 0;
    int32_t UnlockPerkId = 0;
    int32_t CostCard = 0;
};

// The star steps of every tower and droid.
struct TowerStarTable {
    static constexpr std::string_view TypeName = "Tarvel.TowerStarTable";
    using ListElement = TowerStarRecord;

    void Visit(engine::FieldVisitor& v) {
        v.ListBase(items);
    }

    std::vector<TowerStarRecord> items;
};

}  // namespace Tarvel
