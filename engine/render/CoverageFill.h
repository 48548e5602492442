#pragma once
// Fills shapes into 32-bit pixels (0x00RRGGBB, rows top down) with their exact area coverage: a pixel on an
// edge takes the colour as much as the shape covers it, so edges are smooth at any slope. A shape is one or
// more closed contours; where its solid contours overlap a pixel is still covered once, and a hole contour
// cuts its area out.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CoverageFill {
public:
    // A closed contour of the current shape, in pixel coordinates (y down).
    void Contour(const Vector2* points, size_t count, bool hole = false);
    void Contour(const std::vector<Vector2>& points, bool hole = false) { Contour(points.data(), points.size(), hole); }
    bool Empty() const { return edges_.empty(); }
    // Blends the shape in `rgb` at `alpha` into the pixels and starts a new shape. Returns the pixels visited.
    long Fill(uint32_t* pixels, int pitch, int width, int height, uint32_t rgb, float alpha) {
        return FillRows(pixels, pitch, width, height, rgb, alpha, 0, height);
    }
    // Fill's rows from `rowFrom` to `rowTo` alone, each as Fill fills it, and starts a new shape; the pixels of
    // the whole shape's box are counted.
    long FillRows(uint32_t* pixels, int pitch, int width, int height, uint32_t rgb, float alpha, int rowFrom, int rowTo);
    // The shape's coverage in `rgb` as a picture to blend, its top left at (x, y), and starts a new shape; none
    // (empty) when its box holds more than `maxPixels` or the shape is empty.
    struct Picture;
    Picture Mask(uint32_t rgb, int& x, int& y, long maxPixels);
    // Blends the shape as its Mask blended with its top left moved by (x, y) at `alpha` would, pixel for pixel,
    // without keeping the picture, and starts a new shape.
    void BlendMask(uint32_t* pixels, int pitch, int width, int height, uint32_t rgb, int x, int y, float alpha,
                   long maxPixels);
    // The rows BlendMask mixes, kept to be mixed in later, maybe by another thread: per row on the screen its
    // first column, its length and where its alphas start.
    struct MaskRows {
        struct Row {
            int y, x, n;
            uint32_t at;
        };
        std::vector<Row> rows;
        std::vector<uint32_t> alphas;
        uint32_t rgb = 0, fade = 0;
        int top = 0, bottom = 0;  // the screen rows they span
    };
    // BlendMask's work up to the mixing, into `out` (emptied first), and starts a new shape.
    void KeepMaskRows(MaskRows& out, int width, int height, uint32_t rgb, int x, int y, float alpha, long maxPixels);
    // The kept rows within the screen rows from `rowFrom` to `rowTo` mixed in, as BlendMask mixes them.
    static void BlendRows(uint32_t* pixels, int pitch, const MaskRows& rows, int rowFrom, int rowTo);
    // An upright rectangle from (x0, y0) to (x1, y1), edges covered in part where they fall inside a pixel.
    static long FillRect(uint32_t* pixels, int pitch, int width, int height, float x0, float y0, float x1, float y1,
                         uint32_t rgb, float alpha) {
        return FillRectRows(pixels, pitch, width, height, x0, y0, x1, y1, rgb, alpha, 0, height);
    }
    // FillRect's rows from `rowFrom` to `rowTo` alone, each as FillRect fills it; the pixels of the whole
    // rectangle are counted.
    static long FillRectRows(uint32_t* pixels, int pitch, int width, int height, float x0, float y0, float x1, float y1,
                             uint32_t rgb, float alpha, int rowFrom, int rowTo);
    // The pixels FillRect counts for the rectangle, without filling any.
    static long RectPixels(int width, int height, float x0, float y0, float x1, float y1, float alpha);

    // A picture of straight-alpha pixels (0xAARRGGBB, rows top down) kept to be blended in again and again: per
    // row, its runs of opaque and of partly clear pixels (clear ones are skipped, opaque ones copied). A picture
    // in one colour keeps only its pixels' alphas, a quarter of the memory to read.
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> alphas;  // instead of the pixels, for one colour throughout: `rgb`
        uint32_t rgb = 0;
        std::vector<uint32_t> runs;  // KeptRun words (PixelMix.h)
        std::vector<uint32_t> rows;  // per row, its first run; one more at the end
        Picture() = default;
        Picture(std::vector<uint32_t> pixels, int width, int height);
        Picture(std::vector<uint8_t> alphas, uint32_t rgb, int width, int height);

    private:
        template <class AlphaAt>
        void FindRuns(AlphaAt&& alphaAt);
    };
    // The picture blended in with its top left at (x, y), at `alpha`.
    static void Blend(uint32_t* pixels, int pitch, int width, int height, const Picture& picture, int x, int y,
                      float alpha);
    // A picture in one colour where its keeper holds it: its size, its colour, each row's first run (one more
    // at the end), its runs and its alphas, laid out as Picture lays them out.
    struct AlphaPicture {
        int width = 0, height = 0;
        uint32_t rgb = 0;
        const uint32_t* rows = nullptr;
        const uint32_t* runs = nullptr;
        const uint8_t* alphas = nullptr;
    };
    static void Blend(uint32_t* pixels, int pitch, int width, int height, const AlphaPicture& picture, int x, int y,
                      float alpha);

    // The part of a straight-alpha RGBA picture (bytes, rows top down) from (sx, sy), sw x sh of its pixels,
    // scaled to w x h with linear filtering (colours weighed by their alpha, so clear pixels lend no colour),
    // mirrored as asked and tinted by `tint` (0xRRGGBB): straight-alpha pixels 0xAARRGGBB, rows top down.
    static std::vector<uint32_t> Scale(const uint8_t* rgba, int pictureWidth, int pictureHeight, float sx, float sy,
                                       float sw, float sh, int w, int h, bool mirrorX, bool mirrorY, uint32_t tint);

