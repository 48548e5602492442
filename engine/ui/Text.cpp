#include "engine/ui/Text.h"

#include "engine/core/Field.h"

ENGINE_ENUM_NAMES(engine::TextAnchor, "TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                  MiddleRight, LowerLeft, LowerCenter, LowerRight);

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
