#pragma once
// Square cells on the ground plane hashed into a table of buckets: what the physics world and the point grid
// share.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::detail {

// The cell of a coordinate; far-out coordinates share the outermost cells, which keeps cell numbers in range.
inline int32_t GridCell(float v, float cellSize) {
    float c = std::floor(v / cellSize);
    return int32_t(std::clamp(c, -1.0e8f, 1.0e8f));
}

// Cell numbers below this in size are floats exactly, and so is the next one.
constexpr int32_t kExactGridCells = 1 << 24;

// Whether GridCell(v, cellSize) is c, told without rounding down: for a cell number that a float holds exactly,
// and the next one too, floor(v / cellSize) is c just when the quotient lies in [c, c + 1), and the clamp leaves
// such a cell as it is. False for other cells, whatever v is.
inline bool InGridCell(float v, float cellSize, int32_t c) {
    const float q = v / cellSize;
    return c > -kExactGridCells && c < kExactGridCells && float(c) <= q && q < float(c + 1);
}

// The quotients v / cellSize for which InGridCell answers true for cell c, worked out once for a cell that is
// tried again and again: InGridCellSpan(v, cellSize, GridCellSpanOf(c)) is InGridCell(v, cellSize, c). A cell the
// quick test does not handle gets a span that holds no quotient.
struct GridCellSpan {
    float lo, hi;
};
inline GridCellSpan GridCellSpanOf(int32_t c) {
    if (!(c > -kExactGridCells && c < kExactGridCells)) return {std::nanf(""), std::nanf("")};
    return {float(c), float(c + 1)};
}
inline bool InGridCellSpan(float v, float cellSize, GridCellSpan span) {
    const float q = v / cellSize;
    return span.lo <= q && q < span.hi;
}
// The same test with the span kept as its low end alone, in half the room: the high end of a span that holds
// quotients is its low end plus one, to the bit, and a span that holds none has no number at its low end either.
inline bool InGridCellFrom(float v, float cellSize, float lo) {
    const float q = v / cellSize;
    return lo <= q && q < lo + 1.0f;
}

// The bucket of a cell in a table of `buckets` (a power of two).
inline int GridBucket(int32_t cx, int32_t cz, int buckets) {
    uint32_t h = uint32_t(cx) * 73856093u ^ uint32_t(cz) * 19349663u;
    h ^= h >> 13;
    return int(h & uint32_t(buckets - 1));
}

}  // namespace engine::detail
