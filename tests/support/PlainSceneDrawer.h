/*
 * Build clears the list and walks the loaded objects once, then appends the world renderers'
 * commands followed by the canvases' commands, so UI always comes later in the list. World
 * outlines reach the screen through Place, while canvas elements use their world corners directly,
 * without the camera. Each drawing function appends its own commands, and their order in the list
 * is part of the result. FirstDifference compares two such lists by exact float values, so even a
 * regrouped sum or product here can make equal scenes differ. Commands keep plain pointers to
 * their source objects, so both lists must come from the same living scene.
 */
#pragma once
// The scene read into a draw list the plain way: a walk of every object with a type check of each component,
// each point taken through its transform's parent chain and the camera one at a time. The scene drawer reads
// the scene faster; tests build both lists from the same scene and check they are the same.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::plain {

// The product is not clamped: a channel of 1 under a highlight of 1.15 stays 1.15 until Clamp cuts
// it.
inline Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// Turns counterclockwise with y up: 90 degrees takes (1, 0) to (0, 1), up to float rounding.
inline Vector2 Rotate(Vector2 p, float deg) {
    float a = deg * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The outline of a flat object of `size` on the screen: facing the camera around its projected centre, or
// lying on its object's ground plane with each point projected.
inline std::vector<Vector2> Place(const Camera& cam, const Transform* t, const std::vector<Vector2>& unit, Vector2 size,
                           Facing facing, float angle, bool flipX = false) {
    std::vector<Vector2> out;
    out.reserve(unit.size());
    // Only the camera-facing branch uses this scale; on the ground TransformPoint already applies
    // it, and using it there too would scale twice.
    Vector3 s = t->lossyScale();
    if (facing == Facing::Ground) {
        for (Vector2 p : unit) {
            // The flip comes before the turn, so the shape is mirrored across its own upright axis
            // and then rotated. The flat y becomes the object's local z.
            Vector2 q = Rotate({p.x * size.x * (flipX ? -1.0f : 1.0f), p.y * size.y}, angle);
            out.push_back(Flat(cam.WorldToScreenPoint(t->TransformPoint({q.x, 0, q.y}))));
        }
        return out;
    }
    // The whole outline takes the pixels per unit at its centre's depth, so a shape facing the
    // camera keeps its proportions under perspective.
    Vector3 c = cam.WorldToScreenPoint(t->position());
    float ppu = SceneDrawer::PixelsPerUnit(cam, c.z);
    for (Vector2 p : unit) {
        // Scale counts by its size alone: a negative scale does not mirror the shape, only flipX
        // does.
        Vector2 q = Rotate({p.x * size.x * std::fabs(s.x) * (flipX ? -1.0f : 1.0f), p.y * size.y * std::fabs(s.y)}, angle);
        out.push_back({c.x + q.x * ppu, c.y + q.y * ppu});
    }
    return out;
}

// A small circle on the screen keeps every second or fourth of its points: its sides still stay within a
// third of a pixel of the true circle, with fewer triangles to draw.
inline void Coarsen(std::vector<Vector2>& pts) {
    // Steps of 2 and 4 both divide a multiple of 4, so the kept points stay evenly spaced where
    // the outline closes. Other counts are left whole.
    if (pts.size() % 4 != 0) return;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& p : pts) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // The longer side decides, so a circle seen as a flat ellipse is thinned by its wide radius.
    const float radius = std::max(x1 - x0, y1 - y0) / 2;
    // With 48 points, a radius of 3 pixels keeps 12, a radius of 10 keeps 24, and 12 or more keeps
    // all 48.
    const size_t step = radius < 4 ? 4 : radius < 12 ? 2 : 1;
    if (step == 1) return;
    size_t kept = 0;
    // Thinning in place works because the write index never passes the read index.
    for (size_t i = 0; i < pts.size(); i += step) pts[kept++] = pts[i];
    pts.resize(kept);
}

