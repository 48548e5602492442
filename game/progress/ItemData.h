#pragma once
// The record "ItemDataPath".
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/GameTipEnum.h"
#include "game/data/ItemID.h"
#include "game/data/LevelUnlockID.h"

namespace Tarvel {

// The player's items: the count of every item and the notices already shown.
struct ItemData {
    static constexpr std::string_view TypeName = "ItemData";

    // True the first time a creep's template id is met: the id is then added to ZombiesEncountered (not saved here).
    bool IsNewZombie(int32_t id) {
        if (std::find(ZombiesEncountered.begin(), ZombiesEncountered.end(), id) != ZombiesEncountered.end())
            return false;
        ZombiesEncountered.push_back(id);
        return true;
    }

    void Visit(engine::FieldVisitor& v) {
        v.Field("datas", datas);
        v.Field("ZombiesEncountered", ZombiesEncountered);
        v.Field("unlockedItem", unlockedItem);
        v.Field("gameTipsShown", gameTipsShown);
    }

    engine::Dictionary<ItemID, int32_t> datas;
    std::vector<int32_t>                ZombiesEncountered;
    std::vector<LevelUnlockID>          unlockedItem;
    std::vector<GameTipEnum>            gameTipsShown;
};

}  // namespace Tarvel
