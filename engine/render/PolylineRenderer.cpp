/*
 * Boxes a polyline's points in world space and hands its settings to a field visitor.
 */
#include "engine/render/PolylineRenderer.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/Transform.h"

namespace engine {

BoundingBox PolylineRenderer::bounds() const {
    // The box starts from points[0], so it needs at least one point.
    if (points.empty()) return {transform()->position(), {}};
    Vector3 lo = transform()->TransformPoint(points[0]), hi = lo;
    for (auto& p : points) {
        Vector3 w = transform()->TransformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
    // The band lies flat, so only x and z grow: width 2 adds 1 on each side and leaves the centre,
    // where drawing reads the depth, unmoved.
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

}  // namespace engine
