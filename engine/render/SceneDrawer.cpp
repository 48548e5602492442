#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Silhouettes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// What the drawer makes of a component, told once per component type (the answer of its casts).
enum class Kind : uint8_t { Other, Shape, Sprite, Polyline, Bar, Renderer, Canvas, Camera, Group };

Kind Classify(Component* c) {
    if (dynamic_cast<Renderer*>(c)) {
        return dynamic_cast<ShapeRenderer*>(c)      ? Kind::Shape
               : dynamic_cast<SpriteRenderer*>(c)   ? Kind::Sprite
               : dynamic_cast<PolylineRenderer*>(c) ? Kind::Polyline
               : dynamic_cast<BarRenderer*>(c)      ? Kind::Bar
                                                    : Kind::Renderer;
    }
    if (dynamic_cast<Canvas*>(c)) return Kind::Canvas;
    if (dynamic_cast<Camera*>(c)) return Kind::Camera;
    if (dynamic_cast<CanvasGroup*>(c)) return Kind::Group;
    return Kind::Other;
}

// The kinds of the types met so far, by type: a small table in front of a map.
struct KindSlot {
    const std::type_info* type;
    Kind kind;
};
std::array<KindSlot, 256> kindSlots{};  // for the whole run; filled as types are met

Kind KindOfNew(const std::type_info* type, Component* c) {
    static auto* known = new std::unordered_map<const std::type_info*, Kind>;  // for the whole run
    auto it = known->find(type);
    if (it == known->end()) it = known->emplace(type, Classify(c)).first;
    kindSlots[(reinterpret_cast<uintptr_t>(type) >> 4) & 255] = {type, it->second};
    return it->second;
}

inline Kind KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    const KindSlot& slot = kindSlots[(reinterpret_cast<uintptr_t>(type) >> 4) & 255];
    return slot.type == type ? slot.kind : KindOfNew(type, const_cast<Component*>(&c));
}

// Four floats worked on together: each lane's arithmetic is the single float's, so each comes out the same.
typedef float Lanes __attribute__((vector_size(16)));
inline Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }
inline Lanes Splat(float f) { return Lanes{f, f, f, f}; }
inline size_t RoundUp4(size_t n) { return (n + 3) & ~size_t(3); }

