/*
 * Every draw goes through NextUInt, which advances one shared four-word state, so an added or
 * dropped draw shifts all later results until InitState reseeds.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void Random::InitState(uint32_t seed) {
    // Spread the seed over the four words (a linear congruential walk), as xorshift wants a non-zero state.
    uint32_t x = seed;
    for (auto& w : s_) {
        x = 1812433253u * (x ^ (x >> 30)) + 1;
        w = x;
    }
    // From four zero words NextUInt would return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextUInt() {
    // xorshift128
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

float Random::value() { return float(double(NextUInt() & 0x7FFFFFu) / double(0x7FFFFFu)); }

int Random::Range(int min, int max) {
    // An empty range returns without using up a draw.
    if (max <= min) return min;
    // Widened first because the difference can overflow int: -2000000000 to 2000000000 spans
    // 4000000000.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(NextUInt() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::onUnitSphere() {
    // Uniform direction from two draws.
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2 * Mathf::PI);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2 * Mathf::PI);
    // Area grows with the radius squared, so the root keeps points even: a draw of 0.25 gives
    // radius 0.5.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace engine
