#include "engine/render/CoverageFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// A picture of RGBA bytes from 0xRRGGBBAA pixels, rows top down.
std::vector<uint8_t> Bytes(const std::vector<uint32_t>& px) {
    std::vector<uint8_t> out;
    for (uint32_t p : px) out.insert(out.end(), {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    return out;
}

// A screen of `n` varied opaque pixels.
std::vector<uint32_t> VariedScreen(size_t n) {
    std::vector<uint32_t> screen(n);
    for (size_t i = 0; i < n; ++i) screen[i] = uint32_t(i * 2654435761u) & 0xffffff;
    return screen;
}

}  // namespace

TEST(CoverageFillScale, APicturePartScalesMirrorsAndTintsAsDrawn) {
    // Two rows of two pixels: red and green above, blue and a clear black below.
    const std::vector<uint8_t> pic = Bytes({0xff0000ff, 0x00ff00ff, 0x0000ffff, 0x00000000});
    struct Case {
        const char* what;
        float sx, sy, sw, sh;
        int w, h;
        bool mirrorX, mirrorY;
        uint32_t tint;
        std::vector<uint32_t> want;  // 0xAARRGGBB
    };
    const Case cases[] = {
        {"at its own size, as it is", 0, 0, 2, 2, 2, 2, false, false, 0xffffff,
         {0xffff0000, 0xff00ff00, 0xff0000ff, 0x00000000}},
        {"mirrored both ways", 0, 0, 2, 2, 2, 2, true, true, 0xffffff,
         {0x00000000, 0xff0000ff, 0xff00ff00, 0xffff0000}},
        {"its top row alone, stretched: no colour from the row below", 0, 0, 2, 1, 4, 2, false, false, 0xffffff,
         {0xffff0000, 0xffbf4000, 0xff40bf00, 0xff00ff00, 0xffff0000, 0xffbf4000, 0xff40bf00, 0xff00ff00}},
        {"its bottom row: the clear pixel fades out but lends no black", 0, 1, 2, 1, 4, 1, false, false, 0xffffff,
         {0xff0000ff, 0xbf0000ff, 0x400000ff, 0x00000000}},
        {"one pixel, tinted", 1, 0, 1, 1, 1, 1, false, false, 0x808080, {0xff008000}},
    };
    for (const Case& c : cases) {
        auto got = CoverageFill::Scale(pic.data(), 2, 2, c.sx, c.sy, c.sw, c.sh, c.w, c.h, c.mirrorX, c.mirrorY, c.tint);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.want[i]) << c.what << ", pixel " << i << std::hex;
    }
}

