#pragma once
// The player's towers and droids: per family every tower of the tower table with its unlock flag, level and
// evolve level, the tower each family takes into battle, and the droids selected. Answers the upgrade screens'
// questions, applies the upgrades (spend, grant, save, announce, in one call) and saves "TowerDataPath" and
// "DroidDataPath".
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Field.h"
#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/data/LevelUnlockID.h"
#include "game/data/TowerGroupId.h"
#include "game/progress/DroidData.h"
#include "game/progress/ItemManager.h"
#include "game/progress/MissionID.h"
#include "game/data/TowerGroupData.h"

namespace Tarvel {

class LevelDataManager;

// A tower that changed, or `ItemID::None`.
using ChangeTowerEvent = engine::Event<ItemID>;

// The campaign levels that open a tower's level steps: past tower level `towerUpgradeLevel[i]` only once the
// player's highest level is above `mapLevel[i]`.
struct TowerUpgradeLevel {
    static constexpr std::string_view TypeName = "TowerUpgradeLevel";

    void Visit(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("towerUpgradeLevel", towerUpgradeLevel);
        v.Field("mapLevel", mapLevel);
    }

    ItemID               id = ItemID::None;
    std::vector<int32_t> towerUpgradeLevel;  // ascending
    std::vector<int32_t> mapLevel;           // same length
};

// The level gates of every tower (design data).
struct TowerUpgradeLevelData {
    static constexpr std::string_view TypeName = "TowerUpgradeLevelData";

    // The first entry of the tower, or null.
    const TowerUpgradeLevel* GetTowerUpgradeLevel(ItemID towerId) const;

    void Visit(engine::FieldVisitor& v) { v.Field("towerUpgradeLevels", towerUpgradeLevels); }

    std::vector<TowerUpgradeLevel> towerUpgradeLevels;
};

enum class UpgradeType : int32_t { Level = 0, Star = 1, LockLevel = 2, Unlock = 3, MaxLevel = 4 };
enum class EvolveType : int32_t { Unlock = 0, LockLevel = 1, Upgrade = 2, Max = 3 };
enum class DroidUpgradeType : int32_t { Unlock = 0, Upgrade = 1, Max = 2 };

class TowerDataManager : public engine::Component {
public:
    static constexpr int32_t MaxLevel = 30;
    static constexpr int32_t MaxEvolveLevel = 3;
    static constexpr int32_t MaxDroidStar = 5;
    static constexpr std::string_view TowerDataPath = "TowerDataPath";
    static constexpr std::string_view DroidDataPath = "DroidDataPath";
    // The template that carries the designer values (`defaultTowerIds`, `towerUpgradeLevelData`).
    static constexpr std::string_view TemplatePath = "Managers/TowerDataManager";
    // Makes the component known to templates by its name.
    static void RegisterType();

    // Reads both files (a missing or unreadable one gives a fresh record), adds the towers of the table that the
    // record lacks, listens to its own unlocks, and unlocks the droids offered up to the playing level.
    void Load();
    // Takes these groups and adds what the table has and they lack.
    void Load(std::vector<TowerGroupData> groups);
    // Adds a locked record for every table tower no group holds (default towers unlocked); saves when it added any.
    void InitTowers();
    bool Save();   // both files; false (logged) when one could not be written
    bool Clear();  // deletes both files

    // Unlocks a tower (announced only when it was locked), sets its own item count to 1 and saves items and towers.
    void UnlockTower(ItemID towerId);
    // A family whose first tower was just unlocked takes it into battle.
    void OnUnlockTowerCallback(ItemID towerId);

    // Records by id; pointers stay valid until the groups are loaded again.
    TowerGroupData* GetTowerGroupDataById(TowerGroupId groupId);
    TowerGroupData* GetTowerGroupDataByTowerId(ItemID towerId);
    TowerData*      GetTowerDataById(ItemID towerId);
    std::vector<TowerData*> GetUnlockedTowerDatas();                        // all families but droids, in order
    std::vector<TowerData*> GetUnlockedTowerDatasOfGroup(TowerGroupId groupId);
    int32_t         GetUsingTowerPrefabId(TowerGroupId groupId);            // -1 without a table row
    // The unlocked tower with the largest level + table attack level (first on a tie); null when none is unlocked.
    TowerData*      GetHighestTowerLevelData();
    // Copies of the droids going into the next battle: the selected ones, then the bonus ones (a locked bonus
    // droid enters at star 3). The stored records do not change.
    std::vector<TowerData> GetTotalUsingDroidDatas();

#ifndef NDEBUG
    // Debug: earns one of every tower part, which unlocks every tower, and saves.
    void UnlockAllTowers();
#endif

