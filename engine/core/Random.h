#pragma once
// The one shared random generator, seedable. Integer ranges exclude the maximum; float ranges include both
// ends. The number and order of draws is part of the game's behaviour.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max] (also when min > max).
    static float Range(float min, float max);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static uint32_t NextUInt();

private:
    static inline uint32_t s_[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

}  // namespace engine
