#pragma once
// The tower table: one row per tower level and droid.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/DamageType.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/ItemID.h"
#include "game/data/ListTable.h"
#include "game/data/QuorValue.h"
#include "game/data/TowerGroupId.h"

namespace Dravik {
class UnitTower;
}

namespace Tarvel {

struct TowerData;

// One tower or droid.
struct TowerRecord {
    static constexpr std::string_view TypeName = "Tarvel.TowerRecord";

    void Visit(engine::FieldVisitor& v) {
        v.Field("groupId", groupId);
        v.Field("Id", Id);
        v.Field("DisplayName", DisplayName);
        v.Field("prefabId", prefabId);
        v.Field("TargetMode", TargetMode);
        v.Field("AttackLevel", AttackLevel);
        v.Field("DamageType", DamageType);
        v.Field("Cost", Cost);
        v.Field("SellValue", SellValue);
        v.Field("BuildDuration", BuildDuration);
        v.Field("AttackCooldown", AttackCooldown);
        v.Field("AttackRange", AttackRange);
        v.Field("AoeRadius", AoeRadius);
        v.Field("AoeTargetCount", AoeTargetCount);
        v.Field("CriticalChance", CriticalChance);
        v.Field("CritMultiplier", CritMultiplier);
        v.Field("EffectOnHitId", EffectOnHitId);
        v.Field("SkinList", SkinList);
        v.Field("AttackCountMin", AttackCountMin);
        v.Field("AttackCountMax", AttackCountMax);
        v.Field("WaitIdle", WaitIdle);
        v.Field("MoveNearEnemy", MoveNearEnemy);
        v.Field("Speed", Speed);
        v.Field("UnlockCampaignLevel", UnlockCampaignLevel);
        v.Field("ReadyToUse", ReadyToUse);
    }

    TowerGroupId            groupId{};
    ItemID                  Id{};
    std::string             DisplayName;
    int32_t                 prefabId = 0;
    Dravik::Unit_TargetMode TargetMode{};
    int32_t                 AttackLevel = 0;
    Tarvel::DamageType      DamageType{};
    float                   Cost = 0.0f;
    float                   SellValue = 0.0f;
    float                   BuildDuration = 0.0f;
    float                   AttackCooldown = 0.0f;
    float                   AttackRange = 0.0f;
    float                   AoeRadius = 0.0f;
    int32_t                 AoeTargetCount = 0;
    float                   CriticalChance = 0.0f;
    float                   CritMultiplier = 0.0f;
    QuorValue               EffectOnHitId;
    QuorValue               SkinList;
    int32_t                 AttackCountMin = 0;
    int32_t                 AttackCountMax = 0;
    float                   WaitIdle = 0.0f;
    float                   MoveNearEnemy = 0.0f;
    float                   Speed = 0.0f;
    int32_t                 UnlockCampaignLevel = 0;
    bool                    ReadyToUse = false;
};

// The tower table. `PrefabIds` caches the rows' template ids; empty until first built (a file may carry it).
struct TowerTable : ListTable<TowerRecord, "Tarvel.TowerTable"> {
    // The player's saved state of a tower (the tower progress keeper's `GetTowerDataById`); null when it has none.
    using TowerDataLookup = std::function<const TowerData*(ItemID)>;

    const TowerRecord*  Get(ItemID id) const;                         // first row of `id`, or null
    const TowerRecord*  Get(const TowerData& tData) const;            // Get(tData.id)
    const TowerRecord*  Get(const Dravik::UnitTower& t) const;        // by the tower's template id (combat units)
    std::vector<ItemID> GetTowerIDsOfGroup(TowerGroupId g) const;     // table order
    const std::vector<int32_t>& GetTowerPrefabIDs();                  // built on the first call, then kept
    int32_t             GetPrefabIdOfItem(ItemID item) const;         // -1 when there is no row
    // Droids offered (`ReadyToUse`) from a campaign level at or below `level` that the player has not unlocked yet.
    // A droid without a saved state is skipped with an error line.
    std::vector<ItemID> GetUnlockDroidAtLevel(int32_t level, const TowerDataLookup& getTowerDataById) const;
    std::vector<ItemID> GetReadyDroid() const;                        // droids offered, table order

    void Visit(engine::FieldVisitor& v) {
        v.Field("PrefabIds", PrefabIds);
        ListTable::Visit(v);
    }

    std::vector<int32_t>     PrefabIds;
};

}  // namespace Tarvel
