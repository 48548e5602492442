#include "engine/ui/RectTransform.h"

#include "engine/core/Field.h"
#include "engine/core/Transform.h"

namespace engine {

Rect RectTransform::rect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                              {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(local[i]);
}

void RectTransform::Visit(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("pivot", pivot);
}

}  // namespace engine
