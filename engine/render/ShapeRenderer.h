#pragma once
// A flat shape in the world: its kind and outline tell things apart (colour only adds to them). `size` is its
// width and height in world units (scaled by the transform); it faces the camera or lies on the ground. A
// `Silhouette` draws the named outline of engine/render/Silhouettes.h (a tower's turret, a creep, a shot).
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Circle, Square, Triangle, Diamond, Hexagon, Star, Cross, Ring, Silhouette };
enum class OutlineStyle { None, Solid, Double, Dashed };

class ShapeRenderer : public Renderer {
public:
    // The shape's outline points around (0, 0) for a 1 x 1 size, counter-clockwise, y up.
    static std::vector<Vector2> Outline(ShapeKind kind);
    // What this shape draws: its kind's outline, or each part of its silhouette. A silhouette name not known is
    // logged once and drawn as a circle.
    std::vector<std::vector<Vector2>> Parts() const;

    BoundingBox bounds() const final;
    // The bounds' centre, without their extents (what the scene drawer sorts by).
    Vector3 centre() const { return transform()->position(); }
    void Visit(FieldVisitor& v) override;

    ShapeKind shape = ShapeKind::Circle;
    Vector2 size{1, 1};
    Color color;
    OutlineStyle outline = OutlineStyle::Solid;
    float outlineWidth = 2;          // logical pixels
    Color outlineColor = Color::black();
    Facing facing = Facing::Camera;
    float angle = 0;                 // degrees, counter-clockwise on the screen (Camera) or about up (Ground)
    std::string silhouette;          // the silhouette's name, for ShapeKind::Silhouette
    // A ground silhouette may be cut by a plane in the world, (normal, distance): only the part on the side its
    // normal points to is drawn (a creep coming out through a hatch). Not saved with the shape.
    bool clipped = false;
    Vector4 clipPlane;

private:
    mutable bool unknownLogged_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShapeKind, "ShapeKind", Circle, Square, Triangle, Diamond, Hexagon, Star, Cross, Ring,
                  Silhouette);
ENGINE_ENUM_NAMES(engine::OutlineStyle, "OutlineStyle", None, Solid, Double, Dashed);
