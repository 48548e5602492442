/*
 * Hands each of the label's fields to a visitor under its own name, so that it can be reached by
 * name.
 */
#include "engine/ui/Text.h"

#include "engine/core/Field.h"

namespace engine {

void Text::Visit(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("color", color);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("richText", richText);
    v.Field("bold", bold);
    v.Field("outlineWidth", outlineWidth);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