// A rotation's matrix, its terms formed as Quaternion's product with a vector forms them: turning a vector by it
// gives the very same numbers, without forming them again for every point.
struct Turn {
    float m[9];
    Turn() = default;
    explicit Turn(Quaternion q) {
        float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
        float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2, xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        m[0] = 1 - (yy + zz), m[1] = xy - wz, m[2] = xz + wy;
        m[3] = xy + wz, m[4] = 1 - (xx + zz), m[5] = yz - wx;
        m[6] = xz - wy, m[7] = yz + wx, m[8] = 1 - (xx + yy);
    }
    Vector3 operator*(Vector3 v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
};

// An object's local poses up its parent chain, read once, the topmost first: a point taken through it is what
// the transform's TransformPoint gives, step for step. A step that does not turn adds its position to the scaled
// point without the matrix's products by one and by zero, which change no finite number (but a zero's sign).
class Chain {
public:
    void Read(const Transform* t) {
        levels_.clear();
        for (; t; t = t->parent()) levels_.push_back(Level(t));
        std::reverse(levels_.begin(), levels_.end());
    }
    // The chain of a child of the object at `count`'s last level.
    void KeepTop(size_t count) { levels_.erase(levels_.begin() + std::ptrdiff_t(std::min(count, levels_.size())), levels_.end()); }
    void Add(const Transform* child) { levels_.push_back(Level(child)); }
    size_t size() const { return levels_.size(); }
    Vector3 Point(Vector3 p) const {
        for (size_t i = levels_.size(); i-- > 0;) {
            const Level& l = levels_[i];
            p = l.turns ? l.turn * Vector3::Scale(p, l.scale) + l.position : Vector3::Scale(p, l.scale) + l.position;
        }
        return p;
    }
    // Point() for `n` points at once, given by their coordinates, worked level by level with the same steps
    // (so each comes out the same), a level's steps over four points at a time: the arrays hold `n` rounded up
    // to four.
    void Points(float* __restrict x, float* __restrict y, float* __restrict z, size_t n) const {
        for (size_t l = levels_.size(); l-- > 0;) {
            const Level& v = levels_[l];
            const Lanes sx = Splat(v.scale.x), sy = Splat(v.scale.y), sz = Splat(v.scale.z);
            const Lanes px = Splat(v.position.x), py = Splat(v.position.y), pz = Splat(v.position.z);
            if (!v.turns) {
                for (size_t i = 0; i < n; i += 4) {
                    Store(x + i, Load(x + i) * sx + px), Store(y + i, Load(y + i) * sy + py);
                    Store(z + i, Load(z + i) * sz + pz);
                }
                continue;
            }
            const float* m = v.turn.m;
            const Lanes m0 = Splat(m[0]), m1 = Splat(m[1]), m2 = Splat(m[2]), m3 = Splat(m[3]), m4 = Splat(m[4]);
            const Lanes m5 = Splat(m[5]), m6 = Splat(m[6]), m7 = Splat(m[7]), m8 = Splat(m[8]);
            for (size_t i = 0; i < n; i += 4) {
                const Lanes a = Load(x + i) * sx, b = Load(y + i) * sy, c = Load(z + i) * sz;
                Store(x + i, m0 * a + m1 * b + m2 * c + px);
                Store(y + i, m3 * a + m4 * b + m5 * c + py);
                Store(z + i, m6 * a + m7 * b + m8 * c + pz);
            }
        }
    }

private:
    struct Level {
        explicit Level(const Transform* t) : scale(t->localScale()), position(t->localPosition()) {
            const Quaternion q = t->localRotation();
            turns = q.x != 0 || q.y != 0 || q.z != 0;
            if (turns) turn = Turn(q);
        }
        Turn turn;  // read only when it turns
        Vector3 scale, position;
        bool turns;
    };
    std::vector<Level> levels_;
};

// The camera's projection read once per frame: a world point projects as Camera::WorldToScreenPoint projects it.
class View {
public:
    explicit View(const Camera& cam)
        : camera_(&cam), toView_(Quaternion::Inverse(cam.transform()->rotation())), eye_(cam.transform()->position()),
          orthographic_(cam.orthographic) {
        halfH_ = orthographic_ ? cam.orthographicSize : std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
        halfW_ = halfH_ * cam.aspect();
        width_ = float(Screen::width());
        height_ = float(Screen::height());
    }
    Vector3 ToScreen(Vector3 world) const {
        Vector3 v = toView_ * (world - eye_);
        float halfH = halfH_, halfW = halfW_;
        if (!orthographic_) {
            float z = std::fabs(v.z) > 1e-6f ? v.z : (v.z < 0 ? -1e-6f : 1e-6f);
            halfH *= z;
            halfW *= z;
        }
        return {(0.5f + v.x / (2 * halfW)) * width_, (0.5f + v.y / (2 * halfH)) * height_, v.z};
    }
    // ToScreen() for `n` points at once, given by their coordinates, four at a time: each comes out the same.
    // The arrays hold `n` rounded up to four; `out` holds `n`.
    void ToScreen(const float* __restrict x, const float* __restrict y, const float* __restrict z, size_t n,
                  Vector2* __restrict out) const {
        const float* m = toView_.m;
        const Lanes m0 = Splat(m[0]), m1 = Splat(m[1]), m2 = Splat(m[2]), m3 = Splat(m[3]), m4 = Splat(m[4]);
        const Lanes m5 = Splat(m[5]), m6 = Splat(m[6]), m7 = Splat(m[7]), m8 = Splat(m[8]);
        const Lanes ex = Splat(eye_.x), ey = Splat(eye_.y), ez = Splat(eye_.z);
        const Lanes half = Splat(0.5f), two = Splat(2), w = Splat(width_), h = Splat(height_);
        const Lanes near = Splat(1e-6f), less = Splat(-1e-6f);
        for (size_t i = 0; i < n; i += 4) {
            const Lanes dx = Load(x + i) - ex, dy = Load(y + i) - ey, dz = Load(z + i) - ez;
            const Lanes vx = m0 * dx + m1 * dy + m2 * dz, vy = m3 * dx + m4 * dy + m5 * dz;
            Lanes halfH = Splat(halfH_), halfW = Splat(halfW_);
            if (!orthographic_) {
                // |vz| > 1e-6 as its two sides (a lane not a number takes neither, as the compare of its size).
                const Lanes vz = m6 * dx + m7 * dy + m8 * dz;
                const Lanes d = (vz > near) | (vz < less) ? vz : (vz < 0 ? less : near);
                halfH *= d;
                halfW *= d;
            }
            float sx[4], sy[4];
            Store(sx, (half + vx / (two * halfW)) * w);
            Store(sy, (half + vy / (two * halfH)) * h);
            for (size_t k = 0; k < 4 && i + k < n; ++k) out[i + k] = {sx[k], sy[k]};
        }
    }
    float PixelsPerUnit(float depth) const { return SceneDrawer::PixelsPerUnit(*camera_, depth); }

private:
    const Camera* camera_;
    Turn toView_;
    Vector3 eye_;
    bool orthographic_;
    float halfH_, halfW_, width_, height_;
};

// The commands of the list being built: each taken in turn, its fields at their defaults, the storage of its
// points, sprite name and lines kept from the frame before, so a frame like the last allocates little.
class Commands {
public:
    explicit Commands(DrawList& list) : list_(list) {}
    ~Commands() { list_.resize(used_); }
    DrawCommand& Next() {
        if (used_ == list_.size()) {
            ++used_;
            return list_.emplace_back();
        }
        // Each field back to its default, as DrawCommand declares it, in the order they lie; the lists and the
        // name keep their storage.
        static_assert(sizeof(DrawCommand) == 184, "a field added to DrawCommand is to be reset here too");
        DrawCommand& d = list_[used_++];
        d.kind = DrawKind::Polygon;
        d.points.clear();
        d.color = Color();
        d.outline = OutlineStyle::None;
        d.outlineWidth = 0;
        d.outlineColor = Color::black();
        d.width = 0;
        d.dashed = false;
        d.arrowAtEnd = false;
        d.sprite.clear();
        d.uv = Rect{0, 0, 1, 1};
        d.rect = Rect();
        d.lines.clear();
        d.alignment = TextAnchor::MiddleCenter;
        d.textOutline = 0;
        d.source = nullptr;
        return d;
    }

private:
    DrawList& list_;
    size_t used_ = 0;
};

// Work lists kept between frames (the drawer runs no other code meanwhile), for the whole run.
struct Scratch {
    struct Found {
        Renderer* r;
        Kind kind;
    };
    struct Item {
        Renderer* r;
        Kind kind;
        int order;  // its sorting order, read once for the sort
        float depth;
    };
    struct Node {
        const Transform* t;
        size_t depth;
    };
    // What the walk found on an object, for as long as the same object keeps its shape.
    struct Seen {
        uintptr_t go;  // its address, only compared: the object may be gone
        uint64_t id;
        uint32_t shape;
        uint32_t count;  // its components (never a count when there are more than 16)
        uint64_t kinds;  // their walk kinds by place, four bits each
    };
    static constexpr size_t kLookAhead = 32;
    std::vector<Seen> seen, seenBefore;  // this walk's records and the last one's, in walk order
    std::vector<const Transform*> walk;
    std::vector<Found> renderers;
    std::vector<Canvas*> canvases;
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<uint64_t> sorted;  // the items' sort keys, sorted: the low 16 bits of each are the item's index
    std::vector<Node> nodes;
    std::vector<float> alphas;         // the groups' alphas down the path of a canvas's walk
    std::vector<size_t> alphasBefore;  // by depth: how many of them the object's parents hold
    std::vector<const Canvas*> canvasOf;  // by depth: the canvas that holds the object there
    Chain chain;    // a world object's, while its points are placed
    Chain uiChain;  // down the path of a canvas's walk
    std::vector<float> xs, ys, zs;            // the points of the outlines being placed, a multiple of four
    std::vector<Vector2> screen;              // and where they fall on the screen
    std::unordered_map<std::string, const std::vector<Silhouettes::Part>*> silhouettes;
};
Scratch& Work() {
    static auto* s = new Scratch;
    return *s;
}

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// Places the outlines of a flat object of `size` on the screen: facing the camera around its projected centre,
// or lying on its object's ground plane with each point projected. What all its outlines share is read once.
class Placer {
public:
    Placer(const View& view, const Transform* t, Vector2 size, Facing facing, float angle, bool flipX = false)
        : view_(view), size_(size), flip_(flipX ? -1.0f : 1.0f), ground_(facing == Facing::Ground) {
        const float a = angle * Mathf::Deg2Rad;
        cs_ = std::cos(a), sn_ = std::sin(a);
        if (ground_) {
            Work().chain.Read(t);
            return;
        }
        scale_ = t->lossyScale();
        centre_ = view.ToScreen(t->position());
        ppu_ = view.PixelsPerUnit(centre_.z);
    }
    void Place(const std::vector<Vector2>& unit, std::vector<Vector2>& out) const {
        const Vector2* placed = Place(&unit, 1);
        out.assign(placed, placed + unit.size());
    }
    // Places `count` outlines, their points worked together, four at a time: the points on the screen one
    // outline after the other, kept until the next placing.
    const Vector2* Place(const std::vector<Vector2>* units, size_t count) const {
        Scratch& s = Work();
        size_t n = 0;
        for (size_t c = 0; c < count; ++c) n += units[c].size();
        const size_t lanes = RoundUp4(n);
        s.xs.resize(lanes), s.ys.resize(lanes), s.zs.resize(lanes), s.screen.resize(n);
        float *x = s.xs.data(), *y = s.ys.data(), *z = s.zs.data();
        size_t at = 0;
        for (size_t c = 0; c < count; ++c)
            for (const Vector2& p : units[c]) x[at] = p.x, y[at] = p.y, ++at;
        for (; at < lanes; ++at) x[at] = 0, y[at] = 0;
        const Lanes cs = Splat(cs_), sn = Splat(sn_), sx = Splat(size_.x), sy = Splat(size_.y), flip = Splat(flip_);
        if (ground_) {
            // Sized and turned on the object's ground plane (x, z), then up its chain and onto the screen.
            for (size_t i = 0; i < lanes; i += 4) {
                const Lanes px = Load(x + i) * sx * flip, py = Load(y + i) * sy;
                Store(x + i, px * cs - py * sn), Store(z + i, px * sn + py * cs), Store(y + i, Splat(0));
            }
            s.chain.Points(x, y, z, n);
            view_.ToScreen(x, y, z, n, s.screen.data());
        } else {
            const Lanes ax = Splat(std::fabs(scale_.x)), ay = Splat(std::fabs(scale_.y)), ppu = Splat(ppu_);
            const Lanes cx = Splat(centre_.x), cy = Splat(centre_.y);
            for (size_t i = 0; i < lanes; i += 4) {
                const Lanes px = Load(x + i) * sx * ax * flip, py = Load(y + i) * sy * ay;
                Store(x + i, cx + (px * cs - py * sn) * ppu), Store(y + i, cy + (px * sn + py * cs) * ppu);
            }
            for (size_t i = 0; i < n; ++i) s.screen[i] = {x[i], y[i]};
        }
        return s.screen.data();
    }

private:
    const View& view_;
    Vector2 size_;
    float flip_;
    bool ground_;
    float cs_ = 1, sn_ = 0;
    Vector3 scale_, centre_;
    float ppu_ = 0;
};

// A kind's outline, made once.
const std::vector<Vector2>& OutlineOf(ShapeKind kind) {
    static auto* made = new std::array<std::vector<Vector2>, size_t(ShapeKind::Silhouette) + 1>;
    static std::array<bool, size_t(ShapeKind::Silhouette) + 1> ready{};
    const size_t i = size_t(kind);
    if (i >= made->size()) {
        static const std::vector<Vector2> none;
        return none;
    }
    if (!ready[i]) (*made)[i] = ShapeRenderer::Outline(kind), ready[i] = true;
    return (*made)[i];
}

// A small circle on the screen keeps every second or fourth of its points: its sides still stay within a
// third of a pixel of the true circle, with fewer triangles to draw.
void Coarsen(std::vector<Vector2>& pts) {
    if (pts.size() % 4 != 0) return;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (auto& p : pts) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const float radius = std::max(x1 - x0, y1 - y0) / 2;
    const size_t step = radius < 4 ? 4 : radius < 12 ? 2 : 1;
    if (step == 1) return;
    size_t kept = 0;
    for (size_t i = 0; i < pts.size(); i += step) pts[kept++] = pts[i];
    pts.resize(kept);
}

// The parts of a silhouette by name, looked up once per name (none for a name not known).
const std::vector<Silhouettes::Part>* SilhouetteOf(const std::string& name) {
    auto& found = Work().silhouettes;
    auto it = found.find(name);
    if (it == found.end()) it = found.emplace(name, Silhouettes::Find(name)).first;
    return it->second;
}

const std::vector<Vector2> unitQuad{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

void DrawShape(const View& view, const ShapeRenderer& r, Commands& out) {
    if (r.shape == ShapeKind::Silhouette) {
        // The parts' edges first, twice as wide, then their fills over them: the outer half of each edge stays,
        // and where parts overlap no seam shows inside the silhouette.
        // A whole known silhouette is read where it is kept; a cut one, or one not known, as the shape makes it.
        const std::vector<Silhouettes::Part>* known = SilhouetteOf(r.silhouette);
        std::vector<std::vector<Vector2>> made;
        if (!known || (r.clipped && r.facing == Facing::Ground)) known = &(made = r.Parts());
        // Each part is placed once, all together; both passes draw the same points.
        const Vector2* placed = Placer(view, r.transform(), r.size, r.facing, r.angle).Place(known->data(), known->size());
        const Color fill = Tint(r.color, r.materialColor());
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0 && (r.outline == OutlineStyle::None || r.outlineWidth <= 0)) continue;
            const Vector2* part = placed;
            for (size_t i = 0; i < known->size(); ++i) {
                DrawCommand& d = out.Next();
                d.kind = DrawKind::Polygon;
                d.points.assign(part, part + (*known)[i].size());
                part += (*known)[i].size();
                d.color = pass == 0 ? Color::clear() : fill;
                d.outline = pass == 0 ? r.outline : OutlineStyle::None;
                d.outlineWidth = r.outlineWidth * 2;
                d.outlineColor = Tint(r.outlineColor, {1, 1, 1, fill.a});
                d.source = r.gameObject();
            }
        }
        return;
    }
    DrawCommand& d = out.Next();
    d.kind = DrawKind::Polygon;
    Placer(view, r.transform(), r.size, r.facing, r.angle).Place(OutlineOf(r.shape), d.points);
    if (r.shape == ShapeKind::Circle || r.shape == ShapeKind::Ring) Coarsen(d.points);
    d.color = Tint(r.color, r.materialColor());
    d.outline = r.outline;
    d.outlineWidth = r.outlineWidth;
    d.outlineColor = Tint(r.outlineColor, {1, 1, 1, d.color.a});
    if (r.shape == ShapeKind::Ring) {
        // A ring is its edge alone: a thick band in its colour around an empty middle.
        d.outline = r.outline == OutlineStyle::Dashed ? OutlineStyle::Dashed : OutlineStyle::Solid;
        d.outlineColor = d.color;
        d.color = Color::clear();
        float span = 0;
        for (auto& p : d.points) span = std::max(span, std::fabs(p.x - d.points[0].x));
        d.outlineWidth = std::max(r.outlineWidth, span * 0.15f);
    }
    d.source = r.gameObject();
}

