#pragma once
// The game configuration table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/GameConfigEnum.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One configuration row (a value type).
struct GameConfigRecord {
    static constexpr std::string_view TypeName = "Tarvel.GameConfigRecord";
    static constexpr bool IsValueType = true;

    void Visit(engine::FieldVisitor& v) {
        v.Field("ConfigType", ConfigType);
        v.Field("Value", Value);
        v.Field("Description", Description);
    }

    GameConfigEnum ConfigType{};
    QuorValue      Value;
    std::string    Description;
};

// The configuration rows, keyed by `ConfigType`.
struct GameConfigTable {
    static constexpr std::string_view TypeName = "Tarvel.GameConfigTable";
    using ListElement = GameConfigRecord;

    void Visit(engine::FieldVisitor& v) {
        v.ListBase(items);
    }

    std::vector<GameConfigRecord> items;
};

}  // namespace Tarvel
