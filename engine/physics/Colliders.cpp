/*
 * Keeps colliders and the query world in step, and works out world shapes from local ones.
 * Enabling adds a collider to PhysicsWorld, and disabling, destroying or deleting it takes it out;
 * proxy_ tells which state it is in. Setters and the sphere's and box's visits store their fields
 * first and then call ShapeChanged, which makes the world read localShape() again.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void LayerMask::Visit(FieldVisitor& v) { v.Field("value", value); }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// The world holds a raw pointer, so a collider still listed must leave before its memory goes.
Collider::~Collider() {
    if (proxy_ >= 0) PhysicsWorld::Get().Remove(this);
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

// Outside the world there is nothing to update: Add reads the shape afresh on entry.
void Collider::ShapeChanged() {
    if (proxy_ >= 0) PhysicsWorld::Get().Refresh(this);
}

// Works from the transform's pose now, not the one stored in the world, so no sync is needed. On
// false, hit is untouched.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // With a unit direction, distances are in world units: (0, 0, 5) with maxDistance 10 reaches
    // 10 units, not 50.
    Vector3 d = ray.direction.normalized();
    if (proxy_ < 0 || d == Vector3::zero()) return false;
    ShapeHit s;
    if (!ComputeWorldShape().Cast(ray.origin, d, 0, maxDistance, s)) return false;
    hit = {const_cast<Collider*>(this), s.point, s.normal, s.distance};
    return true;
}

void Collider::OnEnable() {
    if (proxy_ < 0) PhysicsWorld::Get().Add(this);
}
void Collider::OnDisable() {
    if (proxy_ >= 0) PhysicsWorld::Get().Remove(this);
}
// Remove resets proxy_ to -1, so coming here after OnDisable does nothing.
void Collider::OnDestroy() { OnDisable(); }

// Does not refresh the world itself; the derived visits do so once their own field is written too.
void Collider::Visit(FieldVisitor& v) { v.Field("center", center_); }

namespace {
// A sphere stays a sphere under any scale: its radius grows by the largest of the three.
float SphereScale(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

WorldShape LocalShape::At(const Transform& t) const {
    // Most colliders sit at their object's origin, whose world position the transform keeps at hand; on a root
    // object the world pose is the local one (the same sums as TransformPoint's).
    const Vector3 s = t.lossyScale();
    Vector3 c;
    if (center == Vector3::zero()) c = t.position();
    else if (!t.parent()) c = t.localRotation() * Vector3::Scale(center, s) + t.localPosition();
    else c = t.TransformPoint(center);
    if (kind == WorldShape::Kind::Box) return WorldShape::Box(c, Vector3::Scale(size, s) * 0.5f, t.rotation());
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5.
    return WorldShape::Sphere(c, radius * SphereScale(s));
}

// Valid only without a parent, since local values are used as world ones. The world keeps offset
// and reach so that a pure move is one addition: an offset of (2, 0, 0) with the object moved to
// (6, 0, 0) puts the centre at (8, 0, 0).
WorldShape LocalShape::AtRoot(const Transform& t, Vector3& offset, Vector3& reach) const {
    const Vector3 s = t.localScale();
    const bool centred = center == Vector3::zero();
    offset = centred ? Vector3::zero() : t.localRotation() * Vector3::Scale(center, s);
    const Vector3 c = centred ? t.localPosition() : offset + t.localPosition();
    if (kind == WorldShape::Kind::Box) {
        WorldShape w = WorldShape::Box(c, Vector3::Scale(size, s) * 0.5f, t.localRotation());
        reach = WorldShape::BoxReach(w.halfExtents, w.rotation);
        return w;
    }
    WorldShape w = WorldShape::Sphere(c, radius * SphereScale(s));
    reach = {w.radius, w.radius, w.radius};
    return w;
}

void SphereCollider::SetRadius(float r) {
    // Negative radii become 0, and so does NaN, because of the argument order.
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

LocalShape SphereCollider::localShape() const { return {WorldShape::Kind::Sphere, center(), radius_, {}}; }

void SphereCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("radius", radius_);
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

LocalShape BoxCollider::localShape() const { return {WorldShape::Kind::Box, center(), 0, size_}; }

void BoxCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("size", size_);
    ShapeChanged();
}

}  // namespace engine
