#pragma once
// Two small records for the tests of how saves reach the disk: the items with a coin count, and the level data
// with a highest level, each told apart by that one number.
#include <cstdint>

#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"

namespace Tarvel::samples {

inline constexpr const char* Items = "ItemDataPath";
inline constexpr const char* Levels = "LevelDataPath";

inline ItemData Coins(int32_t n) {
    ItemData data;
    data.datas[ItemID::Coin] = n;
    return data;
}
inline LevelDatas Reached(int32_t level) {
    LevelDatas data;
    data._highestLevel = level;
    return data;
}
// The coins of the saved items (-1 without a record), as the game reads them.
inline int32_t SavedCoins() {
    auto read = DataPersistent::ReadDataExist<ItemData>(Items);
    const int32_t* n = read ? read->datas.Find(ItemID::Coin) : nullptr;
    return n ? *n : -1;
}
inline int32_t SavedLevel() {
    auto read = DataPersistent::ReadDataExist<LevelDatas>(Levels);
    return read ? read->_highestLevel : -1;
}

}  // namespace Tarvel::samples