TEST(CoverageFillScale, ABlendedScaledPictureCoversItsPixelsAndNoMore) {
    // An opaque white 3 x 3 picture scaled to 6 x 6 and blended at (2, 1) into black: exactly its box turns white.
    const std::vector<uint8_t> pic(3 * 3 * 4, 255);
    auto scaled = CoverageFill::Scale(pic.data(), 3, 3, 0, 0, 3, 3, 6, 6, false, false, 0xffffff);
    std::vector<uint32_t> screen(10 * 10, 0);
    CoverageFill::Blend(screen.data(), 10, 10, 10, CoverageFill::Picture(scaled, 6, 6), 2, 1, 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(screen[size_t(y * 10 + x)], (x >= 2 && x < 8 && y >= 1 && y < 7) ? 0xffffffu : 0u) << x << "," << y;
}

TEST(CoverageFillBlend, AKeptPictureBlendsAsEachPixelMixedByItsAlphaWouldBe) {
    // A 30 x 3 picture of clear, partly clear and opaque pixels side by side, and a long stretch of opaque ones
    // between them, blended at several places (some partly off the screen) and fades into a screen of varied
    // pixels: the same as mixing every pixel by itself.
    constexpr int W = 30, SW = 40;
    std::vector<uint32_t> pic;
    const uint32_t alphas[] = {0, 255, 255, 128, 0, 1, 255};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < W; ++x) {
            const uint32_t a = x >= 9 + y && x < 27 ? 255 : alphas[(x + y) % 7];
            pic.push_back(a << 24 | uint32_t(8 * x) << 16 | uint32_t(70 * y) << 8 | 0x33);
        }
    const CoverageFill::Picture kept(pic, W, 3);
    struct Case { int x, y; float alpha; };
    for (Case c : {Case{2, 1, 1}, Case{-13, 0, 1}, Case{16, 3, 0.5f}, Case{1, -1, 0.25f}, Case{29, 2, 1}, Case{-3, 1, 0.75f}}) {
        std::vector<uint32_t> screen = VariedScreen(SW * 5), want;
        want = screen;
        const uint32_t fade = uint32_t(c.alpha * 256 + 0.5f);
        for (int py = 0; py < 3; ++py)
            for (int px = 0; px < W; ++px) {
                const int sx = c.x + px, sy = c.y + py;
                const uint32_t p = pic[size_t(py * W + px)], a = p >> 24;
                if (sx < 0 || sy < 0 || sx >= SW || sy >= 5 || a == 0) continue;
                const uint32_t k = ((a + (a >> 7)) * fade) >> 8;
                uint32_t& d = want[size_t(sy * SW + sx)];
                uint32_t out = 0;
                for (int shift : {0, 8, 16}) {
                    const uint32_t s = (p >> shift) & 0xff, o = (d >> shift) & 0xff;
                    out |= (k >= 256 ? s : (s * k + o * (256 - k)) >> 8) << shift;
                }
                d = out;
            }
        CoverageFill::Blend(screen.data(), SW, SW, 5, kept, c.x, c.y, c.alpha);
        for (size_t i = 0; i < screen.size(); ++i)
            EXPECT_EQ(screen[i], want[i]) << "at " << c.x << "," << c.y << " fade " << c.alpha << ", pixel " << i;
    }
}

TEST(CoverageFillRect, ATranslucentBoxMixesEachPixelByHowMuchOfItTheBoxCovers) {
    // A white box at half its alpha from x 2.75 to 6 and y 1 to 4 over a blue-grey screen of 10 x 6 pixels.
    std::vector<uint32_t> screen(10 * 6, 0x204060);
    CoverageFill::FillRect(screen.data(), 10, 10, 6, 2.75f, 1, 6, 4, 0xffffff, 0.5f);
    struct Case { int x, y; uint32_t want; const char* what; };
    for (Case c : {Case{3, 2, 0x8f9faf, "inside: half way to white"}, Case{5, 3, 0x8f9faf, "inside, at its last pixel"},
                   Case{2, 2, 0x3b5773, "a quarter of the pixel covered"}, Case{1, 2, 0x204060, "left of it"},
                   Case{6, 2, 0x204060, "right of it"}, Case{3, 0, 0x204060, "above it"}, Case{3, 4, 0x204060, "below it"}})
        EXPECT_EQ(screen[size_t(c.y * 10 + c.x)], c.want) << c.what << std::hex << ": " << screen[size_t(c.y * 10 + c.x)];
}

