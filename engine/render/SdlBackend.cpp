#include "engine/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SvgPictures.h"

namespace engine {

struct SdlBackend::Impl {
    std::vector<SdlBackend::CutText> cut;  // the last frame's texts that left their boxes
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the image in memory, without a window
    SDL_Texture* target = nullptr;   // the logical screen, with a window
    bool videoStarted = false;
    bool ttfStarted = false;
    int w = 1366, h = 768;
    std::map<int, TTF_Font*> fonts;
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    std::unordered_map<std::string, TextTexture> texts;
    std::unordered_map<std::string, SDL_Texture*> sprites;                                 // badges
    std::unordered_map<std::string, SDL_Texture*> sized;                                   // pictures by size
    size_t sizedPixels = 0;
    std::unordered_map<std::string, std::optional<SvgPictures::Picture>> pictures;         // by sprite name
    std::map<SDL_FingerID, int> fingers;

    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;

    ~Impl() {
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : sprites) SDL_DestroyTexture(t);
        for (auto& [k, t] : sized) SDL_DestroyTexture(t);
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (ttfStarted) TTF_Quit();
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last one out lets SDL free what it keeps for the whole run (hints, its system bus link).
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        }
    }

    SDL_FPoint P(Vector2 v) const { return {v.x, float(h) - v.y}; }
    static SDL_Color C(Color c) {
        auto b = [](float f) { return Uint8(std::lround(255 * std::clamp(f, 0.0f, 1.0f))); };
        return {b(c.r), b(c.g), b(c.b), b(c.a)};
    }

    // Geometry is gathered into one batch of triangles and sent when the texture changes or a text comes.
    SDL_Texture* batchTexture = nullptr;
    void Flush() {
        if (!indices.empty())
            SDL_RenderGeometry(renderer, batchTexture, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
        verts.clear();
        indices.clear();
    }
    void UseTexture(SDL_Texture* t) {
        if (t != batchTexture) Flush();
        batchTexture = t;
    }
    int Vertex(Vector2 p, Color c, Vector2 uv = {}) {
        verts.push_back({P(p), C(c), {uv.x, uv.y}});
        return int(verts.size()) - 1;
    }
    void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

    void Fan(const std::vector<Vector2>& pts, Color c) {
        if (pts.size() < 3 || c.a <= 0) return;
        UseTexture(nullptr);
        Vector2 centre;
        for (auto& p : pts) centre = centre + p;
        centre = centre * (1.0f / float(pts.size()));
        int mid = Vertex(centre, c);
        int first = int(verts.size());
        for (auto& p : pts) Vertex(p, c);
        // The centre comes last: SDL takes two triangles that start alike for a rectangle and may fill a box.
        for (size_t i = 0; i < pts.size(); ++i) Triangle(first + int(i), first + int((i + 1) % pts.size()), mid);
    }
    void Segment(Vector2 a, Vector2 b, float width, Color c) {
        Vector2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len <= 1e-4f || c.a <= 0) return;
        UseTexture(nullptr);
        Vector2 n{-d.y / len * width / 2, d.x / len * width / 2};
        int i0 = Vertex(a + n, c), i1 = Vertex(b + n, c), i2 = Vertex(b - n, c), i3 = Vertex(a - n, c);
        Triangle(i0, i1, i2);
        Triangle(i0, i2, i3);
    }
    // Along a path: on for `on` pixels, off for `off`, carrying the phase across corners.
    void Dashes(const std::vector<Vector2>& pts, bool closed, float width, float on, float off, Color c) {
        bool drawing = true;
        float left = on;  // what is left of the current dash or gap
        size_t n = closed ? pts.size() : pts.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()], d = b - a;
            float len = std::sqrt(d.x * d.x + d.y * d.y), at = 0;
            while (len - at > 1e-3f) {
                float step = std::min(left, len - at);
                if (drawing) Segment(a + d * (at / len), a + d * ((at + step) / len), width, c);
                at += step;
                left -= step;
                if (left <= 1e-3f) {
                    drawing = !drawing;
                    left = drawing ? on : off;
                }
            }
        }
    }
    // The two sides of a path `width` wide, mitred at the corners (long spikes are cut short).
    static void Sides(const std::vector<Vector2>& pts, bool closed, float width, std::vector<Vector2>& left,
                      std::vector<Vector2>& right) {
        const size_t n = pts.size();
        auto normal = [&](size_t a, size_t b) {
            Vector2 d = pts[b] - pts[a];
            float len = std::sqrt(d.x * d.x + d.y * d.y);
            return len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{};
        };
        left.clear();
        right.clear();
        for (size_t i = 0; i < n; ++i) {
            const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
            Vector2 np = hasPrev ? normal((i + n - 1) % n, i) : Vector2{};
            Vector2 nn = hasNext ? normal(i, (i + 1) % n) : Vector2{};
            Vector2 m = !hasPrev ? nn : !hasNext ? np : np + nn;
            float ml = std::sqrt(m.x * m.x + m.y * m.y);
            if (ml <= 1e-6f) m = hasNext ? nn : np, ml = 1;
            m = m * (1 / ml);
            Vector2 ref = hasNext ? nn : np;
            float cosHalf = m.x * ref.x + m.y * ref.y;
            float reach = width / 2 / std::max(cosHalf, 0.4f);
            left.push_back(pts[i] + m * reach);
            right.push_back(pts[i] - m * reach);
        }
    }
    // A solid strip along a path, joined at its corners.
    void Path(const std::vector<Vector2>& pts, bool closed, float width, Color c) {
        if (pts.size() < 2 || c.a <= 0 || width <= 0) return;
        std::vector<Vector2> left, right;
        Sides(pts, closed, width, left, right);
        UseTexture(nullptr);
        const size_t n = pts.size(), segs = closed ? n : n - 1;
        int base = int(verts.size());
        for (size_t i = 0; i < n; ++i) Vertex(left[i], c), Vertex(right[i], c);
        for (size_t i = 0; i < segs; ++i) {
            int a = base + int(2 * i), b = base + int(2 * ((i + 1) % n));
            Triangle(a, b, a + 1);
            Triangle(b, b + 1, a + 1);
        }
    }

    void Polygon(const DrawCommand& d) {
        Fan(d.points, d.color);
        if (d.outline == OutlineStyle::None || d.outlineWidth <= 0) return;
        float w = d.outlineWidth;
        switch (d.outline) {
            case OutlineStyle::Solid: Path(d.points, true, w, d.outlineColor); break;
            case OutlineStyle::Dashed: Dashes(d.points, true, w, std::max(6.0f, w * 3), std::max(4.0f, w * 2), d.outlineColor); break;
            case OutlineStyle::Double: {
                Path(d.points, true, std::max(1.0f, w * 0.6f), d.outlineColor);
                Vector2 centre;
                for (auto& p : d.points) centre = centre + p;
                centre = centre * (1.0f / float(d.points.size()));
                std::vector<Vector2> inner;
                for (auto p : d.points) {
                    Vector2 to = centre - p;
                    float len = std::sqrt(to.x * to.x + to.y * to.y);
                    inner.push_back(len > 0 ? p + to * (std::min(len * 0.5f, w * 2 + 1.5f) / len) : p);
                }
                Path(inner, true, std::max(1.0f, w * 0.6f), d.outlineColor);
                break;
            }
            case OutlineStyle::None: break;
        }
    }

    void Band(const DrawCommand& d) {
        if (d.points.size() < 2) return;
        if (d.dashed) Dashes(d.points, false, d.width, std::max(6.0f, d.width * 0.9f), std::max(4.0f, d.width * 0.6f), d.color);
        else Path(d.points, false, d.width, d.color);
        if (d.outline != OutlineStyle::None) {
            std::vector<Vector2> left, right;
            Sides(d.points, false, d.width, left, right);
            Path(left, false, d.outlineWidth, d.outlineColor);
            Path(right, false, d.outlineWidth, d.outlineColor);
            if (d.outline == OutlineStyle::Double) Path(d.points, false, d.outlineWidth, d.outlineColor);
        }
        if (d.arrowAtEnd) {
            Vector2 a = d.points[d.points.size() - 2], b = d.points.back(), dir = b - a;
            float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
            if (len > 0) {
                Vector2 u = dir * (1 / len), n{-u.y, u.x};
                float s = std::max(8.0f, d.width);
                Color c = d.outline != OutlineStyle::None ? d.outlineColor : Color{d.color.r * 0.5f, d.color.g * 0.5f, d.color.b * 0.5f, d.color.a};
                Fan({b + n * s, b + u * s * 1.2f, b - n * s}, c);
            }
        }
    }

    SDL_Texture* Upload(const Texture2D& art) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, art.width, art.height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, art.rgba.data(), art.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return t;
    }
    // The badge of a name the game has no picture for (logged once a name).
    SDL_Texture* SpriteTexture(const std::string& name) {
        auto it = sprites.find(name);
        if (it != sprites.end()) return it->second;
        Log::Warning("No picture for the sprite '" + name + "' (art/" + name + ".svg): drawn as a badge");
        return sprites[name] = Upload(SpriteArt::ForName(name));
    }
    // A picture's texture at the size it is drawn (in steps, so that a growing popup reuses a few).
    SDL_Texture* PictureTexture(const SvgPictures::Picture& pic, const std::string& name, int w, int h) {
        auto step = [](float v) {
            int n = std::clamp(int(std::ceil(v)), 1, 2048);
            int q = std::max(2, n / 12);
            return (n + q - 1) / q * q;
        };
        w = step(float(w)), h = step(float(h));
        std::string key = name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
        auto it = sized.find(key);
        if (it != sized.end()) return it->second;
        // Kept within a budget of textures and of pixels; past it, the pictures are drawn afresh as they come.
        if (sized.size() > 1024 || sizedPixels + size_t(w) * size_t(h) > (size_t(48) << 20)) {
            Flush();
            for (auto& [k, t] : sized) SDL_DestroyTexture(t);
            sized.clear();
            sizedPixels = 0;
        }
        sizedPixels += size_t(w) * size_t(h);
        auto art = SvgPictures::Rasterize(pic.svg, w, h);
        return sized[key] = art ? Upload(*art) : nullptr;
    }
    const SvgPictures::Picture* PictureOf(const std::string& name) {
        auto it = pictures.find(name);
        if (it == pictures.end()) it = pictures.emplace(name, SvgPictures::Find(name)).first;
        return it->second ? &*it->second : nullptr;
    }

    // A textured quad, cut into tiles of at most 256 pixels a side: SDL's software renderer fills a textured
    // triangle much larger than that with a wrong half.
    void Quad(SDL_Texture* t, const Vector2 (&p)[4], Color c, Rect uv) {
        UseTexture(t);
        const Vector2 ax = p[1] - p[0], ay = p[3] - p[0];
        const int nx = std::clamp(int(std::ceil(std::sqrt(ax.x * ax.x + ax.y * ax.y) / 256)), 1, 16);
        const int ny = std::clamp(int(std::ceil(std::sqrt(ay.x * ay.x + ay.y * ay.y) / 256)), 1, 16);
        const int base = int(verts.size());
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                const float fx = float(i) / float(nx), fy = float(j) / float(ny);
                // Bilinear over the four corners, so a quad that is not a parallelogram stays whole.
                const Vector2 at = p[0] * ((1 - fx) * (1 - fy)) + p[1] * (fx * (1 - fy)) + p[2] * (fx * fy) + p[3] * ((1 - fx) * fy);
                Vertex(at, c, {uv.xMin() + uv.width * fx, 1 - (uv.yMin() + uv.height * fy)});
            }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int a = base + j * (nx + 1) + i, b = a + 1, d = a + nx + 1, e = d + 1;
                Triangle(a, b, e);
                Triangle(a, e, d);
            }
    }
    // A frame stretched over the quad: corners at their own size, edges and middle stretched.
    void Frame(SDL_Texture* t, const DrawCommand& d, float share, float cw, float ch) {
        const Vector2 o = d.points[0], ax = d.points[1] - d.points[0], ay = d.points[3] - d.points[0];
        const float w = std::sqrt(ax.x * ax.x + ax.y * ax.y), h = std::sqrt(ay.x * ay.x + ay.y * ay.y);
        const float px[4] = {0, cw / w, 1 - cw / w, 1}, py[4] = {0, ch / h, 1 - ch / h, 1};
        const float tu[4] = {0, share, 1 - share, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                auto at = [&](int a, int b) { return o + ax * px[a] + ay * py[b]; };
                const Vector2 q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                Quad(t, q, d.color, Rect{tu[i], tu[j], tu[i + 1] - tu[i], tu[j + 1] - tu[j]});
            }
    }

    void Sprite(const DrawCommand& d) {
        if (d.points.size() != 4 || d.color.a <= 0) return;
        const Vector2 ax = d.points[1] - d.points[0], ay = d.points[3] - d.points[0];
        const float w = std::sqrt(ax.x * ax.x + ax.y * ax.y), h = std::sqrt(ay.x * ay.x + ay.y * ay.y);
        SDL_Texture* t = nullptr;
        if (const SvgPictures::Picture* pic = PictureOf(d.sprite)) {
            const bool whole = d.uv.x == 0 && d.uv.y == 0 && d.uv.width == 1 && d.uv.height == 1;
            if (pic->slice > 0 && whole) {
                const float corner = std::min({pic->corner, w / 2, h / 2});
                if (corner >= 1) {
                    const float side = corner / pic->slice;
                    if (SDL_Texture* ft = PictureTexture(*pic, d.sprite, int(side), int(side))) {
                        // The corners drawn at the side's own step, so they stay square.
                        return Frame(ft, d, pic->slice, corner, corner);
                    }
                }
            }
            t = PictureTexture(*pic, d.sprite, int(w), int(h));
        } else {
            t = SpriteTexture(d.sprite);
        }
        if (!t) {
            Fan(d.points, d.color);
            return;
        }
        const Vector2 q[4] = {d.points[0], d.points[1], d.points[2], d.points[3]};
        Quad(t, q, d.color, d.uv);
    }

    TTF_Font* Font(int size, bool bold, bool italic) {
        size = std::clamp(size, 4, 256);
        int key = size * 4 + (bold ? 1 : 0) + (italic ? 2 : 0);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(bold ? TARVEL_FONT_BOLD_PATH : TARVEL_FONT_PATH, size);
        if (!f) Log::Error(std::string("The interface font cannot be opened: ") + TTF_GetError());
        else if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
        fonts[key] = f;
        return f;
    }

    const TextTexture* RunTexture(const TextRun& run) {
        std::string key = run.text + '\x1f' + std::to_string(run.size) + (run.bold ? "b" : "") + (run.italic ? "i" : "");
        auto it = texts.find(key);
        if (it != texts.end()) return &it->second;
        if (texts.size() > 2048) {
            for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
            texts.clear();
        }
        TextTexture out;
        if (TTF_Font* f = Font(run.size, run.bold, run.italic)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), {255, 255, 255, 255})) {
                out.texture = SDL_CreateTextureFromSurface(renderer, s);
                out.w = s->w;
                out.h = s->h;
                SDL_FreeSurface(s);
                if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            }
        }
        return &(texts[key] = out);
    }

    int Width(const TextRun& style, const std::string& text) {
        int w = 0, h = 0;
        TTF_Font* f = Font(style.size, style.bold, style.italic);
        if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
        return w;
    }
    // Lines wider than the box break at the spaces between words; a word wider than the box stands alone.
    std::vector<TextLine> Wrap(const std::vector<TextLine>& lines, float boxWidth) {
        if (boxWidth <= 0) return lines;
        std::vector<TextLine> out;
        for (const TextLine& line : lines) {
            out.emplace_back();
            float used = 0;
            for (const TextRun& run : line) {
                size_t at = 0;
                while (at < run.text.size()) {
                    size_t end = run.text.find(' ', at);
                    end = end == std::string::npos ? run.text.size() : end + 1;
                    std::string word = run.text.substr(at, end - at);
                    at = end;
                    std::string bare = word;
                    while (!bare.empty() && bare.back() == ' ') bare.pop_back();
                    float w = float(Width(run, word)), wBare = float(Width(run, bare));
                    if (used > 0 && used + wBare > boxWidth) {
                        out.emplace_back();
                        used = 0;
                    }
                    TextLine& cur = out.back();
                    if (!cur.empty() && cur.back().color == run.color && cur.back().bold == run.bold &&
                        cur.back().italic == run.italic && cur.back().size == run.size)
                        cur.back().text += word;
                    else
                        cur.push_back({word, run.color, run.bold, run.italic, run.size});
                    used += w;
                }
            }
        }
        return out;
    }

    void Text(const DrawCommand& d) {
        Flush();
        struct Line {
            std::vector<std::pair<const TextRun*, const TextTexture*>> runs;
            int w = 0, h = 0;
        };
        const std::vector<TextLine> wrapped = Wrap(d.lines, d.rect.width);
        std::vector<Line> lines;
        int totalH = 0;
        for (auto& tl : wrapped) {
            Line line;
            for (auto& run : tl) {
                const TextTexture* t = RunTexture(run);
                line.runs.emplace_back(&run, t);
                line.w += t->w;
                line.h = std::max(line.h, t->h);
            }
            if (tl.empty()) {
                TTF_Font* f = Font(d.lines.empty() || d.lines[0].empty() ? 24 : d.lines[0][0].size, false, false);  // a blank line
                line.h = f ? TTF_FontHeight(f) : 24;
            }
            totalH += line.h;
            lines.push_back(std::move(line));
        }
        // A text whose laid-out lines leave its box (wider, or taller by more than the font's own leading) is cut.
        int widest = 0;
        for (auto& line : lines) widest = std::max(widest, line.w);
        if (float(widest) > d.rect.width + 1.0f || float(totalH) > d.rect.height + float(totalH) * 0.25f) {
            std::string all;
            for (auto& tl : d.lines)
                for (auto& run : tl) all += run.text;
            cut.push_back({d.source, all});
        }
        const int col = int(d.alignment) % 3, row = int(d.alignment) / 3;
        // The box in window rows, top down.
        const float left = d.rect.xMin(), right = d.rect.xMax(), top = float(h) - d.rect.yMax(), bottom = float(h) - d.rect.yMin();
        float y = row == 0 ? top : row == 1 ? (top + bottom - float(totalH)) / 2 : bottom - float(totalH);
        const int o = int(std::lround(d.textOutline));
        for (auto& line : lines) {
            float x = col == 0 ? left : col == 1 ? (left + right - float(line.w)) / 2 : right - float(line.w);
            for (auto& [run, t] : line.runs) {
                if (t->texture) {
                    SDL_FRect dst{std::round(x), std::round(y + float(line.h - t->h)), float(t->w), float(t->h)};
                    SDL_Color c = C(run->color);
                    if (o > 0) {
                        SDL_SetTextureColorMod(t->texture, 0, 0, 0);
                        SDL_SetTextureAlphaMod(t->texture, c.a);
                        for (int dy = -o; dy <= o; dy += o)
                            for (int dx = -o; dx <= o; dx += o) {
                                if (!dx && !dy) continue;
                                SDL_FRect off{dst.x + float(dx), dst.y + float(dy), dst.w, dst.h};
                                SDL_RenderCopyF(renderer, t->texture, nullptr, &off);
                            }
                    }
                    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(t->texture, c.a);
                    SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
                }
                x += float(t->w);
            }
            y += float(line.h);
        }
    }
};

