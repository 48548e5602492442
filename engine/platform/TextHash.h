#pragma once
// The stable text hash: FNV-1a, 32 bits, over the text's bytes (UTF-8 as given). Notification ids are made
// from it and stay scheduled on the device between releases, so this function must never change: not the
// offset basis, not the prime, not the byte order.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr uint32_t StableTextHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= uint8_t(c);
        hash *= 16777619u;
    }
    return hash;
}

// The same 32 bits read as a signed id (two's complement), for records whose id is a signed integer.
constexpr int32_t StableTextId(std::string_view text) { return int32_t(StableTextHash(text)); }

}  // namespace engine
