#pragma once
// The game's pictures: one SVG file a sprite, "art/<name>.svg" under the resource roots, drawn at the size it is
// shown so it stays sharp at any size. A picture whose root element carries `data-slice="N"` is a frame: its
// outer N units (of a square view box) are its corners and edges, kept at their size when it is stretched.
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Png.h"

namespace engine {

class SvgPictures {
public:
    struct Picture {
        std::string svg;
        float slice = 0;     // a frame's corner, as a share of its side (0: drawn whole)
        float corner = 0;    // the same in pixels at the frame's own size (its view box's units)
    };
    // The picture of a sprite name; none when the game has no file for it (or the name could leave art/).
    static std::optional<Picture> Find(std::string_view name);
    // The picture rasterized at width x height pixels, as its own view box and aspect settings place it; none
    // (logged) when the text is no SVG the loader can draw.
    static std::optional<Texture2D> Rasterize(const std::string& svg, int width, int height);
    // Whether a name may be looked up as a file: letters, digits, '_', '-' and '.', no "..", not empty.
    static bool SafeName(std::string_view name);
};

}  // namespace engine