TEST(CoverageFillMask, AShapeBlendedStraightInEqualsItsMaskBlended) {
    // Shapes of one contour or several (overlapping, with a hole, slivers thinner than a pixel, parts rows and
    // columns apart), of heights that do and do not fill whole groups of four rows, blended
    // straight in at several places (some partly off the screen) and fades: pixel for pixel what their mask
    // blended there gives, over a screen of varied pixels.
    auto ring = [](Vector2 c, float r, int n) {
        std::vector<Vector2> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back(c + Vector2{std::cos(6.2832f * float(i) / float(n)), std::sin(6.2832f * float(i) / float(n))} * r);
        return pts;
    };
    struct Part { std::vector<Vector2> points; bool hole; };
    struct Shape { const char* what; std::vector<Part> parts; };
    const Shape shapes[] = {
        {"a triangle", {{{{1.3f, 0.2f}, {14.8f, 5.1f}, {4.4f, 11.9f}}, false}}},
        {"a ring", {{ring({9.5f, 9.25f}, 8.6f, 16), false}, {ring({9.5f, 9.25f}, 4.1f, 16), true}}},
        {"two boxes over each other",
         {{{{0.5f, 0.5f}, {10.25f, 0.5f}, {10.25f, 6}, {0.5f, 6}}, false}, {{{4, 3.5f}, {16, 3.5f}, {16, 9.75f}, {4, 9.75f}}, false}}},
        {"a sliver", {{{{0.1f, 0.3f}, {20.7f, 0.6f}, {20.7f, 0.9f}}, false}}},
        {"a heptagon of rows not a whole number of four", {{ring({9.3f, 8.6f}, 8.2f, 7), false}}},
        {"a tall sliver less than a pixel wide", {{{{3.2f, 0.4f}, {3.6f, 0.4f}, {3.45f, 13.7f}}, false}}},
        {"boxes side by side, rows apart", {{{{0.25f, 0.5f}, {2.5f, 0.5f}, {2.5f, 1.5f}, {0.25f, 1.5f}}, false},
                                            {{{14, 6.5f}, {17.75f, 6.5f}, {17.75f, 9}, {14, 9}}, false}}},
    };
    constexpr int SW = 40, SH = 24;
    struct Place { int x, y; float alpha; };
    const Place places[] = {{10, 5, 1}, {-6, 3, 1}, {30, -4, 0.5f}, {12, 18, 0.25f}, {-3, -5, 0.75f}, {5, 6, 0.002f}};
    for (const Shape& shape : shapes)
        for (Place at : places) {
            std::vector<uint32_t> screen = VariedScreen(SW * SH);
            std::vector<uint32_t> want = screen;
            CoverageFill fill;
            for (const Part& p : shape.parts) fill.Contour(p.points, p.hole);
            int mx = 0, my = 0;
            const CoverageFill::Picture mask = fill.Mask(0x3399cc, mx, my, 1 << 16);
            CoverageFill::Blend(want.data(), SW, SW, SH, mask, at.x + mx, at.y + my, at.alpha);
            for (const Part& p : shape.parts) fill.Contour(p.points, p.hole);
            fill.BlendMask(screen.data(), SW, SW, SH, 0x3399cc, at.x, at.y, at.alpha, 1 << 16);
            int differing = 0;
            for (size_t i = 0; i < screen.size(); ++i) differing += screen[i] != want[i];
            EXPECT_EQ(differing, 0) << shape.what << " at " << at.x << "," << at.y << " fade " << at.alpha;
        }
}

TEST(CoverageFillRect, AWideTranslucentBoxMixesEveryChannelOfEveryPixelAlike) {
    // A box on whole pixels, 37 wide (the mix runs several pixels at a time, then one by one), over a screen of
    // varied pixels, at several alphas: inside it, each channel moves towards the box's by its share, the rest
    // stays as it was.
    constexpr int W = 48, H = 5;
    for (float alpha : {1.0f, 0.999f, 0.5f, 0.3f, 0.01f}) {
        std::vector<uint32_t> screen = VariedScreen(W * H);
        const std::vector<uint32_t> before = screen;
        CoverageFill::FillRect(screen.data(), W, W, H, 3, 1, 40, 4, 0xc08040, alpha);
        const uint32_t k = uint32_t(alpha * 256 + 0.5f);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint32_t d = before[size_t(y * W + x)];
                uint32_t want = d;
                if (x >= 3 && x < 40 && y >= 1 && y < 4) {
                    want = 0;
                    for (int shift : {0, 8, 16}) {
                        const uint32_t s = (0xc08040u >> shift) & 0xff, c = (d >> shift) & 0xff;
                        want |= ((s * k + c * (256 - k)) >> 8) << shift;
                    }
                }
                EXPECT_EQ(screen[size_t(y * W + x)], want) << "alpha " << alpha << " at " << x << "," << y;
            }
    }
}

