/*
 * Multiplies a draw list's lengths by one factor, leaving text sizes to a separate rounding step.
 */
#include "engine/render/FrameScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FrameScale::TextSize(int size, float factor) {
    if (size <= 0) return size;
    // The small addend lets a product just under a whole number reach it: 11.9995 gives 12, while
    // 22.5 still gives 22.
    return std::max(1, int(std::floor(float(size) * factor + 1e-3f)));
}

void FrameScale::Apply(const DrawList& list, float factor, DrawList& out) {
    out.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        DrawCommand& d = out[i];
        // Overwriting the whole command first keeps a reused `out` from scaling last frame's
        // values again.
        d = list[i];
        for (auto& p : d.points) p = {p.x * factor, p.y * factor};
        d.outlineWidth *= factor;
        d.width *= factor;
        d.rect = {d.rect.x * factor, d.rect.y * factor, d.rect.width * factor, d.rect.height * factor};
        d.textOutline *= factor;
    }
}

}  // namespace engine
