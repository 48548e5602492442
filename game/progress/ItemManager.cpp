/*
 * Loads the item record, fills in missing starting items, and reads and changes the counts.
 * Earning and spending read the old count, work out the new one in 64 bits, store it through Write
 * and only then raise events, so a listener already reads the new count. Such changes stay in
 * memory until Save is called; loading saves by itself only when it had to create the record.
 */
#include "game/progress/ItemManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"

namespace Tarvel {
namespace {

std::string Describe(ItemID id, int32_t num) {
    return "item " + std::to_string(int32_t(id)) + " amount " + std::to_string(num);
}

// Both ends belong to the range: earning 10403 unlocks a tower, earning 10404 does not.
bool IsTowerPart(ItemID id) { return int32_t(id) >= 10000 && int32_t(id) <= 10403; }

}  // namespace

void ItemManager::Load() {
    itemData = DataPersistent::ReadDataExist<ItemData>(ItemDataPath);
    InitItemData();
}

void ItemManager::InitItemData() {
    if (!itemData) {
        itemData.emplace();
        listsCreated = true;
        Save();
    }
    CheckDefaultItem();
}

// On a record read from the file, added defaults stay in memory, because listsCreated is false and
// no save follows. If defaultItems lists an item twice, the first value wins, since the second
// finds an entry.
void ItemManager::CheckDefaultItem() {
    ItemData& data = Data();
    for (const ItemValue& item : defaultItems)
        if (!data.datas.ContainsKey(item.item)) data.datas.Set(item.item, item.value);
    // The notice lists of a record made here are saved with the starting items.
    if (listsCreated) {
        listsCreated = false;
        Save();
    }
}

bool ItemManager::Save() {
    const ItemData* data = itemData ? &*itemData : nullptr;
    return DataPersistent::SaveData(ItemDataPath, data);
}

// The record in memory is untouched, so a later Save writes it out again.
bool ItemManager::Clear() { return DataPersistent::ClearData(ItemDataPath); }

void ItemManager::BackupToSever(const std::function<void(bool)>& onComplete) {
    DataPersistent::BackupToCloud(ItemDataPath, onComplete);
}

void ItemManager::RestoreFromServer(const std::function<void(bool)>& onComplete) {
    DataPersistent::RestoreFromCloud(ItemDataPath, onComplete);
}

int32_t ItemManager::Item(ItemID id) const {
    if (!itemData) return 0;
    const int32_t* count = itemData->datas.Find(id);
    return count ? *count : 0;
}

void ItemManager::Item(ItemID id, int32_t num) { Data().datas.Set(id, num); }

void ItemManager::SetItem(ItemID id, int32_t num) {
    int32_t before = Item(id);
    Write(id, num);
    if (num != before) OnItemChange.Invoke(id, num);
}

void ItemManager::EarnItem(ItemID id, int32_t num, ItemSourceEarn) {
    if (num < 0) {
        engine::Log::Error("EarnItem refused a negative amount: " + Describe(id, num));
        return;
    }
    int32_t before = Item(id);
    // The sum is formed in 64 bits so it cannot overflow before Write limits it: 2147483640 plus
    // 100 is stored as 2147483647.
    int32_t now = Write(id, int64_t(before) + num);
    if (IsTowerPart(id)) OnUnlockTower.Invoke(ItemID(int32_t(id) - int32_t(ItemID::Part_Offset)));
    // A count already at the largest int stays there, and nothing changed to announce.
    if (now != before) OnItemChange.Invoke(id, now);
}

bool ItemManager::SpendItem(ItemID id, int32_t num) {
    if (num < 0) {
        engine::Log::Error("SpendItem refused a negative amount: " + Describe(id, num));
        return false;
    }
    int32_t count = Item(id);
    if (count < num) return false;
    int32_t now = Write(id, int64_t(count) - num);
    // Counts the spend, not the gems: paying 50 gems reports 1.
    if (id == ItemID::Gem) OnAchieve.Invoke(MissionID::Spend_Gem, 1);
    if (num != 0) OnItemChange.Invoke(id, now);
    return true;
}

bool ItemManager::IsNewItem(ItemID id) const {
    int32_t n = int32_t(id);
    bool collectible = n < 9000 || (n >= 10000 && n <= 10999);
    // The entry decides, not its count: an item spent down to 0 is no longer new.
    return collectible && !(itemData && itemData->datas.ContainsKey(id));
}

void ItemManager::Visit(engine::FieldVisitor& v) { v.Field("defaultItems", defaultItems); }

// Creates an empty record on demand, so a count can be written before Load; the starting items
// come only with CheckDefaultItem.
ItemData& ItemManager::Data() {
    if (!itemData) itemData.emplace();
    return *itemData;
}

int32_t ItemManager::Write(ItemID id, int64_t num) {
    auto count = int32_t(std::clamp<int64_t>(num, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max()));
    Data().datas.Set(id, count);
    return count;
}

}  // namespace Tarvel
