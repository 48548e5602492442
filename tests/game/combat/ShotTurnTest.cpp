#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "game/combat/ShotTurn.h"

namespace Dravik {

using engine::SameBits;

// A shot's turn is the engine's LookRotation to the bit: on the edges (no way, straight up or down, along an
// axis, signed zeros, ways too short to normalise, huge, not a number) and on many ways at random.
TEST(ShotTurn, IsTheEnginesLookRotationToTheBit) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<engine::Vector3> ways{
        {0, 0, 0},     {-0.0f, 0, -0.0f}, {0, 1, 0},     {0, -1, 0},      {0, 5e-6f, 0},  {1e-6f, 0, 0},
        {1, 0, 0},     {-1, 0, 0},        {0, 0, 1},     {0, 0, -1},      {-0.0f, 3, 0},  {0, -2, -0.0f},
        {1e-30f, 1, 0}, {0.01f, -1, 0},   {3, 0.5f, -4}, {1e20f, 1e20f, 1}, {inf, 0, 1},  {nan, 0, 1},
        {0.1f, 0.99f, 0.1f}, {-0.2f, -0.98f, 0.05f},
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-20, 20), small(-1e-3f, 1e-3f);
    for (int i = 0; i < 20000; ++i) ways.push_back({d(rng), d(rng), d(rng)});
    for (int i = 0; i < 2000; ++i) ways.push_back({small(rng), d(rng), small(rng)});  // nearly straight up or down
    for (const engine::Vector3& w : ways)
        EXPECT_TRUE(SameBits(ShotTurn(w), engine::Quaternion::LookRotation(w)))
            << "way " << w.x << ", " << w.y << ", " << w.z;
}

}  // namespace Dravik
