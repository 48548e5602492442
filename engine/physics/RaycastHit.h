#pragma once
// What a ray, line or sphere cast hit: valid within the call that received it (the collider may go later).
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;       // the contact on the collider's surface
    Vector3 normal;      // the surface normal there, facing the caster
    float distance = 0;  // from the cast's origin to the contact (sphere casts: how far the sphere moved)

    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace engine
