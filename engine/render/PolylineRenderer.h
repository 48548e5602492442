#pragma once
// A band along points in the object's space, `width` world units wide, on the ground: routes and paths.
// Dashes or a solid band, with its two edges drawn in the outline colour, tell kinds of path apart.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

class PolylineRenderer : public Renderer {
public:
    BoundingBox bounds() const override;
    void Visit(FieldVisitor& v) override;

    std::vector<Vector3> points;
    float width = 1;
    Color color;
    bool dashed = false;
    OutlineStyle outline = OutlineStyle::None;  // Solid or Double edges along both sides
    Color outlineColor = Color::black();
    bool arrowAtEnd = false;                    // a head at the last point shows the way
};

}  // namespace engine
