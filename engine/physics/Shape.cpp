/*
 * Builds world-space spheres and boxes and finds where a ray or a moving sphere first touches
 * them. A cast first settles the case of starting in contact through the overlap test, then works
 * out the entry distance. Spheres are solved as a ray against a sphere of the summed radii. Boxes
 * are solved in their own axes, and the contact is turned back to the world at the end. The
 * helpers read `d` as a unit vector, so the ray parameter is also the distance travelled.
 */
#include "engine/physics/Shape.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Stands for "no contact": it loses every std::min against a real distance, so candidates can be
// combined without a flag.
constexpr float kInf = std::numeric_limits<float>::infinity();

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float& At(Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Entry of the ray o + t d (t in [0, tMax]) into the box [-e, e]; the axis whose face it enters by, or -1 when
// it starts inside.
bool SlabEntry(Vector3 o, Vector3 d, Vector3 e, float tMax, float& tOut, int& axisOut) {
    // Keeps the interval of t that lies inside all the slabs tested so far. With o = -5, d = 1, e
    // = 1 on one axis, that slab gives 4 to 6. An interval of a single point still counts as a
    // hit.
    float tmin = 0, tmax = tMax;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = o[i], di = d[i], ei = e[i];
        // A ray parallel to this slab never crosses its faces: it is either outside for good or
        // not limited by this axis. Dividing by di would give useless values here.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > ei) return false;
            continue;
        }
        float inv = 1.0f / di;
        float t1 = (-ei - oi) * inv, t2 = (ei - oi) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) { tmin = t1; axis = i; }
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    tOut = tmin;
    axisOut = axis;
    return true;
}

// First t >= 0 at which the ray is within r of c (0 when it starts there); kInf when never.
float RaySphere(Vector3 o, Vector3 d, Vector3 c, float r) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0) return 0;
    // The start is outside and heading away, so both roots lie behind it.
    if (b > 0) return kInf;
    // Quadratic with leading coefficient 1, which holds only for a unit d. From 5 away, straight
    // at a sphere of radius 1: b = -5, cc = 24, disc = 1, t = 4.
    float disc = b * b - cc;
    if (disc < 0) return kInf;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// First t >= 0 at which the ray is within r of the segment a-b, for a ray that starts farther than r from it.
float RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r) {
    // The capsule is two end spheres and a cylinder side; the nearest of the three contacts wins.
    // A segment of no length is just its end spheres.
    float best = std::min(RaySphere(o, d, a, r), RaySphere(o, d, b, r));
    Vector3 ab = b - a;
    float len = ab.magnitude();
    if (len <= 0) return best;
    Vector3 u = ab / len;
    Vector3 m = o - a;
    float md = Vector3::Dot(m, u), nd = Vector3::Dot(d, u);
    // Taking out the parts along the axis leaves a flat problem: a ray against a circle of radius
    // r.
    Vector3 mp = m - u * md, dp = d - u * nd;
    float A = Vector3::Dot(dp, dp);
    // Running parallel to the axis, the ray can enter only through an end sphere, and dividing by
    // A would blow up.
    if (A < 1e-12f) return best;
    float B = Vector3::Dot(mp, dp), C = Vector3::Dot(mp, mp) - r * r;
    float disc = B * B - A * C;
    if (disc < 0) return best;
    float t = (-B - std::sqrt(disc)) / A;
    // The cylinder solved above is endless; s is the place along the segment, and a contact beyond
    // either end belongs to the spheres.
    float s = md + t * nd;
    if (t >= 0 && s >= 0 && s <= len) best = std::min(best, t);
    return best;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::max(0.0f, radius);
    Vector3 r{s.radius, s.radius, s.radius};
    s.bounds = {center - r, center + r};
    return s;
}

WorldShape WorldShape::Box(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = Abs(halfExtents);
    s.rotation = rotation;
    Vector3 e = BoxReach(s.halfExtents, rotation);
    s.bounds = {center - e, center + e};
    return s;
}

// Each world axis sums what the three turned box axes add to it. A box of half extents 1 turned
// 45° about up reaches 0.707 + 0.707 = 1.414 along x.
Vector3 WorldShape::BoxReach(Vector3 h, Quaternion rotation) {
    Vector3 ax = Abs(rotation * Vector3::right()), ay = Abs(rotation * Vector3::up()),
            az = Abs(rotation * Vector3::forward());
    return ax * h.x + ay * h.y + az * h.z;
}

