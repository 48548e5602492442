/*
 * Projects world points onto the viewport and screen, and turns screen points back into world
 * rays. Both directions pass through camera space, where x and y are scaled by half the view's
 * extent at the point's depth. The screen methods only convert pixels to or from viewport units,
 * so the two viewport methods must stay inverses of each other.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Camera space: x right, y up, z forward, unscaled.
Vector3 ToView(const Transform* t, Vector3 world) { return Quaternion::Inverse(t->rotation()) * (world - t->position()); }
Vector3 FromView(const Transform* t, Vector3 view) { return t->position() + t->rotation() * view; }
}  // namespace

Camera* Camera::main() {
    // Searched afresh on each call, with nothing cached; among several matches, the search order
    // decides.
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = ToView(transform(), world);
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    if (!orthographic) {
        // A point in the camera's plane has no projection; keep it finite and off screen.
        float z = std::fabs(v.z) > 1e-6f ? v.z : (v.z < 0 ? -1e-6f : 1e-6f);
        // The extent grows with depth: at 60 degrees and z = 10, halfH is about 5.77. Behind the
        // camera it turns negative and mirrors x and y, so callers must check the returned z.
        halfH *= z;
        halfW *= z;
    }
    return {0.5f + v.x / (2 * halfW), 0.5f + v.y / (2 * halfH), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * viewport.z;
    float halfW = halfH * aspect();
    // viewport.z is depth along the forward axis, not distance from the camera.
    return FromView(transform(), {(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 vp{screen.x / float(Screen::width()), screen.y / float(Screen::height()), nearClipPlane};
    Vector3 origin = ViewportToWorldPoint(vp);
    // Orthographic rays are parallel; perspective ones fan out from the camera's position, which
    // needs a nonzero nearClipPlane to give a direction.
    Vector3 dir = orthographic ? transform()->forward() : (origin - transform()->position()).normalized();
    return {origin, dir};
}

void Camera::Visit(FieldVisitor& v) {
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
}

}  // namespace engine
