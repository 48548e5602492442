#pragma once
// A flat shape in the world: its kind and outline tell things apart (colour only adds to them). `size` is its
// width and height in world units (scaled by the transform); it faces the camera or lies on the ground.
#include "engine/core/Field.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Circle, Square, Triangle, Diamond, Hexagon, Star, Cross, Ring };
enum class OutlineStyle { None, Solid, Double, Dashed };

class ShapeRenderer : public Renderer {
public:
    // The shape's outline points around (0, 0) for a 1 x 1 size, counter-clockwise, y up.
    static std::vector<Vector2> Outline(ShapeKind kind);

    BoundingBox bounds() const override;
    void Visit(FieldVisitor& v) override;

    ShapeKind shape = ShapeKind::Circle;
    Vector2 size{1, 1};
    Color color;
    OutlineStyle outline = OutlineStyle::Solid;
    float outlineWidth = 2;          // logical pixels
    Color outlineColor = Color::black();
    Facing facing = Facing::Camera;
    float angle = 0;                 // degrees, counter-clockwise on the screen (Camera) or about up (Ground)
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShapeKind, "ShapeKind", Circle, Square, Triangle, Diamond, Hexagon, Star, Cross, Ring);
ENGINE_ENUM_NAMES(engine::OutlineStyle, "OutlineStyle", None, Solid, Double, Dashed);
