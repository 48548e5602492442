#pragma once
// The member name of an enumeration value (empty when it names none).
#include <string_view>

#include "engine/core/Field.h"

namespace Dravik {

template <class E>
std::string_view EnumName(E value) {
    for (const auto& [name, v] : engine::EnumInfo<E>::Names())
        if (v == int32_t(value)) return name;
    return {};
}

}  // namespace Dravik
