#pragma once
// The rectangle of an interface element, kept beside the object's transform: a size around a pivot, placed
// and turned by the transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    // The rectangle in the transform's local space.
    Rect rect() const;
    // The four corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world box around those corners (on a screen canvas, world space is screen space).
    Rect WorldBounds() const;

    void Visit(FieldVisitor& v) override;

    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};  // 0..1 across the rectangle; (0.5, 0.5) is its centre
};

}  // namespace engine