const std::vector<SdlBackend::CutText>& SdlBackend::CutTexts() const { return impl_->cut; }

std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->w = options.width;
    impl->h = options.height;
    if (options.window) {
        // Touches and the mouse each arrive once, as themselves.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no video: ") + SDL_GetError();
            return nullptr;
        }
        impl->videoStarted = true;
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE);
        if (!impl->window) {
            error = std::string("no window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetWindowMinimumSize(impl->window, 320, 180);
        Texture2D icon = SpriteArt::Icon(64);
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(impl->window, s);
            SDL_FreeSurface(s);
        }
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!impl->renderer) {
            error = std::string("no renderer: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        impl->target = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, options.width, options.height);
        if (!impl->target) {
            error = std::string("no screen texture: ") + SDL_GetError();
            return nullptr;
        }
    } else {
        impl->surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!impl->surface) {
            error = std::string("no image: ") + SDL_GetError();
            return nullptr;
        }
        impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
        if (!impl->renderer) {
            error = std::string("no renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("no fonts: ") + TTF_GetError();
        return nullptr;
    }
    impl->ttfStarted = true;
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

void SdlBackend::Draw(const DrawList& list) {
    Impl& m = *impl_;
    if (m.target) SDL_SetRenderTarget(m.renderer, m.target);
    SDL_SetRenderDrawColor(m.renderer, 20, 26, 30, 255);
    SDL_RenderClear(m.renderer);
    m.batchTexture = nullptr;
    m.cut.clear();
    for (const DrawCommand& d : list) {
        switch (d.kind) {
            case DrawKind::Polygon: m.Polygon(d); break;
            case DrawKind::Band: m.Band(d); break;
            case DrawKind::Sprite: m.Sprite(d); break;
            case DrawKind::Text: m.Text(d); break;
        }
    }
    m.Flush();
    if (m.target) {
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
        Rect box = Letterbox(m.w, m.h, ow, oh);
        SDL_FRect dst{box.x, box.y, box.width, box.height};
        SDL_RenderCopyF(m.renderer, m.target, nullptr, &dst);
        SDL_RenderPresent(m.renderer);
    }
}

std::optional<Texture2D> SdlBackend::ReadFrame() {
    Impl& m = *impl_;
    Texture2D out;
    out.width = m.w;
    out.height = m.h;
    out.rgba.resize(size_t(m.w) * size_t(m.h) * 4);
    if (m.target) SDL_SetRenderTarget(m.renderer, m.target);
    int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), m.w * 4);
    if (m.target) SDL_SetRenderTarget(m.renderer, nullptr);
    if (rc != 0) {
        Log::Error(std::string("The frame cannot be read back: ") + SDL_GetError());
        return std::nullopt;
    }
    return out;
}

