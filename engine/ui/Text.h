#pragma once
// Interface text in one colour (its alpha fades the text), lines broken at "\n" and, where wider than the
// rectangle, at the spaces between words. With `richText` on, the tags
// <b>, <i>, <color=#rrggbb[aa]> (or a colour name) and <size=N> change the runs they enclose.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
public:
    void Visit(FieldVisitor& v) override;

    std::string text;
    Color color;
    int fontSize = 24;          // logical pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool bold = false;
    float outlineWidth = 0;     // a dark edge around the letters, in logical pixels
    bool raycastTarget = false; // labels let pointers through to the widget under them
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, "TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                  MiddleRight, LowerLeft, LowerCenter, LowerRight);
