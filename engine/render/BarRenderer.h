#pragma once
// A bar over a world object: health, shields, build progress. Its size is in logical pixels and stays the
// same whatever the camera's zoom; it sits `offset` (world units) from the object's position.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class BarRenderer : public Renderer {
public:
    float fill() const { return fill_; }
    void SetFill(float f) { fill_ = Mathf::Clamp01(f); }

    BoundingBox bounds() const final { return {centre(), {}}; }
    // The bounds' centre (what the scene drawer sorts by).
    Vector3 centre() const { return transform()->position() + offset; }
    void Visit(FieldVisitor& v) override;

    Vector3 offset{0, 1, 0};
    Vector2 size{40, 6};
    Color fillColor{0.2f, 0.85f, 0.25f, 1};
    Color backColor{0.1f, 0.1f, 0.1f, 0.8f};
    bool hideWhenFull = false;
    int segments = 0;               // tick marks that split the bar (0: none)

private:
    float fill_ = 1;
};

}  // namespace engine
