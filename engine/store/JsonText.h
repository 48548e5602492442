#pragma once
// JSON read from a file the game keeps: the whole of the bytes must be one JSON value. The parser alone stops at
// a NUL byte and takes what came before it as the whole text, so "{...}" followed by a NUL and anything else
// would read as valid and lose its tail at the next write; such a file is refused here instead.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The value, or a discarded value (is_discarded()) when the bytes are not exactly one JSON value.
inline nlohmann::json ParseWholeJson(const std::vector<uint8_t>& bytes) {
    if (std::find(bytes.begin(), bytes.end(), uint8_t(0)) != bytes.end())
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

}  // namespace engine
