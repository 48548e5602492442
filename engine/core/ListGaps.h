#pragma once
// Lists whose entries leave a gap (a hole value) rather than close up at once, and close their gaps now and then:
// the frame loop's hook lists, a scene's roots and a transform's children. Engine internals only.
#include <cstddef>
#include <vector>

namespace engine::detail {

// Whether a list closes its gaps now: once they are three times as many as the entries left, so leaving stays
// constant time and each closing, which renumbers every entry after the first gap, comes seldom.
constexpr bool GapsDue(size_t gaps, size_t size) { return gaps > 8 && gaps * 4 > size * 3; }

// Closes the gaps of `list` (its entries equal to `hole`), keeping the order of the rest. The entries before the
// first gap keep their places and are not touched; each later one moves down and is told its new place by
// `moved(entry, place)`. Returns the first gap's place (the list's size when it had none).
template <class T, class Moved>
size_t CloseGaps(std::vector<T>& list, const T& hole, Moved&& moved) {
    size_t kept = 0;
    while (kept < list.size() && list[kept] != hole) ++kept;
    const size_t first = kept;
    for (size_t i = kept; i < list.size(); ++i) {
        const T entry = list[i];
        if (entry == hole) continue;
        moved(entry, kept);
        list[kept++] = entry;
    }
    list.resize(kept);
    return first;
}

}  // namespace engine::detail
