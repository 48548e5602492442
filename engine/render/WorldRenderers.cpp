// Field lists and bounds of the world renderers.
#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Transform.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

// Supplies what the world renderers share with the rest of the engine: names for their enums, unit
// outlines for shapes, world-space bounds and field lists. Outlines are built around the origin
// within half a unit, in local 2D, and do not depend on size or transform. Bounds are recomputed
// from the transform on every call, as a centre plus half extents, so nothing here has to be
// invalidated when an object moves. Each Visit runs the base Renderer's fields first, then hands
// its own members to the visitor under string names.
ENGINE_ENUM_NAMES(engine::ShapeKind, "ShapeKind", Circle, Square, Triangle, Diamond, Hexagon, Star, Cross, Ring);
ENGINE_ENUM_NAMES(engine::OutlineStyle, "OutlineStyle", None, Solid, Double, Dashed);
ENGINE_ENUM_NAMES(engine::Facing, "Facing", Camera, Ground);

namespace engine {
namespace {

// Steps counter-clockwise from startDeg and leaves the loop open: the first point is not repeated
// at the end. With n = 6 and startDeg = 0 the points lie at 0, 60, 120, 180, 240 and 300 degrees.
std::vector<Vector2> Regular(int n, float startDeg, float radius = 0.5f) {
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) {
        float a = (startDeg + 360.0f * float(i) / float(n)) * Mathf::Deg2Rad;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// A flat object's box: its size across the two axes it spans, as seen with the transform's scale.
BoundingBox FlatBox(const Transform* t, Vector2 size, Facing facing) {
    Vector3 s = t->lossyScale();
    // A mirrored object has a negative scale, so fabs keeps the half extents positive. Lying on
    // the ground, the object's height runs along z and takes that scale instead of y.
    float w = std::fabs(size.x * s.x) / 2, h = std::fabs(size.y * (facing == Facing::Ground ? s.z : s.y)) / 2;
    // The larger half serves both axes: size 4 by 2 at scale 1 gives r = 2.
    float r = std::max(w, h);
    if (facing == Facing::Ground) return {t->position(), {r, 0, r}};
    return {t->position(), {r, r, r}};
}

}  // namespace

std::vector<Vector2> ShapeRenderer::Outline(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Circle:
        case ShapeKind::Ring: return Regular(32, 90);
        case ShapeKind::Square: return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        case ShapeKind::Triangle: return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
        case ShapeKind::Diamond: return {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}};
        case ShapeKind::Hexagon: return Regular(6, 0);
        case ShapeKind::Star: {
            std::vector<Vector2> out;
            // The inner ring starts 36 degrees after the outer one, half of the 72-degree step, so
            // each notch falls midway between two tips.
            auto outer = Regular(5, 90), inner = Regular(5, 126, 0.2f);
            for (int i = 0; i < 5; ++i) out.push_back(outer[size_t(i)]), out.push_back(inner[size_t(i)]);
            return out;
        }
        case ShapeKind::Cross: {
            const float a = 0.5f, b = 0.17f;
            return {{-b, -a}, {b, -a}, {b, -b}, {a, -b}, {a, b}, {b, b}, {b, a}, {-b, a}, {-b, b}, {-a, b}, {-a, -b}, {-b, -b}};
        }
    }
    // Reached only by a value outside the named kinds, which yields no points.
    return {};
}

BoundingBox ShapeRenderer::bounds() const { return FlatBox(transform(), size, facing); }

void ShapeRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("outline", outline);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
    v.Field("facing", facing);
    v.Field("angle", angle);
}

BoundingBox SpriteRenderer::bounds() const { return FlatBox(transform(), size, facing); }

void SpriteRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("sprite", sprite);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("facing", facing);
}

BoundingBox PolylineRenderer::bounds() const {
    // Without points there is nothing to seed the box from, and points[0] below would be out of
    // range.
    if (points.empty()) return {transform()->position(), {}};
    // Seeding from the first point rather than zero keeps the world origin out of the box.
    Vector3 lo = transform()->TransformPoint(points[0]), hi = lo;
    for (auto& p : points) {
        Vector3 w = transform()->TransformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    // Width is added after the transform, so scale does not affect it. Under an identity
    // transform, points (0,0,0) and (4,0,0) with width 1 give centre (2,0,0) and half extents
    // (2.5,0,0.5).
    Vector3 pad{width / 2, 0, width / 2};
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + pad};
}

void PolylineRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("points", points);
    v.Field("width", width);
    v.Field("color", color);
    v.Field("dashed", dashed);
    v.Field("outline", outline);
    v.Field("outlineColor", outlineColor);
    v.Field("arrowAtEnd", arrowAtEnd);
}

// The offset is added in world axes, unaffected by the transform's rotation or scale, and the box
// has no extent.
BoundingBox BarRenderer::bounds() const { return {transform()->position() + offset, {}}; }

void BarRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("offset", offset);
    v.Field("size", size);
    v.Field("fillColor", fillColor);
    v.Field("backColor", backColor);
    v.Field("hideWhenFull", hideWhenFull);
    v.Field("segments", segments);
    v.Field("fill", fill_);
}

}  // namespace engine
