/*
 * Holds what renderers share: a first material made on demand, a box for flat things and the
 * common fields.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Transform.h"

namespace engine {

Material& Renderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

BoundingBox FlatBounds(const Transform* t, Vector2 size, Facing facing) {
    Vector3 s = t->lossyScale();
    // A mirrored, negative scale must not give negative extents.
    float w = std::fabs(size.x * s.x) / 2, h = std::fabs(size.y * (facing == Facing::Ground ? s.z : s.y)) / 2;
    // The larger half side serves every axis used: 4 by 2 at scale 1 gives 2.
    float r = std::max(w, h);
    if (facing == Facing::Ground) return {t->position(), {r, 0, r}};
    return {t->position(), {r, r, r}};
}


void Renderer::Visit(FieldVisitor& v) {
    v.Field("materials", materials);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
