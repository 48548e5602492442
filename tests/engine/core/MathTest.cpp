#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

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

// A remembered rotation answers exactly as the function itself, call after call: repeats, a zero of the other sign,
// a NaN, a change of only one argument.
TEST(MathTest, RememberedRotationsAnswerAsTheFunction) {
    const float nan = std::nanf("");
    // Forwards of one direction and other lengths, as a creep walking straight at its point asks.
    const std::vector<Vector3> forwards{{1, 0, 2}, {1, 0, 2}, {-0.0f, 0, -1}, {0, 0, -1}, {0, 0, -1},
                                        {nan, 0, 1}, {nan, 0, 1}, {0, 0, 0}, {3, -4, 0.5f}, {1, 0, 2},
                                        {2, 0, 4}, {0.5f, 0, 1}, {0.3f, 0, 0.6f}, {0, 0, -5}, {0, 0, -0.25f},
                                        {1e-6f, 0, 0}, {0, 0, 0}, {3e-6f, 0, 1e-6f}, {6.99f, 0, 2.99f}, {6.98f, 0, 2.98f}};
    LookRotationMemo look;
    for (Vector3 f : forwards) {
        Quaternion direct = Quaternion::LookRotation(f);
        EXPECT_TRUE(SameBits(look(f), direct)) << f.x << " " << f.y << " " << f.z;
    }

    struct Call { Quaternion a, b; float t; };
    const Quaternion q = Quaternion::LookRotation({1, 0, 0}), r = Quaternion::LookRotation({0, 0.3f, -1});
    const Quaternion negZero{-0.0f, q.y, q.z, q.w};
    SlerpMemo turn;
    Quaternion walked = Quaternion::identity();
    std::vector<Call> calls{{q, r, 0.2f}, {q, r, 0.2f}, {negZero, r, 0.2f}, {q, r, 0.3f}, {q, q, 0.3f},
                            {r, q, 0.3f}, {r, q, nan}, {r, q, nan}, {q, r, 0.2f}};
    // A turret closing on its aim step by step reaches a rotation the turn gives back unchanged.
    for (int i = 0; i < 40; ++i) calls.push_back({walked, r, 0.4f}), walked = Quaternion::Slerp(walked, r, 0.4f);
    for (const Call& c : calls) {
        Quaternion direct = Quaternion::Slerp(c.a, c.b, c.t);
        EXPECT_TRUE(SameBits(turn(c.a, c.b, c.t), direct)) << c.a.x << " " << c.b.x << " " << c.t;
    }
}

// Close rotations turn as their lerp does, bit for bit, on either side of each other and for any step.
TEST(MathTest, CloseRotationsTurnAsTheirLerp) {
    const Quaternion a = Quaternion::LookRotation({1, 0, 2});
    const Quaternion near = Quaternion::LookRotation({1, 0, 2.01f}), nearer = Quaternion::LookRotation({1.0001f, 0, 2});
    const Quaternion flipped{-near.x, -near.y, -near.z, -near.w};
    struct Case { Quaternion a, b; float t; };
    for (const Case& c : std::vector<Case>{{a, near, 0.24f}, {a, nearer, 0.24f}, {a, flipped, 0.24f}, {a, a, 0.24f},
                                           {near, a, 0.0f}, {near, a, 1.0f}, {a, near, -0.5f}, {a, flipped, 3.0f},
                                           {flipped, a, 0.5f}}) {
        ASSERT_GT(std::fabs(Quaternion::Dot(c.a, c.b)), 0.9995f);
        EXPECT_TRUE(SameBits(Quaternion::Slerp(c.a, c.b, c.t), Quaternion::Lerp(c.a, c.b, c.t))) << c.t;
    }
}

// A level forward's look takes a shorter path than the full sums, with the very same bits (the signs of its zeros
// too) for any length of forward, zeros of either sign, the axes, and values that are not numbers.
TEST(MathTest, ALevelLookIsTheFullSumsBitForBit) {
    int differ = 0, cases = 0;
    auto check = [&](Vector3 f) {
        ++cases;
        const Quaternion fast = Quaternion::LookRotationOfUnit(f), full = detail::LookRotationSums(f, Vector3::up());
        if (!SameBits(fast, full) && ++differ <= 5)
            ADD_FAILURE() << std::hexfloat << f.x << " " << f.y << " " << f.z;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    for (float x : {0.0f, -0.0f, 1.0f, -1.0f, 0.6f, -0.8f, 1e-20f, 1e20f, inf, nan})
        for (float z : {0.0f, -0.0f, 1.0f, -1.0f, 0.8f, -0.6f, 1e-20f, 1e20f, -inf, nan})
            for (float y : {0.0f, -0.0f}) {
                check({x, y, z});
                check(Vector3{x, y, z}.normalized());
            }
    // Every 4096th float of 0..1 as the x part, with the z parts that make it of about unit length on either side.
    for (uint32_t bits = 0; bits <= 0x3f800000u; bits += 4096) {
        float x;
        std::memcpy(&x, &bits, sizeof x);
        const float z = std::sqrt(std::max(0.0f, 1 - x * x));
        for (float sx : {x, -x})
            for (float sz : {z, -z, std::nextafter(z, 2.0f), std::nextafter(-z, -2.0f)}) check({sx, 0, sz});
    }
    // Directions of ways of any length, as creeps and towers ask.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_int_distribution<int> scale(-20, 20);
    for (int i = 0; i < 1000000; ++i) {
        const Vector3 d{std::ldexp(unit(rng), scale(rng)), i % 2 ? 0.0f : -0.0f, std::ldexp(unit(rng), scale(rng))};
        check(i % 8 ? d.normalized() : d);
    }
    EXPECT_EQ(differ, 0) << "of " << cases;
}
