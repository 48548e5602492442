#pragma once
// A frame drawn at a size of its own: the draw list's logical pixels times one factor, so that shapes, text and
// pictures are drawn afresh at the size they are shown instead of being stretched from the logical screen.
#include "engine/render/DrawList.h"

namespace engine {

class FrameScale {
public:
    // `list` in the frame's pixels, into `out` (whose room is reused frame after frame): every point, band and
    // outline width, text box, text size and text outline times `factor`; colours, pictures' parts and sources
    // as they were.
    static void Apply(const DrawList& list, float factor, DrawList& out);
    // A text size in the frame's pixels: the nearest whole size, never below 1 for a text that has one.
    static int TextSize(int size, float factor);
};

}  // namespace engine
