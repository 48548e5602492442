#include "engine/ui/Text.h"

#include "engine/core/Field.h"

namespace engine {

void Text::Visit(FieldVisitor& v) {
    v.Field("text", text);
    v.Field("color", color);
}

}  // namespace engine