// Side 1 around the origin, so a renderer's size is the full width and height. The corners run
// bottom left, bottom right, top right, top left, as in DrawImage's points.
inline const std::vector<Vector2> unitQuad{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

inline void DrawShape(const Camera& cam, const ShapeRenderer& r, DrawList& out) {
    if (r.shape == ShapeKind::Silhouette) {
        // The parts' edges first, twice as wide, then their fills over them: the outer half of each edge stays,
        // and where parts overlap no seam shows inside the silhouette.
        const auto parts = r.Parts();
        const Color fill = Tint(r.color, r.materialColor());
        for (int pass = 0; pass < 2; ++pass) {
            // Without an outline the edge pass is skipped: three parts give three commands instead
            // of six.
            if (pass == 0 && (r.outline == OutlineStyle::None || r.outlineWidth <= 0)) continue;
            for (const auto& part : parts) {
                DrawCommand d;
                d.kind = DrawKind::Polygon;
                d.points = Place(cam, r.transform(), part, r.size, r.facing, r.angle);
                d.color = pass == 0 ? Color::clear() : fill;
                d.outline = pass == 0 ? r.outline : OutlineStyle::None;
                d.outlineWidth = r.outlineWidth * 2;
                // The edge fades with the fill: an opaque outline over a fill of alpha 0.5 is
                // drawn at 0.5.
                d.outlineColor = Tint(r.outlineColor, {1, 1, 1, fill.a});
                d.source = r.gameObject();
                out.push_back(std::move(d));
            }
        }
        return;
    }
    DrawCommand d;
    d.kind = DrawKind::Polygon;
    d.points = Place(cam, r.transform(), ShapeRenderer::Outline(r.shape), r.size, r.facing, r.angle);
    // Coarsen measures in pixels, so it must run on the projected points, not on the unit outline.
    if (r.shape == ShapeKind::Circle || r.shape == ShapeKind::Ring) Coarsen(d.points);
    d.color = Tint(r.color, r.materialColor());
    d.outline = r.outline;
    d.outlineWidth = r.outlineWidth;
    d.outlineColor = Tint(r.outlineColor, {1, 1, 1, d.color.a});
    if (r.shape == ShapeKind::Ring) {
        // A ring is its edge alone: a thick band in its colour around an empty middle.
        d.outline = r.outline == OutlineStyle::Dashed ? OutlineStyle::Dashed : OutlineStyle::Solid;
        // The band takes the fill colour before the fill is cleared; the other way round the ring
        // would vanish.
        d.outlineColor = d.color;
        d.color = Color::clear();
        // The span is the largest horizontal distance from the first point. A span of 100 pixels
        // gives a band of 15, unless outlineWidth is larger.
        float span = 0;
        for (auto& p : d.points) span = std::max(span, std::fabs(p.x - d.points[0].x));
        d.outlineWidth = std::max(r.outlineWidth, span * 0.15f);
    }
    d.source = r.gameObject();
    out.push_back(std::move(d));
}

inline void DrawSprite(const Camera& cam, const SpriteRenderer& r, DrawList& out) {
    DrawCommand d;
    d.kind = DrawKind::Sprite;
    d.points = Place(cam, r.transform(), unitQuad, r.size, r.facing, 0, r.flipX);
    // The renderer's own sprite wins, then the first material's main texture; with neither, the
    // name stays empty.
    d.sprite = r.sprite.empty() ? r.materials.empty() ? std::string{} : r.materials.front().mainTexture : r.sprite;
    d.color = Tint(r.color, r.materialColor());
    d.source = r.gameObject();
    out.push_back(std::move(d));
}

inline void DrawPolyline(const Camera& cam, const PolylineRenderer& r, DrawList& out) {
    // A single point has no direction to draw a band along, so it adds no command.
    if (r.points.size() < 2) return;
    DrawCommand d;
    d.kind = DrawKind::Band;
    for (auto& p : r.points) d.points.push_back(Flat(cam.WorldToScreenPoint(r.transform()->TransformPoint(p))));
    // The band has one width along its whole length, taken at the depth of the bounds' centre,
    // even when its points lie at different depths.
    Vector3 mid = cam.WorldToScreenPoint(r.bounds().center);
    d.width = r.width * SceneDrawer::PixelsPerUnit(cam, mid.z);
    d.color = Tint(r.color, r.materialColor());
    d.dashed = r.dashed;
    d.outline = r.outline;
    d.outlineColor = r.outlineColor;
    // The edge is 12% of the band but at least one pixel: a 20 pixel band gets 2.4, a 5 pixel band
    // gets 1.
    d.outlineWidth = std::max(1.0f, d.width * 0.12f);
    d.arrowAtEnd = r.arrowAtEnd;
    d.source = r.gameObject();
    out.push_back(std::move(d));
}

inline DrawCommand Box(Rect r, Color c, const GameObject* source) {
    DrawCommand d;
    d.kind = DrawKind::Polygon;
    d.points = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    d.color = c;
    d.source = source;
    return d;
}

inline void DrawBar(const Camera& cam, const BarRenderer& r, DrawList& out) {
    if (r.hideWhenFull && r.fill() >= 1) return;
    // The offset is added in world space, so the object's rotation and scale do not affect it. The
    // bar's size is in pixels and stays the same at any distance.
    Vector2 c = Flat(cam.WorldToScreenPoint(r.transform()->position() + r.offset));
    Rect back{c.x - r.size.x / 2, c.y - r.size.y / 2, r.size.x, r.size.y};
    DrawCommand b = Box(back, Tint(r.backColor, r.materialColor()), r.gameObject());
    b.outline = OutlineStyle::Solid;
    b.outlineWidth = 1;
    out.push_back(std::move(b));
    // An empty bar gets no fill box, rather than one of zero width.
    if (r.fill() > 0)
        out.push_back(Box({back.x, back.y, back.width * r.fill(), back.height}, Tint(r.fillColor, r.materialColor()),
                          r.gameObject()));
    // Dividers stand only between segments and come after the fill to lie over it: 4 segments on a
    // 40 pixel bar put them at 10, 20 and 30. With 0 or 1 segments there are none.
    for (int i = 1; i < r.segments; ++i) {
        float x = back.x + back.width * float(i) / float(r.segments);
        out.push_back(Box({x - 0.5f, back.y, 1, back.height}, r.backColor, r.gameObject()));
    }
}

// An image without a button, or with an inactive one, keeps its own colour. Disabled also lowers
// alpha, so the image turns see-through as well as darker.
inline Color StateTint(const Button* b) {
    if (!b || !b->isActiveAndEnabled()) return Color::white();
    switch (b->state()) {
        case ButtonState::Normal: return Color::white();
        case ButtonState::Highlighted: return {1.15f, 1.15f, 1.15f, 1};
        case ButtonState::Pressed: return {0.7f, 0.7f, 0.7f, 1};
        case ButtonState::Disabled: return {0.6f, 0.6f, 0.6f, 0.6f};
    }
    return Color::white();
}

// Cuts what the highlight pushes over 1: 0.9 * 1.15 = 1.035 becomes 1, while 0.5 becomes 0.575.
inline Color Clamp(Color c) {
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
}

inline void DrawImage(const Image& img, const Vector3 corners[4], float alpha, DrawList& out) {
    const Button* button = img.GetComponent<Button>();
    Color c = Clamp(Tint(img.color, StateTint(button)));
    // The group's alpha comes after the clamp, so it fades the colour that would really show.
    c.a *= alpha;
    if (c.a <= 0) return;
    // Corners in engine order: bottom left, top left, top right, bottom right.
    Vector2 bl = Flat(corners[0]), tl = Flat(corners[1]), tr = Flat(corners[2]), br = Flat(corners[3]);
    Rect uv{0, 0, 1, 1};
    // fillAmount matters only for the Filled type; other images are drawn whole whatever it holds.
    const float f = img.type == ImageType::Filled ? img.fillAmount() : 1.0f;
    if (f <= 0) return;
    DrawCommand d;
    d.source = img.gameObject();
    d.color = c;
    // Only a partial radial fill becomes a pie, and it is a plain polygon even if the image has a
    // sprite. At 1 the image falls through to the full rectangle.
    if (f < 1 && img.fillMethod == FillMethod::Radial360) {
        // A pie from the top, clockwise, over the rectangle's inscribed ellipse.
        Vector2 centre = (bl + tr) * 0.5f, ax = (br - bl) * 0.5f, ay = (tl - bl) * 0.5f;
        d.kind = DrawKind::Polygon;
        d.points.push_back(centre);
        // A quarter fill takes 12 steps of 7.5 degrees; very small fills still get two, so the pie
        // has an area.
        int steps = std::max(2, int(48 * f));
        // Both ends of the arc are included, so a quarter fill has 14 points: the centre and 13 on
        // the arc, from 90 degrees down to 0.
        for (int i = 0; i <= steps; ++i) {
            float a = (90 - 360 * f * float(i) / float(steps)) * Mathf::Deg2Rad;
            d.points.push_back(centre + ax * std::cos(a) + ay * std::sin(a));
        }
        out.push_back(std::move(d));
        return;
    }
    if (f < 1) {
        const bool fromEnd = img.fillOrigin == 1;
        if (img.fillMethod == FillMethod::Horizontal) {
            // The uv is cut by the same share as the corners, so the picture is cropped, not
            // squeezed: 0.25 from the right end shows uv x from 0.75 to 1.
            if (fromEnd) bl = br + (bl - br) * f, tl = tr + (tl - tr) * f, uv = {1 - f, 0, f, 1};
            else br = bl + (br - bl) * f, tr = tl + (tr - tl) * f, uv = {0, 0, f, 1};
        } else {
            // Origin 1 keeps the top edge and moves the bottom one; v counts from the bottom, so
            // the shown part starts at 1 - f.
            if (fromEnd) bl = tl + (bl - tl) * f, br = tr + (br - tr) * f, uv = {0, 1 - f, 1, f};
            else tl = bl + (tl - bl) * f, tr = br + (tr - br) * f, uv = {0, 0, 1, f};
        }
    }
    d.points = {bl, br, tr, tl};
    if (img.sprite.empty()) {
        d.kind = DrawKind::Polygon;
    } else {
        d.kind = DrawKind::Sprite;
        d.sprite = img.sprite;
        d.uv = uv;
    }
    out.push_back(std::move(d));
}

inline void DrawText(const Text& txt, const Vector3 corners[4], float alpha, const GameObject* canvas, DrawList& out) {
    if (txt.text.empty()) return;
    Color c = txt.color;
    c.a *= alpha;
    if (c.a <= 0) return;
    DrawCommand d;
    d.kind = DrawKind::Text;
    // The text rectangle is the upright box around the corners, so a rotated element gets a box
    // larger than itself.
    float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    d.rect = {x0, y0, x1 - x0, y1 - y0};
    d.lines = RichText::Parse(txt.text, {txt.color, txt.bold, false, txt.fontSize}, txt.richText);
    // Font sizes follow the smaller of the scales between the text and its canvas.
    float kx = 1, ky = 1;
    // The canvas object's own scale is left out. The walk relies on the canvas being an ancestor
    // of the text or its own object, which holds because DrawCanvas takes its objects from the
    // canvas's tree.
    for (const Transform* t = txt.transform(); t->gameObject() != canvas; t = t->parent()) {
        kx *= std::fabs(t->localScale().x);
        ky *= std::fabs(t->localScale().y);
    }
    const float k = std::min(kx, ky);
    for (auto& line : d.lines)
        for (auto& run : line) {
            // Runs carry their own colours from the markup, so the group's alpha must reach each
            // one, not just the command's colour.
            run.color.a *= alpha;
            // Scales of 0.5 and 2 give k = 0.5, so size 20 becomes 10. Rounding never takes a
            // scaled size below 1.
            if (k != 1) run.size = std::max(1, int(std::lround(float(run.size) * k)));
        }
    d.alignment = txt.alignment;
    d.textOutline = txt.outlineWidth;
    d.color = c;
    d.source = txt.gameObject();
    out.push_back(std::move(d));
}

inline void DrawCanvas(Canvas* canvas, DrawList& out) {
    std::vector<GameObject*> tree;
    canvas->gameObject()->CollectTree(tree, false);
    for (GameObject* go : tree) {
        // Objects belonging to a nested canvas wait for that canvas's own turn in Build; otherwise
        // they would be drawn twice.
        if (Canvas::Of(go) != canvas) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        float alpha = CanvasGroup::AlphaOf(go);
        if (alpha <= 0) continue;
        // The image goes first, so text on the same object lies over it.
        if (auto* img = go->GetComponent<Image>(); img && img->enabled()) DrawImage(*img, corners, alpha, out);
        if (auto* txt = go->GetComponent<Text>(); txt && txt->enabled())
            DrawText(*txt, corners, alpha, canvas->gameObject(), out);
    }
}

inline void Build(DrawList& out) {
    out.clear();
    // The renderers and the canvases of the loaded scenes in scene and hierarchy order, found in one walk.
    struct Found {
        std::vector<Renderer*> renderers;
        std::vector<Canvas*> canvases;
    } found;
    // The callback captures nothing and reaches the two lists through the context pointer.
    detail::ForEachLoadedObject(false, [](GameObject* go, void* ctx) {
        auto& f = *static_cast<Found*>(ctx);
        for (auto& c : go->components()) {
            if (auto* r = dynamic_cast<Renderer*>(c.get())) f.renderers.push_back(r);
            else if (auto* canvas = dynamic_cast<Canvas*>(c.get())) f.canvases.push_back(canvas);
        }
        return true;
    }, &found);
    // Without a world camera the renderers are skipped, but the canvases are still drawn.
    if (Camera* cam = SceneDrawer::WorldCamera()) {
        struct Item {
            Renderer* r;
            float depth;
        };
        std::vector<Item> items;
        for (Renderer* r : found.renderers) {
            if (!r->enabled()) continue;
            float depth = cam->WorldToScreenPoint(r->bounds().center).z;
            // Under perspective, a renderer whose centre is at or before the near plane is dropped
            // whole; an orthographic camera keeps it.
            if (!cam->orthographic && depth <= cam->nearClipPlane) continue;
            items.push_back({r, depth});
        }
        // Lower sortingOrder first, then farther before nearer, so near things cover far ones. The
        // stable sort keeps hierarchy order on full ties, which the exact comparison of lists
        // depends on.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
            return a.depth > b.depth;
        });
        for (auto& it : items) {
            // A renderer of none of these four types adds nothing to the list.
            if (auto* s = dynamic_cast<ShapeRenderer*>(it.r)) DrawShape(*cam, *s, out);
            else if (auto* sp = dynamic_cast<SpriteRenderer*>(it.r)) DrawSprite(*cam, *sp, out);
            else if (auto* pl = dynamic_cast<PolylineRenderer*>(it.r)) DrawPolyline(*cam, *pl, out);
            else if (auto* b = dynamic_cast<BarRenderer*>(it.r)) DrawBar(*cam, *b, out);
        }
    }
    auto& canvases = found.canvases;
    std::erase_if(canvases, [](Canvas* c) { return !c->enabled(); });
    // Canvases of equal order keep the order in which the walk found them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) DrawCanvas(c, out);
}

