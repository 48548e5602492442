#pragma once
// A line of interface text in one colour (its alpha fades the text).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Text : public Component {
public:
    void Visit(FieldVisitor& v) override;

    std::string text;
    Color color;
};

}  // namespace engine