TEST(CoverageFillRect, EveryPixelOfABoxMixesByItsOwnRowAndColumnCover) {
    // Boxes whose edges fall inside pixels or on them, one pixel wide or one row tall, at several alphas, over a
    // screen of varied pixels: each pixel mixed by the share of it the box covers, its row's times its column's.
    constexpr int W = 24, H = 9;
    auto span = [](int i, float lo, float hi) { return std::max(0.0f, std::min(float(i + 1), hi) - std::max(float(i), lo)); };
    struct Case { float x0, y0, x1, y1; const char* what; };
    const Case cases[] = {{2.75f, 1.5f, 19.25f, 7.5f, "every edge inside a pixel"},
                          {3, 1, 20, 8, "every edge on a pixel's"},
                          {3, 1.25f, 19.5f, 8, "its left and bottom edges on a pixel's, the others inside one"},
                          {4.25f, 2, 4.75f, 7, "inside one column"},
                          {5.5f, 6.25f, 21, 6.5f, "inside one row"},
                          {1, 0.5f, 2, 8.25f, "one column whole"},
                          {0.5f, 3, 23.5f, 4, "one row whole, its ends in part"},
                          {6.1f, 1.9f, 9.9f, 2.1f, "less than a pixel tall"}};
    for (const Case& c : cases)
        for (float alpha : {1.0f, 0.8f, 0.35f}) {
            std::vector<uint32_t> screen = VariedScreen(W * H);
            const std::vector<uint32_t> before = screen;
            CoverageFill::FillRect(screen.data(), W, W, H, c.x0, c.y0, c.x1, c.y1, 0x40c080, alpha);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const uint32_t d = before[size_t(y * W + x)];
                    const float cover = span(y, c.y0, c.y1) * alpha * span(x, c.x0, c.x1);
                    const uint32_t k = uint32_t(int(cover * 256 + 0.5f));
                    uint32_t want = 0;
                    for (int shift : {0, 8, 16}) {
                        const uint32_t s = (0x40c080u >> shift) & 0xff, o = (d >> shift) & 0xff;
                        want |= (k >= 256 ? s : (s * k + o * (256 - k)) >> 8) << shift;
                    }
                    EXPECT_EQ(screen[size_t(y * W + x)], want) << c.what << ", alpha " << alpha << " at " << x << "," << y;
                }
        }
}

TEST(CoverageFillRect, ABoxCountsTheWholePixelsItSpansOnTheScreen) {
    // The count a fill returns, and the same count without filling: corners in either order, cut to the screen.
    constexpr int W = 24, H = 9;
    struct Case { float x0, y0, x1, y1, alpha; long pixels; const char* what; };
    const Case cases[] = {{2.75f, 1.5f, 19.25f, 7.5f, 1, 18 * 7, "inside the screen"},
                          {19.25f, 7.5f, 2.75f, 1.5f, 0.5f, 18 * 7, "its corners the other way round"},
                          {-3, -2, 5.5f, 3, 1, 6 * 3, "partly off the screen"},
                          {20.5f, 8.5f, 30, 12, 1, 4 * 1, "over the far corner"},
                          {30, 1, 40, 5, 1, 0, "off the screen"},
                          {4, 1, 4, 5, 1, 0, "no wider than a line"},
                          {2, 1, 6, 5, 0, 0, "clear"}};
    for (const Case& c : cases) {
        std::vector<uint32_t> screen(W * H, 0x102030);
        EXPECT_EQ(CoverageFill::FillRect(screen.data(), W, W, H, c.x0, c.y0, c.x1, c.y1, 0x40c080, c.alpha), c.pixels) << c.what;
        EXPECT_EQ(CoverageFill::RectPixels(W, H, c.x0, c.y0, c.x1, c.y1, c.alpha), c.pixels) << c.what;
    }
}

