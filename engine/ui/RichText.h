#pragma once
// Interface text with tags, cut into lines of runs that share a style. The tags are <b>, <i>,
// <color=#rgb>, <color=#rrggbb>, <color=#rrggbbaa> or a colour name, and <size=N>, each closed by its
// </tag>, case ignored; a tag that is not one of these, or a closing tag with nothing open, stays as text.
// "\n" breaks the line.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
    bool operator==(const TextRun&) const = default;
};

using TextLine = std::vector<TextRun>;

struct TextStyle {
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 24;
};

class RichText {
public:
    // Lines of runs; with `tags` off the text is taken as it stands.
    static std::vector<TextLine> Parse(std::string_view text, TextStyle base, bool tags = true);
    // A colour from "#rgb", "#rrggbb", "#rrggbbaa" or a name (white, black, red, green, blue, yellow, ...).
    static bool ParseColor(std::string_view text, Color& out);
};

}  // namespace engine