// Where two lists first differ ("" when they are the same): each command's fields compared exactly.
inline std::string FirstDifference(const DrawList& got, const DrawList& want) {
    auto at = [](size_t i, const char* field) { return "command " + std::to_string(i) + ": " + field; };
    // Only the shared length is compared here, so a command missing from the middle usually shows
    // up as a field difference at its index, not as a count.
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        const DrawCommand &g = got[i], &w = want[i];
        if (g.kind != w.kind) return at(i, "kind");
        // Sources are compared by address: an equal-looking object from another scene counts as
        // different.
        if (g.source != w.source) return at(i, "source");
        if (g.points.size() != w.points.size()) return at(i, "point count");
        // The message prints six decimals while the test is exact, so two points that differ may
        // look the same in it.
        for (size_t k = 0; k < g.points.size(); ++k)
            if (!(g.points[k] == w.points[k]))
                return at(i, "point ") + std::to_string(k) + " (" + std::to_string(g.points[k].x) + ", " +
                       std::to_string(g.points[k].y) + ") instead of (" + std::to_string(w.points[k].x) + ", " +
                       std::to_string(w.points[k].y) + ")";
        if (!(g.color == w.color)) return at(i, "color");
        if (g.outline != w.outline || g.outlineWidth != w.outlineWidth || !(g.outlineColor == w.outlineColor))
            return at(i, "outline");
        if (g.width != w.width || g.dashed != w.dashed || g.arrowAtEnd != w.arrowAtEnd) return at(i, "band");
        if (std::string_view(g.sprite) != std::string_view(w.sprite)) return at(i, "sprite");
        if (g.uv.x != w.uv.x || g.uv.y != w.uv.y || g.uv.width != w.uv.width || g.uv.height != w.uv.height)
            return at(i, "uv");
        if (g.rect.x != w.rect.x || g.rect.y != w.rect.y || g.rect.width != w.rect.width ||
            g.rect.height != w.rect.height)
            return at(i, "rect");
        if (g.lines != w.lines) return at(i, "lines");
        if (g.alignment != w.alignment || g.textOutline != w.textOutline) return at(i, "text style");
    }
    // Reached only when the shared part matches, so the extra commands are at the end of the
    // longer list.
    if (got.size() != want.size())
        return std::to_string(got.size()) + " commands instead of " + std::to_string(want.size());
    return "";
}

}  // namespace engine::plain
