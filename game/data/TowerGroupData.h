#pragma once
// The player's towers by family; the record "TowerDataPath" is a list of these.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/TowerGroupId.h"

namespace Tarvel {

// One tower or droid of the player: unlocked, level (stars for a droid) and evolve level.
struct TowerData {
    static constexpr std::string_view TypeName = "Tarvel.TowerData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("_unlocked", _unlocked);
        v.Field("_level", _level);
        v.Field("_levelEvolve", _levelEvolve);
    }

    ItemID  id{};
    bool    _unlocked = false;
    int32_t _level = 0;
    int32_t _levelEvolve = 0;
};

// One tower family of the player and the tower it uses (`ItemID::None` for none chosen).
struct TowerGroupData {
    static constexpr std::string_view TypeName = "Tarvel.TowerGroupData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("groupId", groupId);
        v.Field("towers", towers);
        v.Field("_usingTowerId", _usingTowerId);
    }

    TowerGroupId           groupId{};
    std::vector<TowerData> towers;
    ItemID                 _usingTowerId = ItemID::None;
};

}  // namespace Tarvel
