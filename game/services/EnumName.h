#pragma once
// The member name of an enumeration value, as the outside services receive it ("Coin", "Mg_2", "Menu").
#include <string>

#include "engine/core/Field.h"

namespace Tarvel {

// The first member with that value; the number in decimal for a value without a member.
template <class E>
std::string EnumName(E value) {
    for (auto& [name, number] : engine::EnumInfo<E>::Names())
        if (number == int32_t(value)) return std::string(name);
    return std::to_string(int32_t(value));
}

}  // namespace Tarvel
