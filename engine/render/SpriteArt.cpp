/*
 * Paints small pictures in memory by laying filled polygons over each other, later ones on top.
 * ForName hashes the name and derives hue, rim and emblem from that one number, while Icon draws a
 * fixed scene designed on a 64 x 64 grid and scaled to the size asked for. Both start from a
 * transparent image and send every shape through FillPolygon, which smooths the edges by sampling.
 * Unit outlines come from ShapeRenderer with y up, and At flips them into pixel coordinates with y
 * down.
 */
#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

// This is 32-bit FNV-1a, relying on unsigned wrap-around. Bytes are widened as unsigned, so the
// result does not depend on whether char is signed. Changing it would give nearly every name
// another picture.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

bool Inside(const std::vector<Vector2>& poly, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 &a = poly[i], &b = poly[j];
        // Counts edges crossed to the right of the point; an odd count means inside. Using > on
        // both ends makes a corner shared by two edges count once, and it skips level edges, so
        // the division by b.y - a.y never meets zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

Texture2D Blank(int size) {
    Texture2D t;
    t.width = t.height = size;
    t.rgba.assign(size_t(size) * size_t(size) * 4, 0);
    return t;
}

// A unit outline (around 0, 0, y up) placed at a centre with a radius in pixels, y down.
std::vector<Vector2> At(const std::vector<Vector2>& unit, Vector2 centre, float radius) {
    std::vector<Vector2> out;
    // Unit outlines reach 0.5 from their middle, hence the factor 2: the point (0, 0.5) with
    // centre 32 and radius 31 lands at y = 1.
    for (auto p : unit) out.push_back({centre.x + p.x * 2 * radius, centre.y - p.y * 2 * radius});
    return out;
}

Color Hue(float h, float s, float v) {
    // The hue is a share of the colour circle and must not be negative. It is split into six
    // sectors: 0.5 becomes 3, so i = 3 and f = 0, which gives cyan.
    h = std::fmod(h, 1.0f) * 6;
    int i = int(h);
    float f = h - float(i), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace

void SpriteArt::FillPolygon(Texture2D& image, const std::vector<Vector2>& points, Color color) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (auto& p : points) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // The box is cut to the image, so points may lie outside it; only pixels inside both are
    // sampled.
    int ix0 = std::max(0, int(x0)), ix1 = std::min(image.width - 1, int(x1) + 1);
    int iy0 = std::max(0, int(y0)), iy1 = std::min(image.height - 1, int(y1) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel on each axis. With 8 of the 16
            // inside, an opaque colour is blended at half strength.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += Inside(points, float(x) + (float(sx) + 0.5f) / 4, float(y) + (float(sy) + 0.5f) / 4);
            if (!hits) continue;
            float a = color.a * float(hits) / 16;
            uint8_t* px = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            float da = px[3] / 255.0f, oa = a + da * (1 - a);
            auto mix = [&](int i, float c) {
                float d = px[i] / 255.0f;
                // The image keeps colours not multiplied by alpha, so the blended sum is divided
                // by the resulting alpha. Half-covering white over opaque black gives 0.5, stored
                // as 128. Channels must lie in 0 to 1, as the byte cast does not clamp.
                px[i] = uint8_t(std::lround(255 * (oa > 0 ? (c * a + d * da * (1 - a)) / oa : 0)));
            };
            mix(0, color.r), mix(1, color.g), mix(2, color.b);
            px[3] = uint8_t(std::lround(255 * oa));
        }
}

Texture2D SpriteArt::ForName(std::string_view name) {
    Texture2D t = Blank(side);
    const uint32_t h = Hash(name);
    const Vector2 c{side / 2.0f, side / 2.0f};
    // A star is drawn as the star it names (white on a dark edge, so the image's colour tints it).
    if (name == "Star") {
        const auto star = ShapeRenderer::Outline(ShapeKind::Star);
        FillPolygon(t, At(star, c, 31), {0.15f, 0.12f, 0.05f, 1});
        FillPolygon(t, At(star, c, 26), {1, 1, 1, 1});
        return t;
    }
    Color base = Hue(float(h % 360) / 360.0f, 0.55f, 0.8f);
    Color dark{base.r * 0.35f, base.g * 0.35f, base.b * 0.35f, 1};
    // The rim: round, square or six-sided, from the name.
    static const ShapeKind rims[] = {ShapeKind::Circle, ShapeKind::Square, ShapeKind::Hexagon};
    // Rim and emblem are picked from shifted copies of the hash, so two names that share a hue can
    // still differ in shape.
    const auto rim = ShapeRenderer::Outline(rims[(h >> 9) % 3]);
    // The dark shape goes first and the smaller one covers its middle, leaving a dark border; the
    // emblem is drawn the same way.
    FillPolygon(t, At(rim, c, 31), dark);
    FillPolygon(t, At(rim, c, 27), base);
    // The emblem.
    static const ShapeKind emblems[] = {ShapeKind::Star, ShapeKind::Triangle, ShapeKind::Diamond, ShapeKind::Cross,
                                        ShapeKind::Circle, ShapeKind::Square};
    ShapeKind emblem = emblems[(h >> 13) % 6];
    FillPolygon(t, At(ShapeRenderer::Outline(emblem), c, 17), dark);
    FillPolygon(t, At(ShapeRenderer::Outline(emblem), c, 14), {1, 1, 1, 1});
    return t;
}

Texture2D SpriteArt::Icon(int size) {
    Texture2D t = Blank(size);
    const float s = float(size) / 64.0f;
    auto sc = [&](std::vector<Vector2> pts) {
        // Works on its own copy of the points, so the lists below can be written in units of the
        // 64 x 64 grid.
        for (auto& p : pts) p = p * s;
        return pts;
    };
    const auto circle = ShapeRenderer::Outline(ShapeKind::Circle);
    FillPolygon(t, At(circle, {32 * s, 32 * s}, 31 * s), {0.12f, 0.2f, 0.14f, 1});
    FillPolygon(t, At(circle, {32 * s, 32 * s}, 28 * s), {0.35f, 0.62f, 0.3f, 1});
    // The tower and its battlements.
    const Color stone{0.85f, 0.82f, 0.72f, 1}, shadow{0.25f, 0.22f, 0.2f, 1};
    FillPolygon(t, sc({{20, 54}, {44, 54}, {42, 24}, {22, 24}}), stone);
    for (int i = 0; i < 3; ++i) {
        // Three blocks 6 wide with gaps of 3: they start at 20, 29 and 38, and the last ends at
        // 44.
        float x = 20 + float(i) * 9;
        FillPolygon(t, sc({{x, 24}, {x + 6, 24}, {x + 6, 16}, {x, 16}}), stone);
    }
    // The gate: an arch in the tower's foot, and a window slit.
    std::vector<Vector2> gate{{27, 54}, {37, 54}, {37, 44}};
    for (int i = 0; i <= 8; ++i) {
        float a = float(i) / 8 * 3.14159265f;
        // The arch runs from (37, 44) over its top at (32, 39) to (27, 44). Its ends repeat the
        // neighbouring corners, which adds edges of practically no length and does not change the
        // fill.
        gate.push_back({32 + 5 * std::cos(a), 44 - 5 * std::sin(a)});
    }
    gate.push_back({27, 44});
    FillPolygon(t, sc(gate), shadow);
    FillPolygon(t, sc({{30.5f, 34}, {33.5f, 34}, {33.5f, 28}, {30.5f, 28}}), shadow);
    // A pennant on top.
    FillPolygon(t, sc({{31, 16}, {33, 16}, {33, 6}, {31, 6}}), shadow);
    FillPolygon(t, sc({{33, 6}, {42, 9}, {33, 12}}), {0.85f, 0.2f, 0.2f, 1});
    return t;
}

}  // namespace engine
