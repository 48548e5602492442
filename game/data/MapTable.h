#pragma once
// The campaign map table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/LevelRecord.h"

namespace Tarvel {

// The campaign levels.
struct MapTable {
    static constexpr std::string_view TypeName = "Tarvel.MapTable";
    using ListElement = LevelRecord;

    void Visit(engine::FieldVisitor& v) {
        v.ListBase(items);
    }

    std::vector<LevelRecord> items;
};

}  // namespace Tarvel
