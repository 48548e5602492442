/*
 * Keeps the player's towers, grouped, with their levels, unlock state and the chosen tower of a
 * group, beside a record of selected and bonus droids. Load reads both records, clamps saved
 * levels to the tables, adds towers the records do not have yet and starts listening for unlocks.
 * The upgrade methods share one path: check, spend items, raise the level, save, then raise
 * events. Some getters fill in an empty choice and save it, so reading can write. Without an item
 * or level manager, counts and levels read as 0.
 */
#include "game/progress/TowerDataManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/Formula.h"
#include "game/data/GameRoot.h"
#include "game/data/ItemType.h"
#include "game/data/Tables.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/ProgressScreens.h"
#include "game/progress/RecordFile.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {
namespace {

// A locked bonus droid enters battle at this star count.
constexpr int32_t BonusDroidStar = 3;
// The evolve tab stays locked while the highest level reached is at most this.
constexpr int32_t EvolveLockedUpToLevel = 8;

constexpr RecordFile<std::vector<TowerGroupData>> TowerFile{TowerDataManager::TowerDataPath};
constexpr RecordFile<DroidData> DroidFile{TowerDataManager::DroidDataPath};

std::string IdText(ItemID id) { return std::to_string(int32_t(id)); }

bool Contains(const std::vector<ItemID>& ids, ItemID id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The unlock notice of a tower, shown by the popups.
void ShowUnlock(LevelUnlockID lockID) {
    if (UnlockNotice* notice = GameScope().Find<UnlockNotice>()) notice->ShowUnlock(lockID);
}

// The unlock notice shares the tower's name.
std::optional<LevelUnlockID> UnlockIdOf(ItemID id) {
    // Tower and notice are matched by the text of their enumerators, so their numbers may differ.
    // Renaming an enumerator in just one of the two enums ends the match, and the tower then
    // unlocks without a notice.
    for (auto& [name, value] : engine::EnumInfo<ItemID>::Names()) {
        if (value != int32_t(id)) continue;
        for (auto& [unlockName, unlockValue] : engine::EnumInfo<LevelUnlockID>::Names())
            if (unlockName == name) return LevelUnlockID(unlockValue);
    }
    return std::nullopt;
}

// Brings `value` into [lo, hi], logging the change as an error on the record's field.
void ClampSaved(int32_t& value, int32_t lo, int32_t hi, ItemID id, const char* field) {
    // A value already in range returns here without a log line; with a range of 0..5 a saved -2
    // becomes 0 and a saved 9 becomes 5.
    if (value >= lo && value <= hi) return;
    const int32_t used = std::clamp(value, lo, hi);
    engine::Log::Error(std::string(TowerDataManager::TowerDataPath) + ": tower " + IdText(id) + " " + field + " " +
                       std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                       "; using " + std::to_string(used));
    value = used;
}

// Saved levels and evolve levels are brought into what the star and evolve tables hold for the tower (from its
// lowest row to its highest), so no value read from a file reaches a formula beyond the tables. A tower with no
// rows keeps 0 to the game's caps. Only the loaded copy changes; the file stays as it is until the next save.
void ClampSavedLevels(std::vector<TowerGroupData>& groups) {
    Tables& t = Tables::Instance();
    for (TowerGroupData& group : groups)
        for (TowerData& tower : group.towers) {
            int32_t levelLo = 0, levelHi = TowerDataManager::MaxLevel;
            if (std::vector<TowerStarRecord> stars = t.TowerStar().Get(tower.id); !stars.empty()) {
                // Both bounds start from a real row, so the defaults above do not widen the range.
                // Rows covering 1 to 10 and 10 to 20 give 1..20 in whatever order they come, and a
                // saved level of 35 is then taken as 20.
                levelLo = levelHi = stars.front().LevelRequired;
                for (const TowerStarRecord& r : stars) {
                    levelLo = std::min({levelLo, r.LevelRequired, r.LevelMax});
                    levelHi = std::max({levelHi, r.LevelRequired, r.LevelMax});
                }
            }
            int32_t evolveLo = 0, evolveHi = TowerDataManager::MaxEvolveLevel;
            if (std::vector<TowerEvolveRecord> evolves = t.TowerEvolve().Get(tower.id); !evolves.empty()) {
                // Same method as for the levels: the first row replaces the default bounds and the
                // others can only widen them.
                evolveLo = evolveHi = evolves.front().LevelEvolve;
                for (const TowerEvolveRecord& r : evolves) {
                    evolveLo = std::min(evolveLo, r.LevelEvolve);
                    evolveHi = std::max(evolveHi, r.LevelEvolve);
                }
            }
            ClampSaved(tower._level, levelLo, levelHi, tower.id, "_level");
            ClampSaved(tower._levelEvolve, evolveLo, evolveHi, tower.id, "_levelEvolve");
        }
}

}  // namespace

// Returns the first entry for the tower, or null, which callers read as a tower without level
// gates.
const TowerUpgradeLevel* TowerUpgradeLevelData::GetTowerUpgradeLevel(ItemID towerId) const {
    for (const TowerUpgradeLevel& entry : towerUpgradeLevels)
        if (entry.id == towerId) return &entry;
    return nullptr;
}

void TowerDataManager::RegisterType() { engine::ComponentRegistry::Register<TowerDataManager>("TowerDataManager"); }

void TowerDataManager::Load() {
    // An absent manager is logged but does not stop the load; the code below tests both pointers
    // before using them.
    if (!itemManager) engine::Log::Error("TowerDataManager: no item manager; tower items are not changed");
    if (!levelDataManager) engine::Log::Error("TowerDataManager: no level progress; levels read as 0");

    // The droid record is read before the towers are completed, whose save writes it too.
    auto droids = DroidFile.Read();
    droidData = droids ? std::move(*droids) : DroidData{};
    auto groups = TowerFile.Read();
    // An unreadable record becomes an empty list, which InitTowers then fills from the tower
    // table.
    towerGroups = groups ? std::move(*groups) : std::vector<TowerGroupData>{};
    ClampSavedLevels(towerGroups);
    InitTowers();
    // InitTowers saves only when it added a tower, so a droid record that could not be read is
    // written here in any case.
    if (!droids) Save();

    // Dropping the earlier subscription keeps a second Load from running the callback twice per
    // unlock.
    if (unlockListener) OnUnlockTower.Unsubscribe(unlockListener);
    unlockListener = OnUnlockTower.Subscribe([this](ItemID id) { OnUnlockTowerCallback(id); });

    int32_t playing = levelDataManager ? levelDataManager->playingLevel() : 0;
    auto lookup = [this](ItemID id) -> const TowerData* { return GetTowerDataById(id); };
    // Done after subscribing, so that a droid unlocked here reaches OnUnlockTowerCallback and its
    // group gets a chosen tower if it had none.
    for (ItemID droid : Tables::Instance().Tower().GetUnlockDroidAtLevel(playing, lookup)) UnlockTower(droid);
}

// Takes the groups from the caller instead of the file. The droid record and the unlock
// subscription stay as they are, but InitTowers can still save when it adds towers.
void TowerDataManager::Load(std::vector<TowerGroupData> groups) {
    towerGroups = std::move(groups);
    ClampSavedLevels(towerGroups);
    InitTowers();
}

void TowerDataManager::InitTowers() {
    // Collected so that the unlock events can wait until the list is complete and saved.
    std::vector<ItemID> unlockedDefaults;
    bool added = false;
    for (const TowerRecord& row : Tables::Instance().Tower().items) {
        // Existing towers keep their progress, which makes a repeated call add nothing.
        if (GetTowerDataById(row.Id)) continue;
        // A new record starts locked at level 1, evolve 0: set directly, it is no upgrade.
        TowerData tower;
        tower.id = row.Id;
        tower._level = 1;
        tower._levelEvolve = 0;
        tower._unlocked = IsDefaultTower(row.Id);

        TowerGroupData* group = GetTowerGroupDataById(row.groupId);
        if (!group) {
            towerGroups.push_back(TowerGroupData{row.groupId, {}, ItemID::None});
            // Taken after push_back, since growing the vector can move the groups and leave
            // earlier pointers dangling.
            group = &towerGroups.back();
        }
        group->towers.push_back(tower);
        added = true;

        // A default tower is unlocked from the start, so one of its items is used up here if the
        // player holds one.
        if (tower._unlocked) {
            unlockedDefaults.push_back(tower.id);
            if (itemManager) itemManager->SpendItem(tower.id, 1);  // refused without effect at a count of 0
        }
    }
    // With no new tower there is nothing to save or announce.
    if (!added) return;
    Save();
    if (!unlockedDefaults.empty() && itemManager) itemManager->Save();
    // Raised last, because a listener may look up groups or save, which must not happen while the
    // loop above still adds to the lists.
    for (ItemID id : unlockedDefaults) OnUnlockTower.Invoke(id);
}

// Writes both records even if the first write fails, and returns true only when both succeed.
bool TowerDataManager::Save() {
    bool towers = TowerFile.Save(towerGroups);
    bool droids = DroidFile.Save(droidData);
    return towers && droids;
}

// Removes the files only; the towers and droids in memory stay, and a later Save writes them
// again.
bool TowerDataManager::Clear() {
    bool towers = TowerFile.Clear();
    bool droids = DroidFile.Clear();
    return towers && droids;
}

void TowerDataManager::UnlockTower(ItemID towerId) {
    TowerData* tower = GetTowerDataById(towerId);
    if (!tower) {
        engine::Log::Error("TowerDataManager: no tower " + IdText(towerId) + " to unlock");
        return;
    }
    // Remembered before the flag is set. Unlocking an already unlocked tower still sets its item
    // count to 1 and saves, but raises no event and shows no notice.
    bool wasLocked = !tower->_unlocked;
    tower->_unlocked = true;
    if (itemManager) {
        itemManager->SetItem(towerId, 1);
        itemManager->Save();
    }
    // Saved before the event, so listeners act on a state that has already been handed to the
    // files.
    Save();
    if (wasLocked) {
        OnUnlockTower.Invoke(towerId);
        // The notice is held back during a tutorial and for default towers; the event above is
        // raised in both cases.
        if (!TutorialManager::IsPlaying() && !IsDefaultTower(towerId)) {
            if (auto notice = UnlockIdOf(towerId)) ShowUnlock(*notice);
        }
    }
}

void TowerDataManager::OnUnlockTowerCallback(ItemID towerId) {
    // Reading the choice is enough: the getter picks the first unlocked tower when the group has
    // none and saves it. A group that already has a choice keeps it, so a new unlock does not
    // replace the tower in use.
    if (TowerGroupData* group = GetTowerGroupDataByTowerId(towerId)) usingTowerId(*group);
}

// The pointer leads into towerGroups and ends with the next added group or Load.
TowerGroupData* TowerDataManager::GetTowerGroupDataById(TowerGroupId groupId) {
    for (TowerGroupData& group : towerGroups)
        if (group.groupId == groupId) return &group;
    return nullptr;
}

TowerGroupData* TowerDataManager::GetTowerGroupDataByTowerId(ItemID towerId) {
    for (TowerGroupData& group : towerGroups)
        for (const TowerData& tower : group.towers)
            if (tower.id == towerId) return &group;
    return nullptr;
}

// The pointer leads into the group's own vector; adding a tower or loading again can invalidate
// it, so it should not be kept.
TowerData* TowerDataManager::GetTowerDataById(ItemID towerId) {
    for (TowerGroupData& group : towerGroups)
        for (TowerData& tower : group.towers)
            if (tower.id == towerId) return &tower;
    return nullptr;
}

std::vector<TowerData*> TowerDataManager::GetUnlockedTowerDatas() {
    std::vector<TowerData*> out;
    for (TowerGroupData& group : towerGroups) {
        // Droids are selected through their own lists and are left out here.
        if (group.groupId == TowerGroupId::Droid) continue;
        for (TowerData& tower : group.towers)
            if (tower._unlocked) out.push_back(&tower);
    }
    return out;
}

std::vector<TowerData*> TowerDataManager::GetUnlockedTowerDatasOfGroup(TowerGroupId groupId) {
    std::vector<TowerData*> out;
    if (TowerGroupData* group = GetTowerGroupDataById(groupId))
        for (TowerData& tower : group->towers)
            if (tower._unlocked) out.push_back(&tower);
    return out;
}

// Gives -1 when the group does not exist. Otherwise the lookup goes through the choosing getter,
// so the first call for a group may pick a tower and save.
int32_t TowerDataManager::GetUsingTowerPrefabId(TowerGroupId groupId) {
    TowerGroupData* group = GetTowerGroupDataById(groupId);
    if (!group) return -1;
    return Tables::Instance().Tower().GetPrefabIdOfItem(usingTowerId(*group));
}

TowerData* TowerDataManager::GetHighestTowerLevelData() {
    const TowerTable& table = Tables::Instance().Tower();
    TowerData* best = nullptr;
    int64_t bestLevel = 0;
    for (TowerData* tower : GetUnlockedTowerDatas()) {
        const TowerRecord* row = table.Get(tower->id);
        // Adds the table's AttackLevel to the tower's level: level 5 with 2 extra makes 7 and
        // beats level 6 with none. A tower without a row adds 0, and the sum is made in 64 bits.
        int64_t level = int64_t(tower->_level) + (row ? row->AttackLevel : 0);
        // The strict comparison lets the earlier tower win a tie, and the test for null accepts
        // the first tower whatever its level.
        if (!best || level > bestLevel) {
            best = tower;
            bestLevel = level;
        }
    }
    if (!best) engine::Log::Error("TowerDataManager: no tower is unlocked");
    return best;
}

std::vector<TowerData> TowerDataManager::GetTotalUsingDroidDatas() {
    // Has to run before the loops below: it may fill an empty selection in droidData, which they
    // then read directly.
    std::vector<ItemID> total = totalUsingDroidIds();
    TowerGroupData* group = GetTowerGroupDataById(TowerGroupId::Droid);
    if (!group) return {};
    bool any = std::any_of(group->towers.begin(), group->towers.end(),
                           [&](const TowerData& t) { return Contains(total, t.id); });
    // Ends early when none of the selected or bonus ids belongs to a droid in the group.
    if (!any) return {};

    std::vector<TowerData> out;
    // The result follows the group's order, not the order of selection, with the selected droids
    // before the bonus ones. A droid that is in both lists comes out twice.
    for (const TowerData& droid : group->towers)
        if (Contains(droidData._usingDroidIds, droid.id)) out.push_back(droid);
    for (const TowerData& droid : group->towers) {
        if (!Contains(droidData._bonusDroidIds, droid.id)) continue;
        TowerData copy = droid;
        // An unlocked bonus droid fights at its own level; a locked one enters at 3. The stored
        // record stays locked and unchanged.
        if (!copy._unlocked) copy._level = BonusDroidStar;  // the copy only; no upgrade is reported
        out.push_back(copy);
    }
    return out;
}

#ifndef NDEBUG
// Exists only in builds without NDEBUG. It sets no unlocked flag itself but earns one of each
// tower part through the item manager.
void TowerDataManager::UnlockAllTowers() {
    if (!itemManager) {
        engine::Log::Error("TowerDataManager: no item manager to earn the tower parts");
        return;
    }
    for (ItemID part : ItemType::allParts()) itemManager->EarnItem(part, 1, ItemSourceEarn::Generic);
    itemManager->Save();
    Save();
}
#endif

// Backs up the tower record alone; the droid record is not part of it.
void TowerDataManager::BackupToSever(const std::function<void(bool)>& onComplete) { TowerFile.Backup(onComplete); }
void TowerDataManager::RestoreFromServer(const std::function<void(bool)>& onComplete) { TowerFile.Restore(onComplete); }

ItemID TowerDataManager::usingTowerId(TowerGroupData& group) {
    // The first unlocked tower becomes the choice and is saved, so later reads return the same
    // one. With all towers locked the result stays None and the search runs again on the next
    // call.
    if (group._usingTowerId == ItemID::None) {
        for (const TowerData& tower : group.towers)
            if (tower._unlocked) {
                group._usingTowerId = tower.id;
                Save();
                break;
            }
    }
    return group._usingTowerId;
}

bool TowerDataManager::usingTowerId(TowerGroupData& group, ItemID id) {
    // None skips the check and clears the choice; the getter then picks the first unlocked tower
    // on its next call.
    if (id != ItemID::None) {
        auto it = std::find_if(group.towers.begin(), group.towers.end(), [id](const TowerData& t) { return t.id == id; });
        if (it == group.towers.end() || !it->_unlocked) {
            engine::Log::Error("TowerDataManager: tower " + IdText(id) + " is not an unlocked tower of group " +
                               std::to_string(int32_t(group.groupId)) + "; the choice stays " +
                               IdText(group._usingTowerId));
            // A refused id changes nothing: no save is made and no event is raised.
            return false;
        }
    }
    group._usingTowerId = id;
    Save();
    // Raised after the save, and not for None, since there is no tower to announce.
    if (id != ItemID::None) OnChangeActiveTower.Invoke(id);
    return true;
}

const std::vector<ItemID>& TowerDataManager::usingDroidIds() {
    // A filled list wins over the droid group's own choice; that choice serves only as the
    // starting value for an empty list.
    if (!droidData._usingDroidIds.empty()) return droidData._usingDroidIds;
    TowerGroupData* droids = GetTowerGroupDataById(TowerGroupId::Droid);
    // Choosing here may itself save, when the droid group had no choice yet.
    ItemID chosen = droids ? usingTowerId(*droids) : ItemID::None;
    if (chosen == ItemID::None) {
        droidData._usingDroidIds.clear();
        return droidData._usingDroidIds;
    }
    // Stored as the selection, so a later change of the group's choice no longer alters this list.
    droidData._usingDroidIds = {chosen};
    Save();
    return droidData._usingDroidIds;
}

// Replaces the whole selection. After an empty list the next read of usingDroidIds falls back on
// the droid group's choice. The event carries None, so listeners have to read the new selection
// themselves.
void TowerDataManager::usingDroidIds(std::vector<ItemID> ids) {
    droidData._usingDroidIds = std::move(ids);
    Save();
    OnChangeUsingDroid.Invoke(ItemID::None);
}

// Makes no save of its own, unlike the setter for selected droids.
void TowerDataManager::bonusDroidIds(std::vector<ItemID> ids) {
    droidData._bonusDroidIds = std::move(ids);
    // Bonus droids count among the droids in use, so listeners for the selection are told as well.
    OnChangeUsingDroid.Invoke(ItemID::None);
    // Carries the first bonus droid as a sample of the list, or None when the list was emptied.
    OnChangeBonusDroid.Invoke(droidData._bonusDroidIds.empty() ? ItemID::None : droidData._bonusDroidIds.front());
}

std::vector<ItemID> TowerDataManager::totalUsingDroidIds() {
    // A reference to the stored selection, which may be filled and saved by this call; it is
    // copied below before the bonus ids are added.
    const std::vector<ItemID>& selected = usingDroidIds();
    const std::vector<ItemID>& bonus = droidData._bonusDroidIds;
    if (bonus.empty()) return selected;
    if (selected.empty()) return bonus;
    std::vector<ItemID> out = selected;
    // Repeated ids are kept: a selection of one droid and a bonus list holding that same droid
    // give two entries.
    out.insert(out.end(), bonus.begin(), bonus.end());
    return out;
}

// Changes the flag and reports it, but neither saves nor touches the item count, both of which
// UnlockTower does. Locking a tower, or unlocking one that is already unlocked, raises nothing.
void TowerDataManager::unlocked(TowerData& tower, bool value) {
    bool unlocking = value && !tower._unlocked;
    tower._unlocked = value;
    if (!unlocking) return;
    OnUnlockTower.Invoke(tower.id);
    if (!TutorialManager::IsPlaying() && !IsDefaultTower(tower.id)) {
        if (auto notice = UnlockIdOf(tower.id)) ShowUnlock(*notice);
    }
}

// Stores the value without a range check or a save. It reports one upgrade however far the level
// moved, so going from 3 to 6 still counts 1 for the mission.
void TowerDataManager::level(TowerData& tower, int32_t value) {
    tower._level = value;
    OnAchieve.Invoke(MissionID::Upgrade_Tower, 1);
    OnUpgradeTower.Invoke(tower.id);
}

// Unlike a level change, this counts for no mission; it does not save either.
void TowerDataManager::levelEvolve(TowerData& tower, int32_t value) {
    tower._levelEvolve = value;
    OnEvolveTower.Invoke(tower.id);
}

const TowerUpgradeLevel* TowerDataManager::Gate(const TowerData& tower, size_t* index) const {
    const TowerUpgradeLevel* entry = towerUpgradeLevelData.GetTowerUpgradeLevel(tower.id);
    if (!entry) return nullptr;
    // Takes the first listed level that is not below the tower's, which relies on an ascending
    // list. With {10, 20} a tower at 10 gets index 0, at 11 index 1, and at 21 no gate. The index
    // is written only when an entry is returned.
    for (size_t i = 0; i < entry->towerUpgradeLevel.size(); ++i)
        if (entry->towerUpgradeLevel[i] >= tower._level) {
            *index = i;
            return entry;
        }
    return nullptr;
}

int32_t TowerDataManager::lockLevel(const TowerData& tower) const {
    size_t i = 0;
    const TowerUpgradeLevel* entry = Gate(tower, &i);
    // 0 stands for no gate ahead.
    return entry ? entry->towerUpgradeLevel[i] : 0;
}

int32_t TowerDataManager::requireMapLevel(const TowerData& tower) const {
    size_t i = 0;
    const TowerUpgradeLevel* entry = Gate(tower, &i);
    // The two lists are paired by index; a gate without a map level beside it asks for 0.
    return entry && i < entry->mapLevel.size() ? entry->mapLevel[i] : 0;
}

bool TowerDataManager::LevelGateOpen(const TowerData& tower) const {
    // With a gate at tower level 10 and map level 5, a tower at 9 passes freely, while one at 10
    // needs a highest level of at least 6. Without a gate both values are 0, so a tower at level 1
    // passes once the highest level is above 0.
    return tower._level < lockLevel(tower) || requireMapLevel(tower) < HighestLevel();
}

bool TowerDataManager::CanUpgradeLevel(const TowerData& tower) const {
    if (!tower._unlocked || tower._level >= MaxLevel || !LevelGateOpen(tower)) return false;
    if (Count(ItemID::Coin) < Formula::GetLevelUpCoin(tower)) return false;
    const TowerStarRecord* star = Tables::Instance().TowerStar().GetCurrent(tower);
    // Within a star only levels below its LevelMax are bought with coins alone. With a LevelMax of
    // 10 a tower at 9 can level up here, and at 10 it has to go through CanUpgradeStar.
    return star && tower._level < star->LevelMax;
}

bool TowerDataManager::CanUpgradeStar(const TowerData& tower) const {
    if (!tower._unlocked || tower._level >= MaxLevel || !LevelGateOpen(tower)) return false;
    const TowerStarRecord* star = Tables::Instance().TowerStar().GetCurrent(tower);
    // The opposite of the test in CanUpgradeLevel, so the two can never both be true for the same
    // tower.
    if (!star || tower._level < star->LevelMax) return false;
    // A star step costs the coins of a normal level plus the tower's own parts, whose item id is
    // the tower id shifted by Part_Offset.
    return Count(ItemID::Coin) >= Formula::GetLevelUpCoin(tower) &&
           Count(ItemID(int32_t(tower.id) + int32_t(ItemID::Part_Offset))) >= TowerStarTable::GetCostCard(tower);
}

// Names the next step without looking at the player's items; whether it can be paid is up to the
// Can methods. The first matching case wins, so a locked tower reads Unlock whatever its level.
UpgradeType TowerDataManager::upgradeType(const TowerData& tower) const {
    if (!tower._unlocked) return UpgradeType::Unlock;
    if (tower._level >= MaxLevel) return UpgradeType::MaxLevel;
    if (!LevelGateOpen(tower)) return UpgradeType::LockLevel;
    const TowerStarRecord* star = Tables::Instance().TowerStar().GetCurrent(tower);
    if (!star) {
        engine::Log::Error("TowerDataManager: tower " + IdText(tower.id) + " has no star row at level " +
                           std::to_string(tower._level) + "; it cannot be upgraded");
        // Gives the same answer as the level cap, so callers offer no upgrade for it.
        return UpgradeType::MaxLevel;
    }
    return tower._level >= star->LevelMax ? UpgradeType::Star : UpgradeType::Level;
}

EvolveType TowerDataManager::evolveType(const TowerData& tower) const {
    if (!tower._unlocked) return EvolveType::Unlock;
    // A highest level of 8 still locks the tab and 9 opens it. Tested before the cap, so a fully
    // evolved tower also reads LockLevel until then.
    if (HighestLevel() <= EvolveLockedUpToLevel) return EvolveType::LockLevel;
    if (tower._levelEvolve >= MaxEvolveLevel) return EvolveType::Max;
    return EvolveType::Upgrade;
}

bool TowerDataManager::CanEvolve(const TowerData& tower) const {
    if (evolveType(tower) != EvolveType::Upgrade) return false;
    // An empty cost means the step has no price, and it is refused instead of being treated as
    // free.
    std::optional<int32_t> chips = Tables::Instance().TowerEvolve().GetChipCost(tower);
    return chips && Count(ItemID::Chip) >= *chips;
}

DroidUpgradeType TowerDataManager::droidUpgradeType(const TowerData& tower) const {
    if (!tower._unlocked) return DroidUpgradeType::Unlock;
    // Droids use _level as their star count, with MaxDroidStar as the cap in place of MaxLevel.
    return tower._level < MaxDroidStar ? DroidUpgradeType::Upgrade : DroidUpgradeType::Max;
}

bool TowerDataManager::DroidCanUpgradeStar(const TowerData& tower) const {
    if (droidUpgradeType(tower) != DroidUpgradeType::Upgrade) return false;
    const TowerStarRecord* next = Tables::Instance().TowerStar().GetNext(tower);
    return !next || Count(ItemID::DroidChip) >= next->CostCard;
}

bool TowerDataManager::UpgradeLevel(ItemID towerId) {
    TowerGroupData* group = GetTowerGroupDataByTowerId(towerId);
    TowerData* tower = GetTowerDataById(towerId);
    // The group needs no null test of its own: both lookups search the same lists, so a tower that
    // was found has a group.
    if (!tower || !itemManager || group->groupId == TowerGroupId::Droid || !CanUpgradeLevel(*tower)) return false;
    // The price depends on the current level, so it is taken and paid before the level rises. A
    // refused payment leaves the tower as it was.
    if (!itemManager->SpendItem(ItemID::Coin, Formula::GetLevelUpCoin(*tower))) return false;
    // Set directly instead of through level(), whose events would come before the save.
    tower->_level += 1;
    SaveAfterUpgrade();
    OnAchieve.Invoke(MissionID::Upgrade_Tower, 1);
    OnUpgradeTower.Invoke(towerId);
    return true;
}

bool TowerDataManager::UpgradeStar(ItemID towerId) {
    TowerGroupData* group = GetTowerGroupDataByTowerId(towerId);
    TowerData* tower = GetTowerDataById(towerId);
    if (!tower || !itemManager || group->groupId == TowerGroupId::Droid || !CanUpgradeStar(*tower)) return false;
    // Both prices are checked before either is spent, so a short count changes nothing and announces nothing.
    ItemID part = ItemID(int32_t(towerId) + int32_t(ItemID::Part_Offset));
    int32_t coins = Formula::GetLevelUpCoin(*tower);
    int32_t parts = TowerStarTable::GetCostCard(*tower);
    // With prices of 500 coins and 20 parts, a player with 500 coins and 19 parts stops here and
    // keeps both. Negative prices are refused too.
    if (coins < 0 || parts < 0 || itemManager->Item(ItemID::Coin) < coins || itemManager->Item(part) < parts)
        return false;
    // The parts are spent only after the coins were accepted.
    if (!itemManager->SpendItem(ItemID::Coin, coins) || !itemManager->SpendItem(part, parts)) return false;
    tower->_level += 1;
    SaveAfterUpgrade();
    OnAchieve.Invoke(MissionID::Upgrade_Tower, 1);
    OnUpgradeTower.Invoke(towerId);
    return true;
}

bool TowerDataManager::Evolve(ItemID towerId) {
    TowerGroupData* group = GetTowerGroupDataByTowerId(towerId);
    TowerData* tower = GetTowerDataById(towerId);
    if (!tower || !itemManager || group->groupId == TowerGroupId::Droid || !CanEvolve(*tower)) return false;
    // Read again for the payment, at the same evolve level that CanEvolve has just checked.
    std::optional<int32_t> chips = Tables::Instance().TowerEvolve().GetChipCost(*tower);
    if (!chips || !itemManager->SpendItem(ItemID::Chip, *chips)) return false;
    tower->_levelEvolve += 1;
    SaveAfterUpgrade();
    // Evolving raises its own event and reports no Upgrade_Tower progress.
    OnEvolveTower.Invoke(towerId);
    return true;
}

bool TowerDataManager::UpgradeDroidStar(ItemID droidId) {
    TowerGroupData* group = GetTowerGroupDataByTowerId(droidId);
    TowerData* droid = GetTowerDataById(droidId);
    // The group test is the reverse of the other upgrades: only members of the droid group pass.
    if (!droid || !itemManager || group->groupId != TowerGroupId::Droid || !DroidCanUpgradeStar(*droid)) return false;
    // Paid in DroidChip rather than in coins and parts, and priced before the star count rises.
    if (!itemManager->SpendItem(ItemID::DroidChip, Tables::Instance().TowerStar().GetCostDroidChip(*droid))) return false;
    droid->_level += 1;
    SaveAfterUpgrade();
    OnAchieve.Invoke(MissionID::Upgrade_Tower, 1);
    OnUpgradeTower.Invoke(droidId);
    return true;
}

// Visits the designed setup only; the player's towers and droids go through the two record files.
void TowerDataManager::Visit(engine::FieldVisitor& v) {
    v.Field("defaultTowerIds", defaultTowerIds);
    v.Field("towerUpgradeLevelData", towerUpgradeLevelData);
}

bool TowerDataManager::IsDefaultTower(ItemID id) const { return Contains(defaultTowerIds, id); }

int32_t TowerDataManager::HighestLevel() const { return levelDataManager ? levelDataManager->highestLevel() : 0; }

// Without an item manager the player owns nothing, so a positive price cannot be met.
int32_t TowerDataManager::Count(ItemID id) const { return itemManager ? itemManager->Item(id) : 0; }

// Callers have already checked itemManager, which is used here without a test. Towers and items
// are saved together so that a raised level and its payment reach the files in one step of the
// game, and the second save runs even if the first fails.
bool TowerDataManager::SaveAfterUpgrade() {
    bool towers = Save();
    bool items = itemManager->Save();
    return towers && items;
}

}  // namespace Tarvel
