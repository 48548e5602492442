/*
 * Checks the arguments of physics queries and passes them to PhysicsWorld, which syncs poses if
 * due and does the search. The ray and line queries narrow down to one SphereCast, a ray being a
 * sphere of radius 0, so its checks cover them as well. Bad arguments give false or 0 instead of
 * an error.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    return SphereCast(origin, 0, direction, hit, maxDistance, mask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, mask);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask) {
    Vector3 d = direction.normalized();
    // Written as !(x >= 0) so that NaN fails too. An infinite maxDistance is allowed, but origin
    // and direction must be finite, as the world turns them into cell numbers.
    if (d == Vector3::zero() || !Finite(origin) || !Finite(d) || !(maxDistance >= 0) || !std::isfinite(radius) ||
        !(radius >= 0) || mask.empty())
        return false;
    return PhysicsWorld::Get().Cast(origin, d, radius, maxDistance, mask, hit);
}

bool Physics::Linecast(Vector3 start, Vector3 end, LayerMask mask) {
    RaycastHit hit;
    return Linecast(start, end, hit, mask);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask) {
    if (!Finite(start) || !Finite(end)) return false;
    Vector3 d = end - start;
    float len = d.magnitude();
    // A segment of no length is a point: whatever contains it.
    if (len <= 1e-6f) {
        // Room for one result makes Overlap store the collider that entered the world first. With
        // no direction to speak of, the normal is zero.
        Collider* one[1];
        if (mask.empty() || PhysicsWorld::Get().Overlap(start, 0, mask, one) == 0) return false;
        hit = {one[0], start, Vector3::zero(), 0};
        return true;
    }
    // The length caps the cast at the end point: from (0, 0, 0) to (0, 0, 4), a collider starting
    // at z = 5 is missed.
    return Raycast(start, d / len, hit, len, mask);
}

// The count never exceeds results.size(), so a full buffer may mean that more colliders touch the
// sphere.
int Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask) {
    if (!Finite(center) || !std::isfinite(radius) || !(radius >= 0) || mask.empty() || results.empty()) return 0;
    return PhysicsWorld::Get().Overlap(center, radius, mask, results);
}

bool Physics::CheckSphere(Vector3 center, float radius, LayerMask mask) {
    if (!Finite(center) || !std::isfinite(radius) || !(radius >= 0) || mask.empty()) return false;
    // Stops at the first collider found touching, and needs no buffer.
    return PhysicsWorld::Get().AnyOverlap(center, radius, mask);
}

// This leaves the world's time stamp alone, so the first query of a new step or frame still syncs
// by itself.
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }
// Sizes that are zero, negative or not finite are ignored. A new size lists every collider again,
// which costs time in proportion to their number.
void Physics::SetCellSize(float size) { PhysicsWorld::Get().SetCellSize(size); }
float Physics::cellSize() { return PhysicsWorld::Get().cellSize(); }
int Physics::colliderCount() { return PhysicsWorld::Get().count(); }

void Physics::RegisterComponentTypes() {
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
}

}  // namespace engine
