#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/GridCells.h"

using namespace engine;

namespace {

// Places at cell edges, just either side of them, far out where the cells are clamped, and anywhere between.
std::vector<float> TestPlaces() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values{0.0f, -0.0f, inf, -inf, 1e30f, -1e30f, 3e8f, -3e8f, 3.4e7f, -3.4e7f};
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
        // Edges of cells of every usual size, and the floats next to them.
        const float edge = float(int(rng() % 2001) - 1000) * (i % 3 == 0 ? 0.5f : i % 3 == 1 ? 2.0f : 7.0f);
        values.push_back(edge);
        values.push_back(std::nextafter(edge, inf));
        values.push_back(std::nextafter(edge, -inf));
        values.push_back(std::uniform_real_distribution<float>(-5000, 5000)(rng));
    }
    return values;
}

// The quick test of a cell must never claim a cell that rounding down would not give: at cell edges, just either
// side of them, far out where the cells are clamped, and for numbers that are no place.
TEST(GridCells, TheQuickCellTestAgreesWithRoundingDown) {
    const std::vector<float> values = TestPlaces();
    for (float cellSize : {0.5f, 2.0f, 7.0f, 0.3f, 1e-6f}) {
        for (float v : values) {
            const int32_t cell = detail::GridCell(v, cellSize);
            for (int32_t c : {cell - 1, cell, cell + 1})
                EXPECT_TRUE(!detail::InGridCell(v, cellSize, c) || c == cell)
                    << "v " << v << " cell size " << cellSize << " claims cell " << c << " for " << cell;
            // Within the cells the quick test handles, it answers for the cell rounding down gives.
            const bool handled = std::isfinite(v) && std::abs(cell) < (1 << 23);
            EXPECT_TRUE(!handled || detail::InGridCell(v, cellSize, cell)) << "v " << v << " cell size " << cellSize;
        }
        for (int32_t c : {0, -1, 1, 100000000})
            EXPECT_FALSE(detail::InGridCell(std::numeric_limits<float>::quiet_NaN(), cellSize, c));
    }
}

// A cell's span worked out once, whole or as its low end, answers as the quick test does for every place, for the
// cells about it and for cells at and past the edge of those the quick test handles.
TEST(GridCells, ACellsSpanAnswersAsTheQuickCellTest) {
    std::vector<float> values = TestPlaces();
    values.push_back(std::numeric_limits<float>::quiet_NaN());
    constexpr int32_t kExact = 1 << 24;
    for (float cellSize : {0.5f, 2.0f, 7.0f, 0.3f, 1e-6f}) {
        // The edges of the cells at the end of those the quick test handles.
        std::vector<float> places = values;
        for (float edge : {float(kExact) * cellSize, -float(kExact) * cellSize, float(kExact - 1) * cellSize})
            for (float v : {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 2 * edge)}) places.push_back(v);
        for (float v : places) {
            // A place that is no number has no cell of its own: the cells about zero stand in for it.
            const int32_t cell = std::isnan(v) ? 0 : detail::GridCell(v, cellSize);
            for (int32_t c : {cell - 1, cell, cell + 1, kExact - 1, kExact, -kExact, -kExact + 1, 100000000}) {
                EXPECT_EQ(detail::InGridCellSpan(v, cellSize, detail::GridCellSpanOf(c)),
                          detail::InGridCell(v, cellSize, c))
                    << "v " << v << " cell size " << cellSize << " cell " << c;
                // Kept as its low end alone, the span answers the same.
                EXPECT_EQ(detail::InGridCellFrom(v, cellSize, detail::GridCellSpanOf(c).lo),
                          detail::InGridCell(v, cellSize, c))
                    << "v " << v << " cell size " << cellSize << " cell " << c << " from its low end";
            }
        }
    }
}

}  // namespace
