/*
 * Exposes the bar's settings and current fill to a field visitor by name, after those of the base
 * renderer.
 */
#include "engine/render/BarRenderer.h"

#include "engine/core/Field.h"
#include "engine/core/Transform.h"

namespace engine {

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
