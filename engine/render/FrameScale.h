#pragma once
// A frame drawn at a size of its own: the draw list's logical pixels times one factor, so that shapes, text and
// pictures are drawn afresh at the size they are shown instead of being stretched from the logical screen.
#include "engine/render/DrawList.h"

namespace engine {

class FrameScale {
public:
    // `list` in the frame's pixels, into `out` (whose room is reused frame after frame): every point, band and
    // outline width, text box and text outline times `factor`. Text sizes stay logical, for the lines to break
    // where the logical screen's do: the backend draws them at TextSize. Colours, pictures' parts and sources
    // stay as they were.
    static void Apply(const DrawList& list, float factor, DrawList& out);
    // A text's size in the frame's pixels: whole, and rounded down, so that a line never grows past its share of
    // the box; never below 1 for a text that has a size.
    static int TextSize(int size, float factor);
};

}  // namespace engine