    // Cloud backup of "TowerDataPath"; calls back false until the cloud backup exists.
    void BackupToSever(const std::function<void(bool)>& onComplete);
    void RestoreFromServer(const std::function<void(bool)>& onComplete);

    // The family's tower in battle. Read: with none chosen, the first unlocked tower is chosen and saved
    // (`ItemID::None` when none is unlocked). Write: a tower of the family that is unlocked, or `None`; saves and
    // announces a tower.
    ItemID usingTowerId(TowerGroupData& group);
    bool   usingTowerId(TowerGroupData& group, ItemID id);

    // The droids selected. Read: with none stored, the droid family's chosen droid (stored, and saved when any).
    const std::vector<ItemID>& usingDroidIds();
    void usingDroidIds(std::vector<ItemID> ids);   // saves and announces
    // Droids granted for the next battle only (never saved).
    const std::vector<ItemID>& bonusDroidIds() const { return droidData._bonusDroidIds; }
    void bonusDroidIds(std::vector<ItemID> ids);   // announces
    std::vector<ItemID> totalUsingDroidIds();

    // The record writes that announce: unlocking (with the unlock notice), a level (one Upgrade_Tower report),
    // an evolve level. They do not save.
    void unlocked(TowerData& tower, bool value);
    void level(TowerData& tower, int32_t value);
    void levelEvolve(TowerData& tower, int32_t value);

    // The gate of the tower's current level step (0 when none).
    int32_t lockLevel(const TowerData& tower) const;
    int32_t requireMapLevel(const TowerData& tower) const;
    bool    LevelGateOpen(const TowerData& tower) const;

    bool             CanUpgradeLevel(const TowerData& tower) const;
    bool             CanUpgradeStar(const TowerData& tower) const;
    UpgradeType      upgradeType(const TowerData& tower) const;
    EvolveType       evolveType(const TowerData& tower) const;
    bool             CanEvolve(const TowerData& tower) const;
    DroidUpgradeType droidUpgradeType(const TowerData& tower) const;
    bool             DroidCanUpgradeStar(const TowerData& tower) const;

    // The upgrades of the upgrade screens. Each checks its Can*, spends the price, raises the level, saves towers
    // and items and then announces; false, changing nothing, when it may not or cannot be paid.
    bool UpgradeLevel(ItemID towerId);       // coins
    bool UpgradeStar(ItemID towerId);        // coins and tower parts
    bool Evolve(ItemID towerId);             // chips
    bool UpgradeDroidStar(ItemID droidId);   // droid chips

    void Visit(engine::FieldVisitor& v) override;

    // Designer values.
    std::vector<ItemID>   defaultTowerIds;        // owned from the start
    TowerUpgradeLevelData towerUpgradeLevelData;  // level gates

    // Stored state.
    std::vector<TowerGroupData> towerGroups;
    DroidData                   droidData;

    ChangeTowerEvent OnChangeActiveTower;
    ChangeTowerEvent OnUpgradeTower;
    ChangeTowerEvent OnEvolveTower;
    ChangeTowerEvent OnUnlockTower;
    ChangeTowerEvent OnChangeUsingDroid;
    ChangeTowerEvent OnChangeBonusDroid;
    // Mission progress (one Upgrade_Tower step per level raised); the missions listen.
    engine::Event<MissionID, int32_t> OnAchieve;

    // Peers, set by the player-data root: the items spent and granted, and the campaign levels reached.
    engine::Ref<ItemManager>      itemManager;
    engine::Ref<LevelDataManager> levelDataManager;

private:
    bool IsDefaultTower(ItemID id) const;
    int32_t HighestLevel() const;
    int32_t Count(ItemID id) const;
    // Saves towers first, then items: a failed second write never leaves a price paid without its grant.
    bool SaveAfterUpgrade();
    const TowerUpgradeLevel* Gate(const TowerData& tower, size_t* index) const;

    engine::EventToken unlockListener;
};

}  // namespace Tarvel