void DrawSprite(const View& view, const SpriteRenderer& r, Commands& out) {
    DrawCommand& d = out.Next();
    d.kind = DrawKind::Sprite;
    Placer(view, r.transform(), r.size, r.facing, 0, r.flipX).Place(unitQuad, d.points);
    if (!r.sprite.empty()) d.sprite = r.sprite;
    else if (!r.materials.empty()) d.sprite = r.materials.front().mainTexture;
    d.color = Tint(r.color, r.materialColor());
    d.source = r.gameObject();
}

void DrawPolyline(const View& view, const PolylineRenderer& r, Commands& out) {
    if (r.points.size() < 2) return;
    DrawCommand& d = out.Next();
    d.kind = DrawKind::Band;
    Chain& chain = Work().chain;
    chain.Read(r.transform());
    for (auto& p : r.points) d.points.push_back(Flat(view.ToScreen(chain.Point(p))));
    Vector3 mid = view.ToScreen(r.bounds().center);
    d.width = r.width * view.PixelsPerUnit(mid.z);
    d.color = Tint(r.color, r.materialColor());
    d.dashed = r.dashed;
    d.outline = r.outline;
    d.outlineColor = r.outlineColor;
    d.outlineWidth = std::max(1.0f, d.width * 0.12f);
    d.arrowAtEnd = r.arrowAtEnd;
    d.source = r.gameObject();
}

