#pragma once
// Tower evolve steps.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One evolve step of a tower.
struct TowerEvolveRecord {
    static constexpr std::string_view TypeName = "Tarvel.TowerEvolveRecord";

    void Visit(engine::FieldVisitor& v) {
        v.Field("TowerItemId", TowerItemId);
        v.Field("LevelEvolve", LevelEvolve);
        v.Field("UnlockPerkIds", UnlockPerkIds);
        v.Field("CostChip", CostChip);
        v.Field("CostGold", CostGold);
    }

    ItemID    TowerItemId{};
    int32_t   LevelEvolve = 0;
    QuorValue UnlockPerkIds;
    int32_t   CostChip = 0;
    int32_t   CostGold = 0;
};

// The evolve steps of every tower.
struct TowerEvolveTable {
    static constexpr std::string_view TypeName = "Tarvel.TowerEvolveTable";
    using ListElement = TowerEvolveRecord;

    void Visit(engine::FieldVisitor& v) {
        v.ListBase(items);
    }

    std::vector<TowerEvolveRecord> items;
};

}  // namespace Tarvel
