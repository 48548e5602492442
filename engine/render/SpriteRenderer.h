#pragma once
// A picture in the world: a sprite by name, `size` world units wide and high (scaled by the transform),
// tinted by its colour, facing the camera or lying on the ground.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    BoundingBox bounds() const final;
    // The bounds' centre, without their extents (what the scene drawer sorts by).
    Vector3 centre() const { return transform()->position(); }
    void Visit(FieldVisitor& v) override;

    std::string sprite;
    Vector2 size{1, 1};
    Color color;
    bool flipX = false;
    Facing facing = Facing::Camera;
};

}  // namespace engine