// The box's command, bound only until the next command is taken.
DrawCommand& Box(Commands& out, Rect r, Color c, const GameObject* source) {
    DrawCommand& d = out.Next();
    d.kind = DrawKind::Polygon;
    d.points = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    d.color = c;
    d.source = source;
    return d;
}

void DrawBar(const View& view, const BarRenderer& r, Commands& out) {
    if (r.hideWhenFull && r.fill() >= 1) return;
    Vector2 c = Flat(view.ToScreen(r.transform()->position() + r.offset));
    Rect back{c.x - r.size.x / 2, c.y - r.size.y / 2, r.size.x, r.size.y};
    DrawCommand& b = Box(out, back, Tint(r.backColor, r.materialColor()), r.gameObject());
    b.outline = OutlineStyle::Solid;
    b.outlineWidth = 1;
    if (r.fill() > 0)
        Box(out, {back.x, back.y, back.width * r.fill(), back.height}, Tint(r.fillColor, r.materialColor()),
            r.gameObject());
    for (int i = 1; i < r.segments; ++i) {
        float x = back.x + back.width * float(i) / float(r.segments);
        Box(out, {x - 0.5f, back.y, 1, back.height}, r.backColor, r.gameObject());
    }
}

Color StateTint(const Button* b) {
    if (!b || !b->isActiveAndEnabled()) return Color::white();
    switch (b->state()) {
        case ButtonState::Normal: return Color::white();
        case ButtonState::Highlighted: return {1.15f, 1.15f, 1.15f, 1};
        case ButtonState::Pressed: return {0.7f, 0.7f, 0.7f, 1};
        case ButtonState::Disabled: return {0.6f, 0.6f, 0.6f, 0.6f};
    }
    return Color::white();
}

