#pragma once
// A view of the world through the object's transform, looking along its forward axis, onto the whole screen.
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; screen points are the same
// in pixels; the z of a projected point is its distance in front of the camera along the view axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    // The first enabled camera tagged "MainCamera" on an active object, or none.
    static Camera* main();

    float aspect() const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;

    void Visit(FieldVisitor& v) override;

    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float fieldOfView = 60;      // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
};

}  // namespace engine