namespace {

// The edges of a shape whose contours after the first are holes, and their box.
std::vector<std::pair<Vector2, Vector2>> EdgesOf(const std::vector<std::vector<Vector2>>& contours, float& lx, float& ly,
                                                 float& hx, float& hy) {
    std::vector<std::pair<Vector2, Vector2>> edges;
    lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    for (const auto& c : contours) {
        const bool hole = &c != &contours[0];
        float area = 0;
        for (size_t i = 0; i < c.size(); ++i) area += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
        for (size_t i = 0; i < c.size(); ++i) {
            Vector2 a = c[i], b = c[(i + 1) % c.size()];
            edges.push_back((area < 0) != hole ? std::pair{b, a} : std::pair{a, b});
            lx = std::min({lx, a.x, b.x}), hx = std::max({hx, a.x, b.x}), ly = std::min({ly, a.y, b.y}), hy = std::max({hy, a.y, b.y});
        }
    }
    return edges;
}

// The coverage of each pixel of the box of W x H pixels from (x0, y0) worked out plainly: every edge's share of every
// row of the box it crosses added into the cells (what lies left of the box counting at its first pixel, right of it
// at its end), then each row summed from its left end, one cell after the other.
std::vector<float> PlainCover(const std::vector<std::pair<Vector2, Vector2>>& edges, int x0, int y0, int W, int H) {
    std::vector<float> cells(size_t(W + 2) * size_t(H), 0.0f);
    for (auto [a, b] : edges) {
        a = {a.x - float(x0), a.y - float(y0)}, b = {b.x - float(x0), b.y - float(y0)};
        if (a.y == b.y) continue;
        float dir = 1;
        if (a.y > b.y) std::swap(a, b), dir = -1;
        const float dxdy = (b.x - a.x) / (b.y - a.y);
        for (int y = std::max(0, int(std::floor(a.y))); y < std::min(H, int(std::ceil(b.y))); ++y) {
            const float top = std::max(float(y), a.y), bottom = std::min(float(y + 1), b.y), d = (bottom - top) * dir;
            float xa = std::clamp(a.x + (top - a.y) * dxdy, 0.0f, float(W)), xb = std::clamp(a.x + (bottom - a.y) * dxdy, 0.0f, float(W));
            if (xa > xb) std::swap(xa, xb);
            float* row = &cells[size_t(y) * size_t(W + 2)];
            const int ia = int(xa), ib = std::min(int(std::ceil(xb)), W + 1);
            if (ib <= ia + 1) {
                const float mid = 0.5f * (xa + xb) - float(ia);
                row[ia] += d * (1 - mid), row[ia + 1] += d * mid;
                continue;
            }
            const float s = 1 / (xb - xa), fa = xa - float(ia), fb = xb - float(ib) + 1;
            const float first = 0.5f * s * (1 - fa) * (1 - fa), last = 0.5f * s * fb * fb;
            row[ia] += d * first;
            if (ib == ia + 2) {
                row[ia + 1] += d * (1 - first - last);
            } else {
                const float second = s * (1.5f - fa);
                row[ia + 1] += d * (second - first);
                for (int x = ia + 2; x < ib - 1; ++x) row[x] += d * s;
                row[ib - 1] += d * (1 - (second + float(ib - ia - 3) * s) - last);
            }
            row[ib] += d * last;
        }
    }
    std::vector<float> cover(size_t(W) * size_t(H));
    for (int y = 0; y < H; ++y) {
        float sum = 0;
        for (int x = 0; x < W; ++x)
            sum += cells[size_t(y) * size_t(W + 2) + size_t(x)], cover[size_t(y) * size_t(W) + size_t(x)] = std::min(std::fabs(sum), 1.0f);
    }
    return cover;
}

// The shape's mask alphas worked out plainly, and its box.
std::vector<uint8_t> PlainMask(const std::vector<std::vector<Vector2>>& contours, int& x0, int& y0, int& W, int& H) {
    float lx, ly, hx, hy;
    const auto edges = EdgesOf(contours, lx, ly, hx, hy);
    x0 = int(std::floor(lx)), y0 = int(std::floor(ly)), W = int(std::ceil(hx)) - x0, H = int(std::ceil(hy)) - y0;
    std::vector<uint8_t> alphas;
    for (float c : PlainCover(edges, x0, y0, W, H)) alphas.push_back(uint8_t(uint32_t(c * 255 + 0.5f)));
    return alphas;
}

// A star of n points about c (a ring's outline when outer equals inner), turned by turn.
std::vector<Vector2> Star(Vector2 c, float outer, float inner, int n, float turn) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const float a = turn + 3.14159f * float(i) / float(n), r = i % 2 ? inner : outer;
        pts.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

// About c: a six-pointed star of radii `starOuter` and `starInner`, or a ring between two 14-pointed round
// outlines of radii `ringOuter` and `ringInner`.
std::vector<std::vector<Vector2>> StarOrRing(Vector2 c, bool ring, float ringOuter, float ringInner, float starOuter,
                                             float starInner) {
    if (ring) return {Star(c, ringOuter, ringOuter, 14, 0.2f), Star(c, ringInner, ringInner, 14, 0.2f)};
    return {Star(c, starOuter, starInner, 6, 0.35f)};
}

}  // namespace