Color Clamp(Color c) {
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
}

void DrawImage(const Image& img, const Vector3 corners[4], float alpha, Commands& out) {
    const Button* button = img.GetComponent<Button>();
    Color c = Clamp(Tint(img.color, StateTint(button)));
    c.a *= alpha;
    if (c.a <= 0) return;
    // Corners in engine order: bottom left, top left, top right, bottom right.
    Vector2 bl = Flat(corners[0]), tl = Flat(corners[1]), tr = Flat(corners[2]), br = Flat(corners[3]);
    Rect uv{0, 0, 1, 1};
    const float f = img.type == ImageType::Filled ? img.fillAmount() : 1.0f;
    if (f <= 0) return;
    DrawCommand& d = out.Next();
    d.source = img.gameObject();
    d.color = c;
    if (f < 1 && img.fillMethod == FillMethod::Radial360) {
        // A pie from the top, clockwise, over the rectangle's inscribed ellipse.
        Vector2 centre = (bl + tr) * 0.5f, ax = (br - bl) * 0.5f, ay = (tl - bl) * 0.5f;
        d.kind = DrawKind::Polygon;
        d.points.push_back(centre);
        int steps = std::max(2, int(48 * f));
        for (int i = 0; i <= steps; ++i) {
            float a = (90 - 360 * f * float(i) / float(steps)) * Mathf::Deg2Rad;
            d.points.push_back(centre + ax * std::cos(a) + ay * std::sin(a));
        }
        return;
    }
    if (f < 1) {
        const bool fromEnd = img.fillOrigin == 1;
        if (img.fillMethod == FillMethod::Horizontal) {
            if (fromEnd) bl = br + (bl - br) * f, tl = tr + (tl - tr) * f, uv = {1 - f, 0, f, 1};
            else br = bl + (br - bl) * f, tr = tl + (tr - tl) * f, uv = {0, 0, f, 1};
        } else {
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
}

// How much the text's own transform and those over it up to its canvas scale it: a text in a popup that grows
// open, or in a counter that pulses, grows with its box. Letters keep their proportions, so a box squeezed one
// way takes the smaller of its two scales. The canvas's own scale is the screen's and leaves font sizes as they are.
float ScaleUnderCanvas(const Transform* t, const Transform* canvas) {
    float kx = 1, ky = 1;
    for (; t && t != canvas; t = t->parent()) {
        kx *= std::fabs(t->localScale().x);
        ky *= std::fabs(t->localScale().y);
    }
    return std::min(kx, ky);
}

void DrawText(const Text& txt, const Vector3 corners[4], float alpha, float scale, Commands& out) {
    if (txt.text.empty()) return;
    Color c = txt.color;
    c.a *= alpha;
    if (c.a <= 0) return;
    DrawCommand& d = out.Next();
    d.kind = DrawKind::Text;
    float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    d.rect = {x0, y0, x1 - x0, y1 - y0};
    d.lines = RichText::Parse(txt.text, {txt.color, txt.bold, false, txt.fontSize}, txt.richText);
    for (auto& line : d.lines)
        for (auto& run : line) {
            run.color.a *= alpha;
            if (scale != 1) run.size = std::max(1, int(std::lround(float(run.size) * scale)));
        }
    d.alignment = txt.alignment;
    d.textOutline = txt.outlineWidth;
    d.color = c;
    d.source = txt.gameObject();
}

// Pushes the alphas of an object's enabled groups so that the path, read from its end, multiplies them in the
// order CanvasGroup::AlphaOf does: the object's own in component order, then its parent's, and so on up.
void PushGroups(const GameObject* go, std::vector<float>& alphas) {
    // Most objects have none, which the object's own lookup tells without reading each component's type.
    if (!go->GetComponent<CanvasGroup>()) return;
    const auto& comps = go->components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if (KindOf(**it) == Kind::Group && (*it)->enabled()) alphas.push_back(static_cast<CanvasGroup&>(**it).alpha);
}

// The canvas's elements depth first, each under the canvas that holds it and faded by the groups over it, read
// in one walk down from the canvas (a nested canvas's elements are left to it).
void DrawCanvas(Canvas* canvas, Commands& out) {
    Scratch& s = Work();
    GameObject* top = canvas->gameObject();
    // The groups over the canvas's object, the topmost first.
    s.alphas.clear();
    s.walk.clear();
    for (const Transform* t = top->transform()->parent(); t; t = t->parent()) s.walk.push_back(t);
    for (size_t i = s.walk.size(); i-- > 0;) PushGroups(s.walk[i]->gameObject(), s.alphas);
    const Canvas* above = s.walk.empty() ? nullptr : Canvas::Of(s.walk.front()->gameObject());
    s.alphasBefore.assign(1, s.alphas.size());
    s.uiChain.Read(top->transform()->parent());
    const size_t levelsAbove = s.uiChain.size();
    s.canvasOf.clear();
    s.nodes.clear();
    s.nodes.push_back({top->transform(), 0});
    while (!s.nodes.empty()) {
        auto [t, depth] = s.nodes.back();
        s.nodes.pop_back();
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) continue;
        const Canvas* own = go->GetComponent<Canvas>();
        const Canvas* holder = own && own->enabled() ? own : depth > 0 ? s.canvasOf[depth - 1] : above;
        if (holder != canvas) continue;  // nor will any below it be
        s.alphas.resize(s.alphasBefore[depth]);
        PushGroups(go, s.alphas);
        s.canvasOf.resize(depth + 1);
        s.canvasOf[depth] = holder;
        s.alphasBefore.resize(depth + 2);
        s.alphasBefore[depth + 1] = s.alphas.size();
        s.uiChain.KeepTop(levelsAbove + depth);
        s.uiChain.Add(t);
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) s.nodes.push_back({*it, depth + 1});

        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        const Image* img = go->GetComponent<Image>();
        const Text* txt = go->GetComponent<Text>();
        if (img && !img->enabled()) img = nullptr;
        if (txt && !txt->enabled()) txt = nullptr;
        if (!img && !txt) continue;  // nothing to place
        float alpha = 1;
        for (size_t i = s.alphas.size(); i-- > 0;) alpha *= s.alphas[i];
        if (alpha <= 0) continue;
        // The corners as RectTransform::GetWorldCorners gives them: bottom left, top left, top right, bottom right,
        // the four taken through the chain together.
        const Rect r = rt->rect();
        float xs[4] = {r.xMin(), r.xMin(), r.xMax(), r.xMax()}, ys[4] = {r.yMin(), r.yMax(), r.yMax(), r.yMin()};
        float zs[4] = {0, 0, 0, 0};
        s.uiChain.Points(xs, ys, zs, 4);
        const Vector3 corners[4] = {{xs[0], ys[0], zs[0]}, {xs[1], ys[1], zs[1]}, {xs[2], ys[2], zs[2]}, {xs[3], ys[3], zs[3]}};
        if (img) DrawImage(*img, corners, alpha, out);
        if (txt) DrawText(*txt, corners, alpha, ScaleUnderCanvas(t, top->transform()), out);
    }
}

