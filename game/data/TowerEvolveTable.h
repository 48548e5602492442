#pragma once
// Tower evolve steps.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

struct TowerData;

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
struct TowerEvolveTable : ListTable<TowerEvolveRecord, "Tarvel.TowerEvolveTable"> {
    const TowerEvolveRecord* Get(ItemID tId, int32_t evolveLevel) const;  // first such row, or null
    const TowerEvolveRecord* Get(const TowerData& tData) const;           // the row of its evolve level, or null
    std::vector<TowerEvolveRecord> Get(ItemID tId) const;                 // the tower's rows, table order
    // `CostChip` of the row for the next evolve level; none when there is no such row.
    std::optional<int32_t> GetChipCost(const TowerData& tData) const;
    std::vector<TowerEvolveRecord> GetCurrentUnlocked(const TowerData& tData) const;  // rows at or below its level
};

}  // namespace Tarvel
