#pragma once
// Queries against the colliders of the live scenes, filtered by layer masks. Nothing is allocated per query:
// hits go to the caller's variables and buffers.
//
// Colliders follow their transforms: the query world takes every collider's pose again at the first query of each
// fixed step and of each frame's updates, and whenever SyncTransforms is called. A collider that entered the world
// since then (added, enabled, taken from a pool) is followed at every query as its local position, parent or layer
// changes. Any other object moved within the same step or frame is found where it stood at the last sync: call
// SyncTransforms after moving it to see it there at once. A collider's size and centre are taken when it enters
// the world and whenever they are set (through its setters or its visit), and seen at once; a pool resets its
// objects' fields while they are out of the world.
//
// A cast that starts inside or touching a collider hits it at distance 0.
#include <limits>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within maxDistance; false (hit untouched) when none.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, LayerMask mask = LayerMask::All());
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask mask = LayerMask::All());
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity, LayerMask mask = LayerMask::All());
    // The first collider a sphere of `radius` touches moving along the ray within maxDistance.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           LayerMask mask = LayerMask::All());
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask mask = LayerMask::All());
    // Whether any collider lies on the segment from start to end (the nearest in hit).
    static bool Linecast(Vector3 start, Vector3 end, LayerMask mask = LayerMask::All());
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, LayerMask mask = LayerMask::All());
    // The colliders touching the sphere, in the order they entered the query world, at most results.size() of
    // them; returns how many were stored.
    static int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask mask = LayerMask::All());
    static bool CheckSphere(Vector3 center, float radius, LayerMask mask = LayerMask::All());

    // Takes every collider's current pose now.
    static void SyncTransforms();
    // The edge of the broad phase's square cells on the ground plane (x, z), in world units.
    static void SetCellSize(float size);
    static float cellSize();
    // How many colliders are in the query world.
    static int colliderCount();
    // Names the collider types for templates ("SphereCollider", "BoxCollider").
    static void RegisterComponentTypes();
};

}  // namespace engine
