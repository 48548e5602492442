#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(MathTest, EulerRotatesLikeTheWorldExpects) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    for (auto c : std::vector<Case>{{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
                                    {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                                    {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
                                    {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}}})
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    // Euler angles read back in 0..360.
    ExpectNear(Quaternion::Euler(90, 30, 0).eulerAngles(), {90, 30, 0}, 1e-2f);
    ExpectNear(Quaternion::Euler(10, 200, 30).eulerAngles(), {10, 200, 30}, 1e-2f);
    ExpectNear(Quaternion::Euler(-20, -30, 0).eulerAngles(), {340, 330, 0}, 1e-2f);
}

TEST(MathTest, LookRotationAndAngles) {
    Quaternion q = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(q * Vector3::forward(), {1, 0, 0});
    ExpectNear(q * Vector3::up(), {0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 90, 1e-3);
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero()) << "a zero vector normalises to zero";
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), q, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), half), 45, 1e-2);
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), q, 2.0f), Quaternion::Slerp(Quaternion::identity(), q, 1.0f));
}

TEST(MathTest, RoundingIsHalfToEven) {
    struct Case { float in; int out; };
    for (auto c : std::vector<Case>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}})
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}
