#pragma once
// The world-space shapes of colliders and the exact tests against them: rays, swept spheres and sphere overlaps.
// A box is held in its own axes (centre, half extents, rotation); a sphere by centre and radius.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 min;
    Vector3 max;
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    void Encapsulate(const Bounds& o) {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
    }
};

struct ShapeHit {
    float distance = 0;  // how far the ray (or the swept sphere's centre) went
    Vector3 point;       // the contact on the shape's surface
    Vector3 normal;      // the shape's surface normal there, facing the caster
};

struct WorldShape {
    enum class Kind : uint8_t { Sphere, Box };
    Kind kind = Kind::Sphere;
    Vector3 center;
    float radius = 0;        // sphere
    Vector3 halfExtents;     // box, along its own axes
    Quaternion rotation;     // box: its axes in the world
    Bounds bounds;           // the world box around the shape

    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Box(Vector3 center, Vector3 halfExtents, Quaternion rotation);
    // Half the size of the world box around a box of (non-negative) half extents turned by `rotation`.
    static Vector3 BoxReach(Vector3 halfExtents, Quaternion rotation);

    // The first contact of a sphere of `castRadius` (0 for a ray) moving from `origin` along the unit
    // `direction`, no further than `maxDistance`. A cast that starts touching the shape hits it at distance 0,
    // at the cast's origin.
    bool Cast(Vector3 origin, Vector3 direction, float castRadius, float maxDistance, ShapeHit& hit) const;
    // Cast for a sphere of `radius` at `center`.
    static bool CastAtSphere(Vector3 center, float radius, Vector3 origin, Vector3 direction, float castRadius,
                             float maxDistance, ShapeHit& hit);
    // Whether a sphere touches or overlaps the shape (a sphere's test inline: queries make it for every candidate).
    bool OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const {
        if (kind == Kind::Sphere) return SpheresTouch(center, radius, sphereCenter, sphereRadius);
        return BoxTouchesSphere(center, halfExtents, rotation, sphereCenter, sphereRadius);
    }
    // The tests for a sphere of `radius` at `center`, and for a box of `halfExtents` turned by `rotation` there.
    static bool SpheresTouch(Vector3 center, float radius, Vector3 sphereCenter, float sphereRadius) {
        return (sphereCenter - center).sqrMagnitude() <= (sphereRadius + radius) * (sphereRadius + radius);
    }
    static bool BoxTouchesSphere(Vector3 center, Vector3 halfExtents, Quaternion rotation, Vector3 sphereCenter,
                                 float sphereRadius) {
        const Vector3 local = Quaternion::Inverse(rotation) * (sphereCenter - center);
        return (local - ClampToBox(local, halfExtents)).sqrMagnitude() <= sphereRadius * sphereRadius;
    }
    // A point in a box's own space moved into the box of `halfExtents` (itself when inside).
    static Vector3 ClampToBox(Vector3 p, Vector3 h) {
        return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
    }
    // The point nearest to `p` of a sphere of `radius` at `center` (p itself when inside).
    static Vector3 ClosestOnSphere(Vector3 center, float radius, Vector3 p) {
        const Vector3 off = p - center;
        const float d = off.magnitude();
        return d <= radius ? p : center + off / d * radius;
    }
    // The shape's point nearest to `p` (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
};

}  // namespace engine
