/*
 * Casts rays and spheres at sphere and box shapes, then checks overlap tests and bounds, against
 * distances worked out by hand from the geometry. A ray is a cast of radius 0, so both kinds run
 * through the same call and the same table. Most targets stand 10 along z with a half-size or
 * radius of 1, which puts their near side at z = 9. The expected numbers follow from that layout,
 * so moving the shared box changes the cases that use it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Shape.h"

using namespace engine;

namespace {
constexpr float kInf = INFINITY;
const WorldShape kUnitBoxAt10 = WorldShape::Box({0, 0, 10}, {1, 1, 1}, Quaternion::identity());
}  // namespace

// A cast that starts inside or already touching the shape counts as a hit at distance 0, even when
// it points away: the sphere at z = 8.6 with radius 0.5 overlaps the face at z = 9 and moves
// backwards.
TEST(ShapeCast, FirstContactOfRaysAndSweptSpheres) {
    struct Case {
        std::string name;
        WorldShape shape;
        Vector3 origin, direction;
        float radius, maxDistance;
        bool hits;
        // How far the caster's centre travels before contact, not the distance to the contact
        // point: a sphere of radius 0.5 meets the face at z = 9 after 8.5.
        float distance;
    };
    // Turned 45 degrees, the box points a vertical edge at the ray. That edge lies sqrt(2) from
    // the centre, so entry is at about 8.586 instead of 9.
    const float yawBoxEntry = 10 - std::sqrt(2.0f);
    // The corner cases pass the box's edges by the same amount in x and y. At 1.3 the squared
    // offset is 0.09 + 0.09 = 0.18, under the squared radius 0.25, so the sphere hits; at 1.36 it
    // is 0.2592 and the sphere slips by, although each axis alone is within 0.5.
    const std::vector<Case> cases{
        {"ray on a sphere", WorldShape::Sphere({0, 0, 10}, 1), {}, {0, 0, 1}, 0, kInf, true, 9},
        {"ray just past a sphere", WorldShape::Sphere({0, 0, 10}, 1), {1.01f, 0, 0}, {0, 0, 1}, 0, kInf, false, 0},
        {"ray too short", WorldShape::Sphere({0, 0, 10}, 1), {}, {0, 0, 1}, 0, 8.9f, false, 0},
        {"ray pointing away", WorldShape::Sphere({0, 0, 10}, 1), {}, {0, 0, -1}, 0, kInf, false, 0},
        {"ray from inside a sphere", WorldShape::Sphere({0, 0, 10}, 1), {0, 0, 10.5f}, {0, 0, 1}, 0, kInf, true, 0},
        {"ray on a box face", kUnitBoxAt10, {}, {0, 0, 1}, 0, kInf, true, 9},
        {"ray on a box turned 45 degrees", WorldShape::Box({0, 0, 10}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)), {},
         {0, 0, 1}, 0, kInf, true, yawBoxEntry},
        {"ray from inside a box", kUnitBoxAt10, {0.5f, 0.5f, 9.5f}, {1, 0, 0}, 0, kInf, true, 0},
        {"ray along a box's side plane, outside", kUnitBoxAt10, {1.001f, 0, 0}, {0, 0, 1}, 0, kInf, false, 0},
        {"sphere on a sphere", WorldShape::Sphere({0, 0, 10}, 1), {}, {0, 0, 1}, 0.5f, kInf, true, 8.5f},
        {"sphere grazing a sphere", WorldShape::Sphere({0, 0, 10}, 1), {1.49f, 0, 0}, {0, 0, 1}, 0.5f, kInf, true,
         10 - std::sqrt(1.5f * 1.5f - 1.49f * 1.49f)},
        {"sphere on a box face", kUnitBoxAt10, {}, {0, 0, 1}, 0.5f, kInf, true, 8.5f},
        // Beside the face the sphere meets the edge at x = 1, z = 9: its centre passes 0.3 from it.
        {"sphere on a box edge", kUnitBoxAt10, {1.3f, 0, 0}, {0, 0, 1}, 0.5f, kInf, true, 9 - 0.4f},
        {"sphere on a box corner", kUnitBoxAt10, {1.3f, 1.3f, 0}, {0, 0, 1}, 0.5f, kInf, true,
         9 - std::sqrt(0.25f - 0.18f)},
        {"sphere past a box corner", kUnitBoxAt10, {1.36f, 1.36f, 0}, {0, 0, 1}, 0.5f, kInf, false, 0},
        {"sphere starting against a box", kUnitBoxAt10, {0, 0, 8.6f}, {0, 0, -1}, 0.5f, kInf, true, 0},
        {"sphere cast too short", kUnitBoxAt10, {}, {0, 0, 1}, 0.5f, 8.4f, false, 0},
    };
    for (const Case& c : cases) {
        ShapeHit hit;
        bool hits = c.shape.Cast(c.origin, c.direction.normalized(), c.radius, c.maxDistance, hit);
        EXPECT_EQ(hits, c.hits) << c.name;
        // The distance is compared when both sides report a hit, so the 0 in the rows that miss is
        // a filler.
        if (hits && c.hits) { EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name; }
    }
}

TEST(ShapeCast, ContactPointAndNormalFaceTheCaster) {
    ShapeHit hit;
    ASSERT_TRUE(WorldShape::Sphere({0, 0, 10}, 1).Cast({}, {0, 0, 1}, 0.5f, kInf, hit));
    EXPECT_NEAR((hit.point - Vector3{0, 0, 9}).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((hit.normal - Vector3{0, 0, -1}).magnitude(), 0, 1e-4f);

    // The sphere's centre stops at (1.3, 0, 8.6), and from the edge at (1, 0, 9) that is (0.3, 0,
    // -0.4). Divided by the radius 0.5 it gives the normal (0.6, 0, -0.8), which leans away from
    // the face.
    ASSERT_TRUE(kUnitBoxAt10.Cast({1.3f, 0, 0}, {0, 0, 1}, 0.5f, kInf, hit));
    EXPECT_NEAR((hit.point - Vector3{1, 0, 9}).magnitude(), 0, 1e-4f) << "the edge is the contact";
    EXPECT_NEAR((hit.normal - Vector3{0.6f, 0, -0.8f}).magnitude(), 0, 1e-4f);

    // After a quarter turn the face that is hit belongs to a different local axis, so a normal
    // left in the box's own space would fail here.
    WorldShape turned = WorldShape::Box({5, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(turned.Cast({}, {1, 0, 0}, 0, kInf, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR((hit.normal - Vector3{-1, 0, 0}).magnitude(), 0, 1e-4f);
}

TEST(ShapeOverlap, SpheresAgainstSpheresAndTurnedBoxes) {
    struct Case {
        std::string name;
        WorldShape shape;
        Vector3 center;
        float radius;
        bool overlaps;
    };
    // The half-sizes end up as 0.5 along x and 2 along z. At 2.3 the gap is 0.3 along z, within
    // the radius 0.4, but 1.8 along x; ignoring the rotation would swap both answers.
    WorldShape turned = WorldShape::Box({}, {2, 0.5f, 0.5f}, Quaternion::Euler(0, 90, 0));  // long along z
    // Exact touching counts as overlap. The corner that is out of reach has a gap of 0.4 on each
    // axis, less than the radius 0.6, yet the true distance is sqrt(0.48), about 0.69.
    const std::vector<Case> cases{
        {"apart", WorldShape::Sphere({}, 1), {2.1f, 0, 0}, 1, false},
        {"touching", WorldShape::Sphere({}, 1), {2, 0, 0}, 1, true},
        {"inside", WorldShape::Sphere({}, 3), {1, 0, 0}, 0.1f, true},
        {"box face", kUnitBoxAt10, {0, 0, 8.5f}, 0.5f, true},
        {"box corner, out of reach", kUnitBoxAt10, {1.4f, 1.4f, 8.6f}, 0.6f, false},
        {"box corner, within reach", kUnitBoxAt10, {1.3f, 1.3f, 8.7f}, 0.6f, true},
        {"turned box along its length", turned, {0, 0, 2.3f}, 0.4f, true},
        {"turned box across", turned, {2.3f, 0, 0}, 0.4f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shape.OverlapsSphere(c.center, c.radius), c.overlaps) << c.name;
}

// The yaw widens the box to sqrt(2) along x and z, while its height stays at 2 + 1 = 3.
TEST(ShapeBounds, EncloseTurnedBoxes) {
    WorldShape b = WorldShape::Box({1, 2, 3}, {1, 1, 1}, Quaternion::Euler(0, 45, 0));
    float e = std::sqrt(2.0f);
    EXPECT_NEAR(b.bounds.max.x, 1 + e, 1e-4f);
    EXPECT_NEAR(b.bounds.min.z, 3 - e, 1e-4f);
    EXPECT_NEAR(b.bounds.max.y, 3, 1e-4f);
}
