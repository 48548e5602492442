/*
 * Hands the image's fields to a visitor by name, the private fill amount under its name without
 * the underscore.
 */
#include "engine/ui/Image.h"

#include "engine/core/Field.h"

namespace engine {

void Image::Visit(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("fillAmount", fillAmount_);
    v.Field("raycastTarget", raycastTarget);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
}

}  // namespace engine
