#pragma once
// The record "DroidDataPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"

namespace Tarvel {

// The droids the player takes into battle; `_bonusDroidIds` lives in memory only.
struct DroidData {
    static constexpr std::string_view TypeName = "Tarvel.DroidData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("_usingDroidIds", _usingDroidIds);
        v.Field("_bonusDroidIds", _bonusDroidIds, engine::FieldFlags::NotStored);
    }

    std::vector<ItemID> _usingDroidIds;
    std::vector<ItemID> _bonusDroidIds;
};

}  // namespace Tarvel
