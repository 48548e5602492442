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

Collider::~Collider() {
    if (proxy_ >= 0) PhysicsWorld::Get().Remove(this);
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (proxy_ >= 0) PhysicsWorld::Get().Refresh(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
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
void Collider::OnDestroy() { OnDisable(); }

void Collider::Visit(FieldVisitor& v) { v.Field("center", center_); }

Vector3 Collider::WorldCenter() const {
    // Most colliders sit at their object's origin, whose world position the transform keeps at hand.
    return center_ == Vector3::zero() ? transform()->position() : transform()->TransformPoint(center_);
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(WorldCenter(), radius_ * scale);
}

void SphereCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("radius", radius_);
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
    Transform* t = transform();
    return WorldShape::Box(WorldCenter(), Vector3::Scale(size_, t->lossyScale()) * 0.5f, t->rotation());
}

void BoxCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("size", size_);
}

}  // namespace engine