TEST(CoverageFillMask, AShapesMaskHoldsTheAlphasOfItsPlainCoverageToTheBit) {
    // Shapes of every kind the battle draws, at many turns and places within a pixel: stars, thin and wide
    // rings, slivers, steep and flat edges, edges on whole rows: each mask byte for byte what the plain sums give.
    int differing = 0, shapes = 0;
    CoverageFill fill;  // one for all the shapes, as the screen has: what one shape leaves must not show in the next
    for (int i = 0; i < 240; ++i) {
        const float turn = 0.013f * float(i * 7 % 97), fx = float(i % 8) / 8, fy = float(i / 8 % 8) / 8;
        const Vector2 c{20.5f + fx, 17 + fy};
        std::vector<std::vector<Vector2>> contours;
        switch (i % 4) {
            case 0: contours = {Star(c, 13.7f, 5.1f, 5 + i % 3, turn)}; break;
            case 1: contours = {Star(c, 11, 11, 12, turn), Star(c, 8.4f, 8.4f, 12, turn)}; break;  // a ring
            case 2: contours = {{c, c + Vector2{19.3f, 0.4f + fx}, c + Vector2{18.1f, 1.2f + fy}}}; break;  // a sliver
            default: contours = {{{3 + fx, 2}, {30.25f, 2}, {30.25f + turn, 9 + fy}, {3, 31}}}; break;  // edges on rows
        }
        for (size_t k = 0; k < contours.size(); ++k) fill.Contour(contours[k], k > 0);
        int mx = 0, my = 0, px = 0, py = 0, pw = 0, ph = 0;
        const CoverageFill::Picture mask = fill.Mask(0x102030, mx, my, 1 << 16);
        const std::vector<uint8_t> plain = PlainMask(contours, px, py, pw, ph);
        ASSERT_EQ(mask.width, pw) << "shape " << i;
        ASSERT_EQ(mask.height, ph) << "shape " << i;
        EXPECT_EQ(mx, px) << "shape " << i;
        EXPECT_EQ(my, py) << "shape " << i;
        for (size_t p = 0; p < plain.size(); ++p) differing += mask.alphas[p] != plain[p];
        ++shapes;
    }
    EXPECT_EQ(differing, 0) << "over " << shapes << " shapes";
}