// Lists a component of a walk kind other than Other.
inline void Gathered(Scratch& s, Component* c, Kind k) {
    switch (k) {
        case Kind::Canvas: s.canvases.push_back(static_cast<Canvas*>(c)); break;
        case Kind::Camera: s.cameras.push_back(static_cast<Camera*>(c)); break;
        default: s.renderers.push_back({static_cast<Renderer*>(c), k}); break;
    }
}

// The kind the walk lists a component under, in four bits: Other for what it passes over.
inline uint64_t WalkKind(Kind k) {
    switch (k) {
        case Kind::Shape:
        case Kind::Sprite:
        case Kind::Polyline:
        case Kind::Bar:
        case Kind::Renderer:
        case Kind::Canvas:
        case Kind::Camera: return uint64_t(k);
        default: return uint64_t(Kind::Other);
    }
}
static_assert(size_t(Kind::Group) < 16 && size_t(Kind::Other) == 0);

// The walk kinds of an object's components by place, four bits each (the transform's Other), read from the
// components themselves.
uint64_t ReadKinds(const GameObject* go) {
    uint64_t kinds = 0;
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() != go->transform()) kinds |= WalkKind(KindOf(*comps[i])) << (4 * i);
    return kinds;
}

// The renderers, canvases and cameras of the loaded scenes' active objects, in scene and hierarchy order. What
// each object holds is taken from the last walk's record of it when that object (the same one: its instance
// number) has kept its shape since, which it changes with every component added or removed: the record lists
// the same components, so their kinds are not read again from each of them. The last walk's records are read
// in walk order, where the objects mostly come again.
void Gather(Scratch& s) {
    s.renderers.clear();
    s.canvases.clear();
    s.cameras.clear();
    std::swap(s.seen, s.seenBefore);
    s.seen.clear();
    const Scratch::Seen* before = s.seenBefore.data();
    const size_t known = s.seenBefore.size();
    size_t next = 0;  // where the last walk's records are read
    for (Scene* scene : SceneManager::LiveScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (!root->activeSelf()) continue;
            s.walk.clear();
            s.walk.push_back(root->transform());
            while (!s.walk.empty()) {
                const Transform* t = s.walk.back();
                s.walk.pop_back();
                GameObject* go = t->gameObject();
                if (!go->activeSelf()) continue;
                const auto& comps = go->components();
                const uint64_t id = go->GetInstanceID();
                const uint32_t shape = go->shape(), count = uint32_t(comps.size());
                // The record a little ahead of the last one matched: objects gone since are skipped over.
                const Scratch::Seen* found = nullptr;
                for (size_t j = next, end = std::min(known, next + Scratch::kLookAhead); j < end; ++j)
                    if (before[j].go == reinterpret_cast<uintptr_t>(go)) {
                        next = j + 1;
                        if (before[j].id == id && before[j].shape == shape && before[j].count == count) found = &before[j];
                        break;
                    }
                uint64_t kinds;
                if (found) kinds = found->kinds;
                else if (count <= 16) kinds = ReadKinds(go);
                else kinds = ~uint64_t(0);  // more than a record holds: read below, and never recorded
                s.seen.push_back({reinterpret_cast<uintptr_t>(go), id, shape, count <= 16 ? count : ~uint32_t(0), kinds});
                if (count > 16) {
                    for (auto& c : comps) {
                        if (c.get() == t) continue;  // the transform draws nothing
                        kinds = WalkKind(KindOf(*c));
                        if (kinds == uint64_t(Kind::Other)) continue;
                        Gathered(s, c.get(), Kind(kinds));
                    }
                } else {
                    for (uint64_t left = kinds; left;) {
                        const unsigned at = unsigned(__builtin_ctzll(left)) / 4;
                        Gathered(s, comps[at].get(), Kind((left >> (4 * at)) & 15));
                        left &= ~(uint64_t(15) << (4 * at));
                    }
                }
                const auto& kids = t->children();
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                    __builtin_prefetch(*it);
                    s.walk.push_back(*it);
                }
            }
        }
    }
}

