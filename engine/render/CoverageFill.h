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
    long Fill(uint32_t* pixels, int pitch, int width, int height, uint32_t rgb, float alpha);
    // An upright rectangle from (x0, y0) to (x1, y1), edges covered in part where they fall inside a pixel.
    static long FillRect(uint32_t* pixels, int pitch, int width, int height, float x0, float y0, float x1, float y1,
                         uint32_t rgb, float alpha);

    // A picture of straight-alpha pixels (0xAARRGGBB, rows top down) blended in with its top left at (x, y).
    static void Picture(uint32_t* pixels, int pitch, int width, int height, const uint32_t* picture, int picturePitch,
                        int pictureWidth, int pictureHeight, int x, int y, float alpha);

private:
    struct Edge {
        Vector2 a, b;
    };
    std::vector<Edge> edges_;
    std::vector<float> area_;  // per pixel of the shape's box: the change of coverage from its left neighbour
};

}  // namespace engine