bool SdlBackend::PumpEvents() {
    Impl& m = *impl_;
    if (!m.window) return true;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m.window, &ww, &wh);
    auto logical = [&](float x, float y) { return WindowToLogical({x, y}, m.w, m.h, ww, wh); };
    auto key = [](SDL_Keycode k) {
        switch (k) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK: return KeyCode::Escape;
            case SDLK_RETURN: return KeyCode::Return;
            case SDLK_SPACE: return KeyCode::Space;
            case SDLK_BACKSPACE: return KeyCode::Backspace;
            case SDLK_TAB: return KeyCode::Tab;
            case SDLK_UP: return KeyCode::UpArrow;
            case SDLK_DOWN: return KeyCode::DownArrow;
            case SDLK_LEFT: return KeyCode::LeftArrow;
            case SDLK_RIGHT: return KeyCode::RightArrow;
            default: return KeyCode::None;
        }
    };
    auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    auto finger = [&](SDL_FingerID id, bool add) {
        auto it = m.fingers.find(id);
        if (it != m.fingers.end() || !add) return it == m.fingers.end() ? -2 : it->second;
        // The lowest id no finger down holds.
        int n = 0;
        while (std::any_of(m.fingers.begin(), m.fingers.end(), [&](auto& f) { return f.second == n; })) ++n;
        m.fingers[id] = n;
        return n;
    };
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueuePointerMove(-1, logical(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = button(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
                Vector2 at = logical(float(e.button.x), float(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) Input::QueuePointerDown(-1, at, b);
                else Input::QueuePointerUp(-1, at, b);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                Input::QueueScroll({flip * float(e.wheel.x), flip * float(e.wheel.y)});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vector2 at = logical(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                int id = finger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) Input::QueuePointerDown(id, at);
                else if (e.type == SDL_FINGERMOTION) Input::QueuePointerMove(id, at);
                else {
                    Input::QueuePointerUp(id, at);
                    m.fingers.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (KeyCode k = key(e.key.keysym.sym); k != KeyCode::None) {
                    if (e.type == SDL_KEYDOWN) Input::QueueKeyDown(k);
                    else Input::QueueKeyUp(k);
                }
                break;
            default: break;
        }
    }
    return open;
}

Rect SdlBackend::Letterbox(int logicalW, int logicalH, int windowW, int windowH) {
    if (logicalW <= 0 || logicalH <= 0 || windowW <= 0 || windowH <= 0) return {0, 0, 0, 0};
    float scale = std::min(float(windowW) / float(logicalW), float(windowH) / float(logicalH));
    float w = float(logicalW) * scale, h = float(logicalH) * scale;
    return {(float(windowW) - w) / 2, (float(windowH) - h) / 2, w, h};
}

Vector2 SdlBackend::WindowToLogical(Vector2 window, int logicalW, int logicalH, int windowW, int windowH) {
    Rect box = Letterbox(logicalW, logicalH, windowW, windowH);
    if (box.width <= 0 || box.height <= 0) return {-1, -1};
    float x = (window.x - box.x) * float(logicalW) / box.width;
    float yDown = (window.y - box.y) * float(logicalH) / box.height;
    return {x, float(logicalH) - yDown};
}

}  // namespace engine
