#pragma once
// Whether a point lies within a reach of another on the ground plane: exactly the answer of
// `Vector3::HorizontalDistance(a, b) < reach`, without the square root for a point at or beyond the reach. A
// float's square is exact in a double, so comparing the squared distance with the reach squared there decides
// every such point; the others take the square root as the distance does.
#include <cmath>

#include "engine/core/Math.h"

namespace Dravik {

inline bool WithinHorizontalReach(engine::Vector3 a, engine::Vector3 b, float reach) {
    const float d2 = engine::Vector3::SqrDistance({a.x, 0, a.z}, {b.x, 0, b.z});
    // The distance is never below a reach whose square it reaches (rounding the root cannot cross a float).
    if (double(d2) >= double(reach) * double(reach)) return false;
    return std::sqrt(d2) < reach;
}

}  // namespace Dravik
