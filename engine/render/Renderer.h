#pragma once
// Something the world shows: the base of the shape, sprite, line and bar renderers. Its materials tint it
// (the colour of the first multiplies its own); higher sorting orders draw over lower ones, and within one
// order farther things draw first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

// A world box by centre and half extents.
struct BoundingBox {
    Vector3 center;
    Vector3 extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

// How a flat shape or sprite is turned: towards the camera, or lying on the ground (the object's x-z plane).
enum class Facing { Camera, Ground };

// The box of a flat thing `size` wide and high (scaled by the transform), facing the camera or on the ground,
// centred on the transform's position.
BoundingBox FlatBounds(const class Transform* t, Vector2 size, Facing facing);

class Renderer : public Component {
public:
    Renderer() : materials(1) {}

    // The first material (one is added when there is none).
    Material& material();
    // The world box around what it draws.
    virtual BoundingBox bounds() const = 0;
    // The tint its materials give.
    Color materialColor() const { return materials.empty() ? Color::white() : materials.front().color; }

    void Visit(FieldVisitor& v) override;

    std::vector<Material> materials;
    int sortingOrder = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Facing, "Facing", Camera, Ground);
