/*
 * Searches the tower rows by id, family and droid state. A row counts as a droid when its id is in
 * `ItemType::Droids`, whatever its `groupId` says. The queries keep no state except
 * `GetTowerPrefabIDs`, which fills `PrefabIds`.
 */
#include "game/data/TowerTable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/ItemType.h"
#include "game/data/TowerGroupData.h"

namespace Tarvel {
namespace {

bool IsDroid(ItemID id) {
    return std::find(ItemType::Droids.begin(), ItemType::Droids.end(), id) != ItemType::Droids.end();
}

}  // namespace

const TowerRecord* TowerTable::Get(ItemID id) const {
    return First([&](auto& row) { return row.Id == id; });
}

const TowerRecord* TowerTable::Get(const TowerData& tData) const { return Get(tData.id); }

std::vector<ItemID> TowerTable::GetTowerIDsOfGroup(TowerGroupId g) const {
    std::vector<ItemID> ids;
    for (auto& row : items)
        if (row.groupId == g) ids.push_back(row.Id);
    return ids;
}

const std::vector<int32_t>& TowerTable::GetTowerPrefabIDs() {
    // A list that is already filled is returned as it is, so changing `items` later does not
    // update it.
    if (PrefabIds.empty())
        for (auto& row : items) PrefabIds.push_back(row.prefabId);
    return PrefabIds;
}

int32_t TowerTable::GetPrefabIdOfItem(ItemID item) const {
    auto row = Get(item);
    return row ? row->prefabId : -1;
}

std::vector<ItemID> TowerTable::GetUnlockDroidAtLevel(int32_t level, const TowerDataLookup& getTowerDataById) const {
    std::vector<ItemID> ids;
    for (auto& row : items) {
        // At level 12 a droid with `UnlockCampaignLevel` 10 passes and one with 15 does not.
        // Filtering first means that only eligible droids can cause the error line below.
        if (!row.ReadyToUse || row.UnlockCampaignLevel > level || !IsDroid(row.Id)) continue;
        // An empty lookup function counts as no saved state, so every eligible droid is logged and
        // skipped.
        const TowerData* saved = getTowerDataById ? getTowerDataById(row.Id) : nullptr;
        if (!saved) {
            engine::Log::Error("No saved state for the droid " + std::to_string(int32_t(row.Id)) + "; not unlocking it");
            continue;
        }
        if (!saved->_unlocked) ids.push_back(row.Id);
    }
    return ids;
}

std::vector<ItemID> TowerTable::GetReadyDroid() const {
    std::vector<ItemID> ids;
    for (auto& row : items)
        if (row.ReadyToUse && IsDroid(row.Id)) ids.push_back(row.Id);
    return ids;
}

}  // namespace Tarvel
