#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"

namespace Tarvel {

// An item with a count: the unit of rewards, prices and chest contents.
struct ItemValue {
    static constexpr std::string_view TypeName = "ItemValue";
    ItemValue() = default;
    ItemValue(ItemID item_, int32_t value_) : item(item_), value(value_) {}

    void Visit(engine::FieldVisitor& v) {
        v.Field("item", item);
        v.Field("value", value);
    }

    ItemID  item{};
    int32_t value = 0;
};

}  // namespace Tarvel