// The world point a renderer's depth is read at: its bounds' centre, without the extents for the kinds that
// give it alone.
Vector3 CentreOf(const Renderer& r, Kind kind) {
    switch (kind) {
        case Kind::Shape: return static_cast<const ShapeRenderer&>(r).centre();
        case Kind::Sprite: return static_cast<const SpriteRenderer&>(r).centre();
        case Kind::Bar: return static_cast<const BarRenderer&>(r).centre();
        default: return r.bounds().center;
    }
}

// Orders the items by sorting order, farther first within one, and in their gathered order where both agree,
// as a stable sort by that rule would: each item's order, depth and index go into one 64-bit key and the keys
// are sorted as plain integers. A depth is keyed by its bits flipped to sort as integers, farther lower, with
// -0 taken as 0 as the rule takes them. When the orders span more than 16 bits, there are more than 65536
// items or a depth is not a number (which the rule finds equal to every other), the items themselves are
// sorted stably by the rule instead, and the keys are left empty.
void SortItems(Scratch& s) {
    s.sorted.clear();
    const size_t n = s.items.size();
    if (n == 0) return;
    int lo = s.items[0].order, hi = lo;
    bool numbers = true;
    for (const Scratch::Item& it : s.items) {
        lo = std::min(lo, it.order), hi = std::max(hi, it.order);
        numbers &= it.depth == it.depth;
    }
    if (numbers && n <= 0x10000 && int64_t(hi) - int64_t(lo) < 0x10000) {
        s.sorted.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const Scratch::Item& it = s.items[i];
            const uint32_t bits = std::bit_cast<uint32_t>(it.depth + 0.0f);
            const uint32_t rising = bits & 0x80000000u ? ~bits : bits | 0x80000000u;  // grows with the depth
            s.sorted[i] = uint64_t(uint32_t(it.order - lo)) << 48 | uint64_t(~rising) << 16 | i;
        }
        std::sort(s.sorted.begin(), s.sorted.end());
        return;
    }
    std::stable_sort(s.items.begin(), s.items.end(), [](const Scratch::Item& a, const Scratch::Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
}

}  // namespace

