// The ground-plane reach test answers as the horizontal distance compared with the reach, bit for bit.
#include "game/battle/HorizontalReach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace Dravik {
namespace {

using engine::Vector3;

bool ByTheDistance(Vector3 a, Vector3 b, float reach) { return Vector3::HorizontalDistance(a, b) < reach; }

// Points on the rim and a float's step either side of it, reaches that are not numbers, infinite, zero or below
// zero, and points that are not numbers or lie at no finite place.
TEST(HorizontalReach, AnswersAsTheDistanceAtTheRimAndForOddValues) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 o{1.5f, 7, -2.25f};
    std::vector<float> reaches{0.0f, -0.0f, -1.0f, 1e-30f, 0.1f, 0.3f, 1.0f, 2.5f, 3.0f, 1e20f, 3e38f, inf, -inf, nan};
    std::vector<Vector3> offsets{{0, 0, 0}, {3, 0, 4}, {0.1f, 0, 0.2f}, {1e-20f, 0, 0}, {1e19f, 0, 1e19f},
                                 {2e38f, 0, 2e38f}, {inf, 0, 0}, {nan, 0, 0}, {0, 5, 0}};
    for (float reach : reaches)
        for (Vector3 d : offsets)
            for (Vector3 b : {o + d, o - d}) {
                // The point the distance puts exactly on the rim, and one float step either side of that reach.
                const float rim = Vector3::HorizontalDistance(o, b);
                for (float r : {reach, rim, std::nextafter(rim, inf), std::nextafter(rim, -inf)})
                    EXPECT_EQ(WithinHorizontalReach(o, b, r), ByTheDistance(o, b, r))
                        << "offset " << d.x << "," << d.z << " reach " << r;
            }
}

TEST(HorizontalReach, AnswersAsTheDistanceOverAField) {
    engine::Random::InitState(3);
    for (int i = 0; i < 20000; ++i) {
        Vector3 a{engine::Random::Range(-20.0f, 20.0f), engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-20.0f, 20.0f)};
        Vector3 b{engine::Random::Range(-20.0f, 20.0f), 0, engine::Random::Range(-20.0f, 20.0f)};
        float reach = engine::Random::Range(0.0f, 1.0f) < 0.5f ? Vector3::HorizontalDistance(a, b)
                                                                : engine::Random::Range(-1.0f, 30.0f);
        ASSERT_EQ(WithinHorizontalReach(a, b, reach), ByTheDistance(a, b, reach)) << i;
    }
}

}  // namespace
}  // namespace Dravik
