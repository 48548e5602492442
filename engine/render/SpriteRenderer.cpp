/*
 * Works out a sprite's world box from its transform, size and facing, and passes its fields to a
 * visitor after the base's.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Field.h"

namespace engine {

BoundingBox SpriteRenderer::bounds() const { return FlatBounds(transform(), size, facing); }

void SpriteRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("sprite", sprite);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("facing", facing);
}

}  // namespace engine