Camera* SceneDrawer::WorldCamera() {
    if (Camera* main = Camera::main()) return main;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

float SceneDrawer::PixelsPerUnit(const Camera& camera, float depth) {
    float halfH = camera.orthographic ? camera.orthographicSize
                                      : std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad) * std::max(depth, 1e-3f);
    return halfH > 0 ? float(Screen::height()) / (2 * halfH) : 0;
}

void SceneDrawer::Build(DrawList& list) {
    Scratch& s = Work();
    Commands out(list);
    Gather(s);
    // The world camera as WorldCamera picks it, from the cameras just found.
    Camera* cam = nullptr;
    for (Camera* c : s.cameras)
        if (c->enabled() && c->gameObject()->tag() == "MainCamera") { cam = c; break; }
    for (size_t i = 0; !cam && i < s.cameras.size(); ++i)
        if (s.cameras[i]->enabled()) cam = s.cameras[i];
    if (cam) {
        const View view(*cam);
        s.items.clear();
        for (auto [r, kind] : s.renderers) {
            if (!r->enabled()) continue;
            float depth = view.ToScreen(CentreOf(*r, kind)).z;
            if (!cam->orthographic && depth <= cam->nearClipPlane) continue;
            s.items.push_back({r, kind, r->sortingOrder, depth});
        }
        SortItems(s);
        for (size_t i = 0; i < s.items.size(); ++i) {
            const Scratch::Item& it = s.items[s.sorted.empty() ? i : size_t(s.sorted[i] & 0xffff)];
            switch (it.kind) {
                case Kind::Shape: DrawShape(view, *static_cast<ShapeRenderer*>(it.r), out); break;
                case Kind::Sprite: DrawSprite(view, *static_cast<SpriteRenderer*>(it.r), out); break;
                case Kind::Polyline: DrawPolyline(view, *static_cast<PolylineRenderer*>(it.r), out); break;
                case Kind::Bar: DrawBar(view, *static_cast<BarRenderer*>(it.r), out); break;
                default: break;
            }
        }
    }
    auto& canvases = s.canvases;
    std::erase_if(canvases, [](Canvas* c) { return !c->enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) DrawCanvas(c, out);
}

}  // namespace engine
