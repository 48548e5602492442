#pragma once
// Tower and droid star steps.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/ListTable.h"

namespace Tarvel {

struct TowerData;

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

// The star steps of every tower and droid. A droid's level is its star count.
struct TowerStarTable : ListTable<TowerStarRecord, "Tarvel.TowerStarTable"> {
    std::vector<TowerStarRecord> Get(ItemID tId) const;                          // the tower's rows, table order
    const TowerStarRecord* GetCurrent(const TowerData& tData) const;             // last row reached, or null
    const TowerStarRecord* GetNext(const TowerData& tData) const;                // first row not reached, or null
    std::vector<TowerStarRecord> GetCurrentUnlocked(const TowerData& tData) const;  // every row reached
    // `LevelMax` of the current row; none (with an error line) when the tower has no row at or below its level.
    std::optional<int32_t> GetMaxLevel(const TowerData& tData) const;
    int32_t GetCostDroidChip(const TowerData& tData) const;                      // next row's `CostCard`, or 0
    // Tower parts a star-up costs, by the tower's level alone (the rows are not consulted).
    static int32_t GetCostCard(const TowerData& tData);
    static int32_t GetCostCard(int32_t level, bool requireCardLevel5);
    // The remote setting "require_card_level5" (RemoteTableSettings); off without a remote configuration.
    static bool isRequireCardLv5();
};

}  // namespace Tarvel
