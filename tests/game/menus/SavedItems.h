#pragma once
// The saved count of an item, read from the record file as the next start would read it.
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/progress/ItemManager.h"

namespace Tarvel {

inline int32_t SavedItem(ItemID id) {
    auto items = DataPersistent::ReadDataExist<ItemData>(ItemManager::ItemDataPath);
    const int32_t* count = items ? items->datas.Find(id) : nullptr;
    return count ? *count : 0;
}

}  // namespace Tarvel
