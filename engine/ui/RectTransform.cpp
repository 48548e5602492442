/*
 * Derives an element's rectangle from its size and pivot, carries the corners through the
 * transform and boxes them in world space; nothing is cached, so each call sees the current
 * fields.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/Transform.h"

namespace engine {

// The pivot lies at the local origin: size 100 by 100 with pivot (0.5, 0.5) starts at (-50, -50).
Rect RectTransform::rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                              {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(local[i]);
}

Rect RectTransform::WorldBounds() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::Visit(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("pivot", pivot);
}

}  // namespace engine