private:
    // The coverage of the shape over the box of W x H pixels from (x0, y0), in its rows from `rowLo` to
    // `rowHi`, row by row: `run(row, x, n, cover)` for each run of `n` pixels from `x` (both within the box)
    // whose coverage, 0 to 1, holds.
    template <class Run>
    void Sweep(int x0, int y0, int W, int H, int rowLo, int rowHi, Run&& run);
    // The box of the shape's edges, from (lx, ly) to (hx, hy); inside out when there are none.
    void Bounds(float& lx, float& ly, float& hx, float& hy) const;
    // The edges' shares added into the cells of the box of W x H pixels from (x0, y0), in its rows from `rowLo`
    // to `rowHi` (the cells and the notes start at `rowLo`), and each row's first and last cell touched noted:
    // the first half of Sweep.
    void Accumulate(int x0, int y0, int W, int H, int rowLo, int rowHi);
    // Each row of the box of W x H pixels that the edges touched, after Accumulate: `row(r, alphas, first, end)`
    // with the row's mask alphas in `alphas` from its first touched cell `first` to `end`, its last within the
    // box (the coverage holds past it); the cells are put back to zero.
    template <class Row>
    void RowAlphas(int W, int H, Row&& row);
    // The whole pixels the shape's box spans, as Mask takes them; false (the shape let go) when there are none
    // or more than `maxPixels`.
    bool MaskBox(long maxPixels, int& x0, int& y0, int& W, int& H);
    // The shape's mask placed with its box's corner at (x, y) on a screen of `width` x `height`: `row(py, px,
    // alphas, n)` for each screen row `py` it covers, with its `n` alphas from screen column `px`. The shape is let
    // go; false, with no row, when it has no mask or `fade` (the alpha in 256ths) is 0.
    template <class Row>
    bool ScreenRows(long maxPixels, int x, int y, int width, int height, float alpha, uint32_t& fade, Row&& row);

    struct Edge {
        Vector2 a, b;
    };
    std::vector<Edge> edges_;
    std::vector<float> area_;  // per pixel of the shape's box: the change of coverage from its left neighbour
    std::vector<int> rowFirst_, rowLast_;  // per row worked out: the first and last cells the edges touched
    std::vector<uint32_t> rowAlpha_;       // four rows' mask alphas, while they are mixed in or kept
};

}  // namespace engine