Vector3 WorldShape::ClosestPoint(Vector3 p) const {
    if (kind == Kind::Sphere) return ClosestOnSphere(center, radius, p);
    Vector3 local = Quaternion::Inverse(rotation) * (p - center);
    return center + rotation * ClampToBox(local, halfExtents);
}

bool WorldShape::CastAtSphere(Vector3 center, float radius, Vector3 o, Vector3 d, float cr, float maxDistance,
                              ShapeHit& hit) {
    // Written as a negation so that a NaN distance is refused as well as a negative one.
    if (!(maxDistance >= 0)) return false;
    cr = std::max(0.0f, cr);
    if (SpheresTouch(center, radius, o, cr)) {
        hit.distance = 0;
        hit.point = cr > 0 ? ClosestOnSphere(center, radius, o) : o;
        hit.normal = -d;
        return true;
    }
    float t = RaySphere(o, d, center, radius + cr);
    // The kInf test is needed on its own: with an infinite maxDistance, kInf > maxDistance is
    // false.
    if (t == kInf || t > maxDistance) return false;
    // Points from the sphere to the caster's centre at contact; the contact itself lies at
    // `radius` along it, not at radius + cr.
    Vector3 n = (o + d * t - center).normalized();
    hit.distance = t;
    hit.point = center + n * radius;
    hit.normal = n;
    return true;
}

bool WorldShape::Cast(Vector3 o, Vector3 d, float cr, float maxDistance, ShapeHit& hit) const {
    if (kind == Kind::Sphere) return CastAtSphere(center, radius, o, d, cr, maxDistance, hit);
    if (!(maxDistance >= 0)) return false;
    cr = std::max(0.0f, cr);
    if (OverlapsSphere(o, cr)) {
        hit.distance = 0;
        hit.point = cr > 0 ? ClosestPoint(o) : o;
        hit.normal = -d;
        return true;
    }
    Quaternion inv = Quaternion::Inverse(rotation);
    // Rotation keeps lengths, so ld stays a unit vector and a distance found in box space holds in
    // the world.
    Vector3 lo = inv * (o - center), ld = inv * d, h = halfExtents;
    float t;
    int axis;
    if (cr == 0) {
        // An axis of -1 means that no face was crossed, so there is no face to take a normal from
        // and no valid index for ld.
        if (!SlabEntry(lo, ld, h, maxDistance, t, axis) || axis < 0) return false;
        Vector3 n;
        // The face entered looks against the travel: moving towards +x enters by the -x face.
        At(n, axis) = ld[axis] > 0 ? -1.0f : 1.0f;
        hit.distance = t;
        hit.point = o + d * t;
        hit.normal = rotation * n;
        return true;
    }
    // The swept sphere meets the box where its centre enters the box grown by cr: the union of the box grown
    // along each axis alone and the capsules around its twelve edges.
    if (!SlabEntry(lo, ld, h + Vector3{cr, cr, cr}, maxDistance, t, axis)) return false;
    float best = kInf;
    for (int i = 0; i < 3; ++i) {
        Vector3 e = h;
        At(e, i) += cr;
        if (SlabEntry(lo, ld, e, maxDistance, t, axis)) best = std::min(best, t);
    }
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        // The two bits of s choose the signs on the other two axes, giving four edges along axis
        // i. For i = 0, s = 1 the edge runs along x at y = +h.y, z = -h.z. The overlap test above
        // has ensured that the start is farther than cr from each edge, as RayCapsule needs.
        for (int s = 0; s < 4; ++s) {
            Vector3 a, b;
            At(a, j) = At(b, j) = (s & 1) ? h[j] : -h[j];
            At(a, k) = At(b, k) = (s & 2) ? h[k] : -h[k];
            At(a, i) = -h[i];
            At(b, i) = h[i];
            best = std::min(best, RayCapsule(lo, ld, a, b, cr));
        }
    }
    // RayCapsule knows no limit, so its distances are held to maxDistance here.
    if (best == kInf || best > maxDistance) return false;
    Vector3 at = lo + ld * best;
    Vector3 q = ClampToBox(at, h);
    Vector3 n = (at - q).normalized();
    // When the centre coincides with its nearest box point there is no direction between them, so
    // the normal faces back along the cast.
    if (n == Vector3::zero()) n = -ld;
    hit.distance = best;
    hit.point = center + rotation * q;
    hit.normal = rotation * n;
    return true;
}

}  // namespace engine