TEST(CoverageFillFill, AShapeFilledStraightInMixesEachPixelByItsPlainCoverageOnTheScreen) {
    // Stars and rings, wholly on a screen of varied pixels or partly off each of its sides, at several alphas:
    // each pixel of the part on the screen mixed by the plain coverage of that part, the rest left as it was.
    constexpr int SW = 48, SH = 30;
    struct Case { Vector2 centre; bool ring; float alpha; const char* what; };
    const Case cases[] = {{{24.3f, 15.6f}, false, 1, "on the screen"},
                          {{2.7f, 14.2f}, true, 1, "off its left"},
                          {{45.1f, 12.9f}, false, 0.5f, "off its right"},
                          {{20.6f, 1.3f}, true, 0.75f, "off its top"},
                          {{27.2f, 28.8f}, false, 0.3f, "off its bottom"},
                          {{-1.4f, -2.2f}, true, 1, "off its top left corner"}};
    for (const Case& c : cases) {
        const std::vector<std::vector<Vector2>> contours = StarOrRing(c.centre, c.ring, 12.5f, 7.3f, 13.9f, 5.2f);
        std::vector<uint32_t> screen = VariedScreen(SW * SH);
        std::vector<uint32_t> want = screen;
        float lx, ly, hx, hy;
        const auto edges = EdgesOf(contours, lx, ly, hx, hy);
        const int x0 = std::max(0, int(std::floor(lx))), y0 = std::max(0, int(std::floor(ly)));
        const int W = std::min(SW, int(std::ceil(hx))) - x0, H = std::min(SH, int(std::ceil(hy))) - y0;
        const std::vector<float> cover = PlainCover(edges, x0, y0, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int k = int(cover[size_t(y * W + x)] * c.alpha * 256 + 0.5f);
                uint32_t& d = want[size_t((y0 + y) * SW + x0 + x)];
                uint32_t out = 0;
                for (int shift : {0, 8, 16}) {
                    const uint32_t s = (0xd04020u >> shift) & 0xff, o = (d >> shift) & 0xff;
                    out |= (k >= 256 ? s : (s * uint32_t(k) + o * uint32_t(256 - k)) >> 8) << shift;
                }
                if (k > 0) d = out;
            }
        CoverageFill fill;
        for (size_t k = 0; k < contours.size(); ++k) fill.Contour(contours[k], k > 0);
        fill.Fill(screen.data(), SW, SW, SH, 0xd04020, c.alpha);
        int differing = 0;
        for (size_t i = 0; i < screen.size(); ++i) differing += screen[i] != want[i];
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST(CoverageFillFill, AShapeFilledBandByBandEqualsItFilledAtOnce) {
    // Stars and rings at fractional places, some partly off the screen, filled in bands of rows of several
    // heights with one fill for all the bands: every pixel as filling the shape at once leaves it.
    constexpr int SW = 48, SH = 40;
    struct Case { Vector2 centre; bool ring; float alpha; };
    const Case cases[] = {{{24.3f, 19.6f}, false, 1}, {{20.6f, 1.3f}, true, 0.75f}, {{27.2f, 37.8f}, false, 0.3f},
                          {{23.9f, 20.1f}, true, 1}};
    for (const Case& c : cases)
        for (int bandRows : {1, 3, 7, 16, SH}) {
            const std::vector<std::vector<Vector2>> contours = StarOrRing(c.centre, c.ring, 17.5f, 9.3f, 18.9f, 6.2f);
            std::vector<uint32_t> whole = VariedScreen(SW * SH);
            std::vector<uint32_t> banded = whole;
            CoverageFill fill;
            for (size_t k = 0; k < contours.size(); ++k) fill.Contour(contours[k], k > 0);
            const long counted = fill.Fill(whole.data(), SW, SW, SH, 0xd04020, c.alpha);
            for (int r = -bandRows; r < SH + bandRows; r += bandRows) {
                for (size_t k = 0; k < contours.size(); ++k) fill.Contour(contours[k], k > 0);
                EXPECT_EQ(fill.FillRows(banded.data(), SW, SW, SH, 0xd04020, c.alpha, r, r + bandRows), counted);
                EXPECT_TRUE(fill.Empty());
            }
            int differing = 0;
            for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != banded[i];
            EXPECT_EQ(differing, 0) << "centre (" << c.centre.x << ", " << c.centre.y << "), bands of " << bandRows;
        }
}
