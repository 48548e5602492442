#include "engine/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) || defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/CoverageFill.h"
#include "engine/render/FrameScale.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SvgPictures.h"

namespace engine {
namespace {

// The screen has no alpha: a frame is opaque everywhere, whatever was blended onto it.
constexpr Uint32 FrameFormat = SDL_PIXELFORMAT_RGB888;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Vector2 Unit(Vector2 v) {
    float l = Length(v);
    return l > 1e-6f ? v * (1 / l) : Vector2{};
}
Vector2 Turn(Vector2 v, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Two commands that put the same pixels on the screen.
bool SamePixels(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.points == b.points && a.color == b.color && a.outline == b.outline &&
           a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor && a.width == b.width &&
           a.dashed == b.dashed && a.arrowAtEnd == b.arrowAtEnd && a.sprite == b.sprite && a.uv == b.uv;
}

// A digest of a run of numbers, taken a 64-bit word a step: a step is one multiply, so the steps of a long run do
// not wait on a longer chain; the end mixes every bit of it into the low ones, which pick a table's slots.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Word(uint64_t v) { h = (h ^ v) * 0x9e3779b97f4a7c15ull; }
    void Pair(uint32_t a, uint32_t b) { Word(uint64_t(a) | uint64_t(b) << 32); }
    uint64_t End() const {
        uint64_t x = h ^ h >> 33;
        x *= 0xff51afd7ed558ccdull, x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ull;
        return x ^ x >> 33;
    }
};

// A number's bits, 0 and -0 alike (they compare equal).
inline uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return f == 0 ? 0 : u;
}

// A digest of what SamePixels compares: equal commands have equal digests. It only guides which commands
// become the kept layer (the layer itself is checked command by command), so a rare collision costs nothing.
uint64_t PixelDigest(const DrawCommand& d) {
    Digest h;
    h.Word(uint64_t(d.kind) | uint64_t(d.outline) << 8 | uint64_t(d.dashed) << 16 | uint64_t(d.arrowAtEnd) << 17);
    const Vector2* p = d.points.data();
    const Vector2* const end = p + d.points.size();
#if defined(__SSE2__)
    // Two points a step: each number's bits, zero for either zero, then each point's pair as one word.
    static_assert(sizeof(Vector2) == 2 * sizeof(float));
    for (; end - p >= 2; p += 2) {
        const __m128 two = _mm_loadu_ps(&p->x);
        const __m128i bits = _mm_andnot_si128(_mm_castps_si128(_mm_cmpeq_ps(two, _mm_setzero_ps())), _mm_castps_si128(two));
        alignas(16) uint64_t words[2];
        _mm_store_si128(reinterpret_cast<__m128i*>(words), bits);
        h.Word(words[0]), h.Word(words[1]);
    }
#endif
    for (; p < end; ++p) h.Pair(Bits(p->x), Bits(p->y));
    for (const Color& c : {d.color, d.outlineColor}) h.Pair(Bits(c.r), Bits(c.g)), h.Pair(Bits(c.b), Bits(c.a));
    h.Pair(Bits(d.outlineWidth), Bits(d.width));
    h.Pair(Bits(d.uv.x), Bits(d.uv.y)), h.Pair(Bits(d.uv.width), Bits(d.uv.height));
    const char* name = d.sprite.data();
    size_t left = d.sprite.size();
    for (; left >= 8; left -= 8, name += 8) {
        uint64_t eight;
        std::memcpy(&eight, name, 8);
        h.Word(eight);
    }
    uint64_t rest = left;  // the length's remainder, so names that differ only by trailing zero bytes differ
    std::memcpy(&rest, name, left);
    h.Word(rest ^ uint64_t(d.sprite.size()) << 56);
    return h.End();
}

}  // namespace

// Every frame is drawn by SDL's software renderer into an image in memory, with or without a window; the window
// only shows that image. A window that draws at its own size keeps the image at the letterboxed area's size and
// scales each frame's draw list to it as the frame comes in, so the drawing below works in the image's pixels
// whatever the window's size.
//
// Shapes are blended straight into the image from coverage masks kept between frames (upright boxes are filled
// directly); upright pictures and text from copies kept at their drawn size; SDL draws the turned pictures as
// textured triangles. Helper threads work out the coverage of shapes met for the first time and mix the recorded
// pixel work in, in bands of rows (PixelOp below). The leading world commands that stay the same from frame to
// frame (the map, while the camera holds still) are drawn once into a kept layer, which then stands for the clear
// and those commands.
struct SdlBackend::Impl {
    std::vector<SdlBackend::CutText> cut;  // the last frame's texts that left their boxes
    SdlBackend::FrameStats stats;
    SDL_Surface* frame = nullptr;     // the logical screen
    SDL_Renderer* renderer = nullptr; // draws into `frame`
    SDL_Window* window = nullptr;
    SDL_Renderer* presenter = nullptr;  // shows `frame` in the window
    SDL_Texture* shown = nullptr;       // `frame` uploaded for the window
    bool vsync = false;
    int refreshRate = 0;
    SDL_Surface* layer = nullptr;  // the kept layer
    std::vector<DrawCommand> layerList;  // what the kept layer shows
    bool layerValid = false;
    static constexpr int GrowAfterFrames = 30;
    int growing = 0;  // frames in a row that more than the layer stayed the same
    std::vector<uint64_t> previous;  // the digests of the last frame's leading world commands
    size_t digestFrom = 0;           // the first of them still to work out, as its command is drawn
    // The screen in tiles, marked where anything was drawn since the kept layer was last put on it: while
    // `screenHoldsLayer`, the screen equals the layer outside the marked tiles, and the next frame puts back
    // those tiles alone.
    static constexpr int TileW = 64, TileH = 16;
    int tilesX = 0, tilesY = 0;
    std::vector<uint8_t> drawnOver;
    bool screenHoldsLayer = false;
    bool videoStarted = false;
    bool ttfStarted = false;
    int w = 1366, h = 768;                // the image's size
    int logicalW = 1366, logicalH = 768;  // the screen the draw lists are in
    bool atWindowSize = false;            // the image follows the window's size
    float scale = 1;                      // the image's pixels per logical pixel
    DrawList scaledList;                     // the frame's list in the image's pixels, when `scale` is not 1
    int shownW = 0, shownH = 0;           // the size of `shown`
    int refusedW = 0, refusedH = 0;       // the last size SDL could not give the image
    int shownRefusedW = 0, shownRefusedH = 0;  // and the last the window could not take
    int pointsW = 1, pointsH = 1;         // the window's size in points, as the events handed on so far knew it
    std::map<int, TTF_Font*> fonts;
    struct TextTexture {
        CoverageFill::Picture picture;  // in its colours, straight alpha (none for a run only measured)
        int w = 0, h = 0;
    };
    std::unordered_map<std::string, TextTexture> texts;
    // A picture's pixels (straight alpha), and SDL's texture of them once a turned quad needs one.
    struct Art {
        Texture2D pixels;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<std::string, Art> sprites;  // badges
    std::unordered_map<std::string, Art> sized;    // pictures by size
    size_t sizedPixels = 0;
    // A picture's part scaled to the pixels it covers on the screen, in a tint.
    struct ScaledKey {
        const Art* art;
        float u, v, uw, vh;
        int w, h;
        uint32_t flips, tint;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const {
            size_t hh = std::hash<const void*>()(k.art);
            for (float f : {k.u, k.v, k.uw, k.vh}) hh = hh * 1000003u ^ std::hash<float>()(f);
            for (uint32_t i : {uint32_t(k.w), uint32_t(k.h), k.flips, k.tint}) hh = hh * 1000003u ^ i;
            return hh;
        }
    };
    std::unordered_map<ScaledKey, CoverageFill::Picture, ScaledHash> scaled;
    size_t scaledPixels = 0;
    std::unordered_map<std::string, std::optional<SvgPictures::Picture>> pictures;         // by sprite name
    std::unordered_map<std::string, int> widths;  // measured words
    std::map<SDL_FingerID, int> fingers;

    std::vector<SDL_Vertex> quadVerts;                  // room reused by the textured quads
    std::vector<int> quadIndices;

    ~Impl() {
        StopCrew();
        for (auto& [k, a] : sprites)
            if (a.texture) SDL_DestroyTexture(a.texture);
        for (auto& [k, a] : sized)
            if (a.texture) SDL_DestroyTexture(a.texture);
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        if (layer) SDL_FreeSurface(layer);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (frame) SDL_FreeSurface(frame);
        if (shown) SDL_DestroyTexture(shown);
        if (presenter) SDL_DestroyRenderer(presenter);
        if (window) SDL_DestroyWindow(window);
        if (ttfStarted) TTF_Quit();
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last one out lets SDL free what it keeps for the whole run (hints, its system bus link).
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        }
    }

    SDL_FPoint P(Vector2 v) const { return {v.x, float(h) - v.y}; }
    static uint32_t Rgb(SDL_Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
    // A colour's bytes; the last two colours' are kept, as a command asks them of its colours (a fill and its
    // outline, in turn) again and again.
    struct ColourBytes {
        SDL_Color operator()(Color c) {
            for (int i = 0; i < 2; ++i)
                if (std::memcmp(&c, &lastColors[i], sizeof c) == 0) return lastBytes[i];
            lastColor ^= 1;
            lastColors[lastColor] = c, lastBytes[lastColor] = Bytes(c);
            return lastBytes[lastColor];
        }
        static SDL_Color Bytes(Color c) {
            // Rounded half away from zero as lround rounds, without the library call: the whole part and the
            // fraction of a number from 0 to 255 are exact.
            auto b = [](float f) {
                const float v = 255 * std::clamp(f, 0.0f, 1.0f);
                const int whole = int(v);
                return Uint8(whole + (v - float(whole) >= 0.5f));
            };
            return {b(c.r), b(c.g), b(c.b), b(c.a)};
        }
        Color lastColors[2] = {Color::black(), Color::black()};
        SDL_Color lastBytes[2] = {Bytes(Color::black()), Bytes(Color::black())};
        int lastColor = 0;  // the one kept last
    };
    ColourBytes C;
    static Color Faded(Color c, float a) { return {c.r, c.g, c.b, a}; }

    // A mask's key with its digest, worked out once as the key is written.
    struct MaskKey {
        std::vector<int32_t> values;
        uint64_t digest = 0;
    };
    static constexpr long MaskPixels = 256 * 256;           // the largest shape kept as a mask
    static constexpr size_t MaskBudget = size_t(8) << 20;  // pixels of all the masks kept
    // The masks kept, found by their digest in a table of slots probed in turn (at most half of them taken):
    // a lookup reads one slot, and the key's values only when the digest matches. Each mask is kept in one
    // block of words: a head, its key, then its picture's row starts, runs and alphas; a lookup that finds it
    // reads on from its key into what the blend reads, rather than into blocks of their own elsewhere.
    struct MaskTable {
        enum Field : size_t { Used, X, Y, Width, Height, Colour, KeyCount, RunsAt, AlphasAt, DigestLow, DigestHigh, Head };
        // Used: the frame that last drew it; X, Y: its top left from the shape's first whole pixel; RunsAt and
        // AlphasAt: where in the block its runs and its alphas start (its row starts follow its key).
        struct Slot {  // four to a cache line
            uint64_t digest = 0;
            uint32_t* block = nullptr;  // the kept mask's, which stays where it is while it is kept; none when free
        };
        std::vector<std::vector<uint32_t>> kept;
        std::vector<Slot> slots;
        static size_t PixelsOf(const uint32_t* block) { return size_t(block[Width]) * size_t(block[Height]); }
        static CoverageFill::AlphaPicture PictureOf(const uint32_t* block) {
            return {int(block[Width]), int(block[Height]), block[Colour], block + Head + block[KeyCount],
                    block + block[RunsAt], reinterpret_cast<const uint8_t*>(block + block[AlphasAt])};
        }
        // The slot a digest is looked up in and placed at first (the table is not empty; its size is a power of two).
        size_t FirstSlot(uint64_t digest) const { return size_t(digest) & (slots.size() - 1); }
        // Fetches the slot a digest is looked up in first, and once that is at hand, the block it points to.
        void FetchSlot(uint64_t digest) const {
            if (!slots.empty()) __builtin_prefetch(&slots[FirstSlot(digest)]);
        }
        void FetchBlock(uint64_t digest) const {
            if (slots.empty()) return;
            const Slot& slot = slots[FirstSlot(digest)];
            if (slot.block && slot.digest == digest) __builtin_prefetch(slot.block), __builtin_prefetch(slot.block + 16);
        }
        uint32_t* Find(const MaskKey& k) const { return Find(k.values.data(), k.values.size(), k.digest); }
        // The block kept under the key of `count` values with its digest; none when there is none. The table
        // is only read while a frame is drawn, by any thread.
        uint32_t* Find(const int32_t* values, size_t count, uint64_t digest) const {
            if (slots.empty()) return nullptr;
            const size_t wrap = slots.size() - 1;
            for (size_t s = FirstSlot(digest);; s = (s + 1) & wrap) {
                const Slot& slot = slots[s];
                if (!slot.block) return nullptr;
                if (slot.digest == digest && slot.block[KeyCount] == count &&
                    std::equal(values, values + count, reinterpret_cast<const int32_t*>(slot.block + Head)))
                    return slot.block;
            }
        }
        // The block of the one-colour picture under its key, its top left at (x, y) from the shape's first whole
        // pixel, not yet kept.
        static std::vector<uint32_t> Block(const MaskKey& k, const CoverageFill::Picture& picture, int x, int y) {
            const size_t keyAt = Head, rowsAt = keyAt + k.values.size(), runsAt = rowsAt + picture.rows.size();
            const size_t alphasAt = runsAt + picture.runs.size();
            std::vector<uint32_t> block(alphasAt + (picture.alphas.size() + 3) / 4, 0);
            block[Used] = 0, block[X] = uint32_t(x), block[Y] = uint32_t(y);
            block[Width] = uint32_t(picture.width), block[Height] = uint32_t(picture.height), block[Colour] = picture.rgb;
            block[KeyCount] = uint32_t(k.values.size()), block[RunsAt] = uint32_t(runsAt), block[AlphasAt] = uint32_t(alphasAt);
            block[DigestLow] = uint32_t(k.digest), block[DigestHigh] = uint32_t(k.digest >> 32);
            std::memcpy(&block[keyAt], k.values.data(), k.values.size() * 4);
            std::copy(picture.rows.begin(), picture.rows.end(), block.begin() + std::ptrdiff_t(rowsAt));
            std::copy(picture.runs.begin(), picture.runs.end(), block.begin() + std::ptrdiff_t(runsAt));
            if (!picture.alphas.empty()) std::memcpy(&block[alphasAt], picture.alphas.data(), picture.alphas.size());
            return block;
        }
        // Keeps a block Block made; returns it where it stays while it is kept.
        uint32_t* Keep(std::vector<uint32_t> block) {
            kept.push_back(std::move(block));
            if (kept.size() * 2 > slots.size()) Index(std::max<size_t>(1024, slots.size() * 2));
            else Place(kept.size() - 1);
            return kept.back().data();
        }
        // Keeps only the masks `keep` holds to, and finds them anew in a table sized for them.
        template <class Keep>
        void KeepOnly(Keep&& keep) {
            size_t to = 0;
            for (size_t i = 0; i < kept.size(); ++i)
                if (keep(static_cast<const uint32_t*>(kept[i].data()))) {
                    if (to != i) kept[to] = std::move(kept[i]);
                    ++to;
                }
            kept.erase(kept.begin() + std::ptrdiff_t(to), kept.end());
            Index(std::max<size_t>(1024, std::bit_ceil(kept.size() * 2)));
        }
        void Clear() {
            kept.clear();
            std::fill(slots.begin(), slots.end(), Slot{});
        }
        void Place(size_t i) {
            const size_t wrap = slots.size() - 1;
            uint32_t* block = kept[i].data();
            const uint64_t digest = uint64_t(block[DigestLow]) | uint64_t(block[DigestHigh]) << 32;
            size_t s = FirstSlot(digest);
            while (slots[s].block) s = (s + 1) & wrap;
            slots[s] = {digest, block};
        }
        void Index(size_t size) {
            slots.assign(size, Slot{});
            for (size_t i = 0; i < kept.size(); ++i) Place(i);
        }
    };
    MaskTable masks;
    size_t maskPixels = 0;
    // A mask not drawn for this many frames goes: most shapes met twice are never met again, and what is kept
    // stays about what the frames draw, not all that they drew since the budget last ran out.
    static constexpr uint32_t MaskAge = 32;
    void ForgetOldMasks() {
        auto old = [&](const std::vector<uint32_t>& e) { return frameNumber - e[MaskTable::Used] > MaskAge; };
        if (std::none_of(masks.kept.begin(), masks.kept.end(), old)) return;  // the table stays as it is
        KeepMasks([&](const uint32_t* e) { return frameNumber - e[MaskTable::Used] <= MaskAge; });
    }
    // Keeps the masks `keep` holds to, their pixels still counted.
    template <class Keep>
    void KeepMasks(Keep&& keep) {
        masks.KeepOnly([&](const uint32_t* e) {
            if (keep(e)) return true;
            maskPixels -= MaskTable::PixelsOf(e);
            return false;
        });
    }
    // A shape met again whose mask a helper makes: blended in from it as soon as it is made, and kept once the
    // frame is drawn, so the table changes only between frames, when nothing recorded reads it.
    struct MadeMask {
        MaskKey key;
        std::vector<uint32_t> block;  // as the table keeps it
    };
    std::vector<std::unique_ptr<MadeMask>> made;  // this frame's are the first `madeCount`; the rest wait for reuse
    size_t madeCount = 0;
    MadeMask& NextMade() {
        if (madeCount == made.size()) made.push_back(std::make_unique<MadeMask>());
        return *made[madeCount++];
    }
    // Keeps the masks made this frame, in the order their shapes came, each once.
    void KeepMade() {
        for (size_t i = 0; i < madeCount; ++i) {
            MadeMask& m = *made[i];
            uint32_t* found = masks.Find(m.key);
            if (!found) {
                const size_t pixels = MaskTable::PixelsOf(m.block.data());
                if (maskPixels + pixels > MaskBudget) {
                    // What this frame has not drawn goes first; all of it, if that is not enough.
                    KeepMasks([&](const uint32_t* e) { return e[MaskTable::Used] == frameNumber; });
                    if (maskPixels > MaskBudget / 2) masks.Clear(), maskPixels = 0;
                }
                maskPixels += pixels;
                found = masks.Keep(std::move(m.block));
            }
            found[MaskTable::Used] = frameNumber;
            m.block = {};
        }
        madeCount = 0;
    }
    // The shapes met once and not kept, by their digest's top half in the slot its bottom bits pick: a shape met
    // again while its slot still holds it is kept.
    static constexpr size_t SeenSlots = size_t(1) << 18;
    std::vector<uint32_t> seenOnce = std::vector<uint32_t>(SeenSlots, 0);
    uint32_t frameNumber = 0;

    // What the shapes, boxes and pictures put into the screen's pixels is recorded in order as the commands are
    // read, and carried out at the next flush in bands of rows, side by side on the helpers: each band does every
    // operation's part in its own rows, in order, so each pixel sees the very operations, in the very order, of
    // drawing them one after another. Whatever the screen's pixels take otherwise (SDL's drawing, the kept layer)
    // and whatever lets go of what an operation reads flushes first.
    // A shape too large to keep a mask of: its contours (their sizes, a hole's top bit set) and their points in
    // pixels, filled straight into the screen. This frame's are the first `largeCount`.
    struct LargeShape {
        std::vector<Vector2> points;
        std::vector<uint32_t> contours;
        uint32_t rgb = 0;
        float alpha = 0;
    };
    std::vector<std::unique_ptr<LargeShape>> larges;
    size_t largeCount = 0;
    LargeShape& NextLarge() {
        if (largeCount == larges.size()) larges.push_back(std::make_unique<LargeShape>());
        return *larges[largeCount++];
    }
    // Each kind sets the fields it reads, and no others: an operation is made without clearing the rest, and
    // in 48 bytes.
    struct PixelOp {
        enum Kind : uint8_t { Rect, Kept, Picture, Rows, Made, Layer, Large, Clear };
        explicit PixelOp(Kind k) : kind(k) {}
        Kind kind;
        int x, y;  // Kept, Picture: the top left; Made: the shape's first whole pixel; Layer: the columns put
                   // back, x to y
        float alpha;
        float x0, y0, x1, y1;  // Rect
        uint32_t rgb;          // Rect; Clear: the pixel
        union {
            const uint32_t* block;                 // Kept: the mask's, as the table keeps it
            const CoverageFill::Picture* picture;  // Picture
            uint64_t job;                          // Rows: the shape whose coverage they are
            const MadeMask* made;                  // Made
            const LargeShape* large;               // Large
        };
    };
    static_assert(sizeof(PixelOp) <= 48);
    // They are handed to the helpers a stretch at a time, mixed in while the next stretches are recorded: two
    // stretches may be under way, each band of rows of the later one after the earlier one's. Stretches are
    // numbered for the whole run, and are Bands bands each.
    static constexpr size_t StretchOps = 384;
    // The rows each operation may touch, recorded and handed alongside them: a band looks through these, eight
    // bytes an operation, for those in its rows.
    struct Rows {
        int top, bottom;
    };
    std::vector<PixelOp> ops;  // being recorded
    std::vector<Rows> opRows;
    struct Stretch {
        std::vector<PixelOp> ops;
        std::vector<Rows> rows;
        uint64_t jobs = 0;  // the jobs published before it was handed
    };
    Stretch handed[2];               // stretch n in handed[n % 2]
    uint64_t stretches = 0;          // those handed
    bool sdlQueued = false;          // SDL was asked to draw since the last flush
    PixelOp& NextOp(PixelOp::Kind kind, int top, int bottom) {
        if (ops.size() >= StretchOps) Hand();
        opRows.push_back({top, bottom});
        return ops.emplace_back(kind);
    }
    void PicturePut(const CoverageFill::Picture& picture, int x, int y, float alpha) {
        if (picture.width <= 0) return;
        PixelOp& op = NextOp(PixelOp::Picture, y, y + picture.height);
        op.picture = &picture, op.x = x, op.y = y, op.alpha = alpha;
    }
    // A shape not kept: its key (the outline in 64ths of a pixel from where it falls within its first whole
    // pixel), and the rows of its coverage once a helper has worked them out, or its mask when it is to be kept.
    // The slots are taken in turn; all are free after a flush.
    struct ShapeJob {
        const int32_t* values = nullptr;  // its key's, where its reading keeps them until the frame is drawn
        uint32_t count = 0;
        uint64_t digest = 0;
        std::vector<int32_t> room;        // or here, for a shape the drawing thread read itself
        int32_t px = 0, py = 0;           // where the shape falls within its first whole pixel, in eighths
        std::vector<Vector2> points;  // the outline placed in its pixel, by the helper
        uint32_t rgb = 0;
        int x = 0, y = 0;
        float alpha = 0;
        CoverageFill::MaskRows rows;
        MadeMask* made = nullptr;  // the mask to make, instead of the rows
        std::atomic<bool> done{false};
    };
    static constexpr size_t JobSlots = 1024;
    std::vector<ShapeJob> jobs = std::vector<ShapeJob>(JobSlots);
    // The jobs whose rows are all mixed in: their slots may be taken again.
    uint64_t jobsMixed = 0;
    uint64_t jobsSeenDone = 0;  // the jobs this thread has seen done, all those before it
    ShapeJob& NextJob() {
        if (crew.jobsPublished.load(std::memory_order_relaxed) - jobsMixed >= JobSlots) Flush();
        ShapeJob& job = jobs[crew.jobsPublished.load(std::memory_order_relaxed) % JobSlots];
        job.done.store(false, std::memory_order_relaxed);
        return job;
    }
    // The job NextJob gave, handed to the helpers; returns its number.
    uint64_t PublishJob() {
        const uint64_t n = crew.jobsPublished.load(std::memory_order_relaxed);
        crew.jobsPublished.store(n + 1, std::memory_order_release);
        return n;
    }
    void RunJob(ShapeJob& job, CoverageFill& f) const {
        // The outline as the key has it, placed in its pixel: the key's values after the colour and the place,
        // each contour's size followed by its points.
        const int32_t* const key = job.values;
        const float px = float(job.px) / 8, py = float(job.py) / 8;
        for (size_t i = 3; i < job.count; ++i) {
            const uint32_t n = uint32_t(key[i - 1]) & 0x7fffffff;
            job.points.resize(n);
            for (uint32_t j = 0; j < n; ++j, i += 2) job.points[j] = {px + float(key[i]) / 64, py + float(key[i + 1]) / 64};
            f.Contour(job.points.data(), n, uint32_t(key[i - 2 * n - 1]) >> 31);
        }
        if (job.made) {
            int x = 0, y = 0;
            const CoverageFill::Picture picture = f.Mask(job.rgb, x, y, MaskPixels);
            job.made->key.values.assign(job.values, job.values + job.count);
            job.made->key.digest = job.digest;
            job.made->block = MaskTable::Block(job.made->key, picture, x, y);
        }
        else f.KeepMaskRows(job.rows, w, h, job.rgb, job.x, job.y, job.alpha, MaskPixels);
    }
    // The helpers: threads started with the backend that wait between frames. Jobs and bands are numbered for
    // the whole run, so a number once seen published stays published; each is taken by one thread alone.
    static constexpr int Bands = 16;
    struct Crew {
        std::vector<std::thread> threads;
        std::vector<CoverageFill> fills;  // one for each helper, and the drawing thread's last
        std::mutex mutex;
        std::condition_variable wake;
        bool stop = false;               // under `mutex`
        std::atomic<bool> drawing{false};  // a frame is being drawn: the helpers look for work
        // Each count on a cache line of its own. Only the drawing thread publishes, with a plain store: it does
        // not wait for the line to come back from the helpers that read it.
        alignas(64) std::atomic<uint64_t> jobsPublished{0};
        alignas(64) std::atomic<uint64_t> jobsTaken{0};
        alignas(64) std::atomic<uint64_t> bandsPublished{0};
        alignas(64) std::atomic<uint64_t> bandsTaken{0};
        // Per band of rows: the stretches mixed in, each on a cache line of its own.
        struct alignas(64) Through {
            std::atomic<uint64_t> stretches{0};
        };
        Through bandsDone[Bands];
        alignas(64) std::atomic<uint64_t> readsPublished{0};
        alignas(64) std::atomic<uint64_t> readsTaken{0};
        alignas(64) std::atomic<bool> readsStop{false};  // the frame's commands are all recorded
    };
    Crew crew;
    static void Pause() {
#if defined(__SSE2__)
        _mm_pause();
#endif
    }
    // Takes the next published number of `published` not yet taken, if any.
    static bool Take(std::atomic<uint64_t>& taken, const std::atomic<uint64_t>& published, uint64_t& number) {
        uint64_t n = taken.load(std::memory_order_relaxed);
        for (;;) {
            if (n >= published.load(std::memory_order_acquire)) return false;
            if (taken.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) break;
        }
        number = n;
        return true;
    }
    bool TryJob(CoverageFill& f) {
        uint64_t n;
        if (!Take(crew.jobsTaken, crew.jobsPublished, n)) return false;
        ShapeJob& job = jobs[n % JobSlots];
        RunJob(job, f);
        job.done.store(true, std::memory_order_release);
        return true;
    }
    bool TryBand(CoverageFill& f) {
        uint64_t n;
        if (!Take(crew.bandsTaken, crew.bandsPublished, n)) return false;
        const int rows = (h + Bands - 1) / Bands, band = int(n % Bands);
        const uint64_t stretch = n / Bands;
        // Its rows in the stretch before are mixed in first (taken earlier, they are under way).
        std::atomic<uint64_t>& done = crew.bandsDone[band].stretches;
        while (done.load(std::memory_order_acquire) < stretch) Pause();
        RunBand(band * rows, std::min(h, (band + 1) * rows), handed[stretch % 2], f);
        done.store(stretch + 1, std::memory_order_release);
        return true;
    }
    // Every operation of a stretch in the screen rows from `r0` to `r1`, in order.
    void RunBand(int r0, int r1, const Stretch& stretch, CoverageFill& f) const {
        if (r0 >= r1) return;
        const std::vector<Rows>& handedRows = stretch.rows;
        const std::vector<PixelOp>& handed = stretch.ops;
        uint32_t* const pixels = static_cast<uint32_t*>(frame->pixels);
        const int pitch = frame->pitch / 4;
        uint32_t* const band = pixels + size_t(r0) * size_t(pitch);
        for (size_t k = 0; k < handedRows.size(); ++k) {
            if (handedRows[k].bottom <= r0 || handedRows[k].top >= r1) continue;
            const PixelOp& op = handed[k];
            switch (op.kind) {
                case PixelOp::Layer:
                    for (int y = std::max(handedRows[k].top, r0); y < std::min(handedRows[k].bottom, r1); ++y)
                        std::memcpy(pixels + size_t(y) * size_t(pitch) + size_t(op.x),
                                    static_cast<const uint32_t*>(layer->pixels) + size_t(y) * size_t(layer->pitch / 4) + size_t(op.x),
                                    size_t(op.y - op.x) * 4);
                    break;
                case PixelOp::Rect:
                    CoverageFill::FillRectRows(pixels, pitch, w, h, op.x0, op.y0, op.x1, op.y1, op.rgb, op.alpha, r0, r1);
                    break;
                case PixelOp::Kept:
                    CoverageFill::Blend(band, pitch, w, r1 - r0, MaskTable::PictureOf(op.block), op.x, op.y - r0, op.alpha);
                    break;
                case PixelOp::Picture: CoverageFill::Blend(band, pitch, w, r1 - r0, *op.picture, op.x, op.y - r0, op.alpha); break;
                case PixelOp::Rows: CoverageFill::BlendRows(pixels, pitch, jobs[op.job % JobSlots].rows, r0, r1); break;
                case PixelOp::Clear:
                    for (int y = r0; y < r1; ++y) std::fill_n(pixels + size_t(y) * size_t(pitch), w, op.rgb);
                    break;
                case PixelOp::Large: {
                    size_t at = 0;
                    for (uint32_t n : op.large->contours) {
                        f.Contour(&op.large->points[at], n & 0x7fffffff, n >> 31);
                        at += n & 0x7fffffff;
                    }
                    f.FillRows(pixels, pitch, w, h, op.large->rgb, op.large->alpha, r0, r1);
                    break;
                }
                case PixelOp::Made: {
                    const uint32_t* block = op.made->block.data();
                    CoverageFill::Blend(band, pitch, w, r1 - r0, MaskTable::PictureOf(block), op.x + int32_t(block[MaskTable::X]),
                                        op.y + int32_t(block[MaskTable::Y]) - r0, op.alpha);
                    break;
                }
            }
        }
    }
    // Waits for the stretches handed before stretch `n` to be mixed in, lending a hand.
    void AwaitStretches(uint64_t n) {
        for (int b = 0; b < Bands; ++b)
            while (crew.bandsDone[b].stretches.load(std::memory_order_acquire) < n)
                if (!TryBand(crew.fills.back())) Pause();
        if (n > 0) jobsMixed = std::max(jobsMixed, handed[(n - 1) % 2].jobs);
    }
    void AwaitHanded() { AwaitStretches(stretches); }
    // Hands what is recorded to the helpers, once the coverage of its new shapes is worked out and the stretch
    // two before it, whose room it takes, is mixed in (this thread lending a hand).
    void Hand() {
        const uint64_t published = crew.jobsPublished.load(std::memory_order_relaxed);
        for (; jobsSeenDone < published; ++jobsSeenDone)
            while (!jobs[jobsSeenDone % JobSlots].done.load(std::memory_order_acquire))
                if (!TryJob(crew.fills.back())) Pause();
        if (ops.empty()) return;
        if (sdlQueued) {
            // What SDL was asked to draw comes before them, after all handed before.
            AwaitHanded();
            SDL_RenderFlush(renderer);
            sdlQueued = false;
        }
        if (stretches >= 2) AwaitStretches(stretches - 1);
        Stretch& next = handed[stretches % 2];
        std::swap(ops, next.ops), std::swap(opRows, next.rows);
        ops.clear(), opRows.clear();
        next.jobs = published;
        ++stretches;
        crew.bandsPublished.store(stretches * Bands, std::memory_order_release);
    }
    // Carries out all that is recorded; it returns once all of it is done.
    void Flush() {
        Hand();
        AwaitHanded();
    }
    void Help(size_t index) {
        CoverageFill& f = crew.fills[index];
        std::unique_lock lock(crew.mutex);
        for (;;) {
            crew.wake.wait(lock, [&] { return crew.stop || crew.drawing.load(std::memory_order_relaxed); });
            if (crew.stop) return;
            lock.unlock();
            int idle = 0;
            while (crew.drawing.load(std::memory_order_acquire)) {
                if (TryJob(f) || TryBand(f) || TryRead(readers[index])) idle = 0;
                else if (++idle < 256) Pause();
                else std::this_thread::yield();
            }
            lock.lock();
        }
    }
    void StartCrew(int helpers) {
        if (helpers < 0) helpers = int(std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1));
        crew.fills.resize(size_t(helpers) + 1);
        readers.resize(size_t(helpers));
        for (int i = 0; i < helpers; ++i) crew.threads.emplace_back([this, i] { Help(size_t(i)); });
    }
    void StopCrew() {
        {
            std::lock_guard lock(crew.mutex);
            crew.stop = true;
        }
        crew.wake.notify_all();
        for (std::thread& t : crew.threads) t.join();
        crew.threads.clear();
    }
    void BeginFrame() {
        if (crew.threads.empty()) return;
        {
            std::lock_guard lock(crew.mutex);
            crew.drawing.store(true, std::memory_order_relaxed);
        }
        crew.wake.notify_all();
    }
    void EndFrame() {
        Flush();
        largeCount = 0;
        crew.drawing.store(false, std::memory_order_relaxed);
        KeepMade();
    }

    uint32_t* Pixels() {
        SDL_RenderFlush(renderer);
        return static_cast<uint32_t*>(frame->pixels);
    }
    // What a Polygon or a Band command records, read into pieces in the order it records them: upright boxes,
    // and shapes with their keys worked out. The helpers read the frame's commands ahead of the drawing thread,
    // which records the pieces in turn; a command reads into the same pieces whichever thread reads it.
    struct Piece {
        enum Kind : uint8_t { Box, Shape, Offscreen, Large };
        Kind kind = Box;
        SDL_Color k{};
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in screen pixels (y down): a box's corners, a shape's box
        long pixels = 0;                       // Box: those it counts
        uint32_t at = 0, count = 0;            // Shape: its key's values; Large: its contours
        uint32_t pointsAt = 0, pointCount = 0; // Large: its points
        uint64_t digest = 0;                   // Shape: its key's
        uint32_t* found = nullptr;             // Shape: its mask's block, when kept
        float fx = 0, fy = 0;                  // Shape: its first whole pixel
        int32_t px = 0, py = 0;                // and where it falls within that pixel, in eighths
    };
    struct Reading {
        std::vector<Piece> pieces;
        std::vector<int32_t> keys;
        std::vector<uint32_t> contours;  // the large shapes'
        std::vector<Vector2> points;
        void Clear() { pieces.clear(), keys.clear(), contours.clear(), points.clear(); }
        // Its shapes looked up in the kept masks, once all are read: their slots were fetched as they were
        // read, and each shape's block is fetched a few shapes ahead of its lookup.
        void LookUp(const MaskTable& masks) {
            constexpr size_t Ahead = 4;
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (i + Ahead < pieces.size() && pieces[i + Ahead].kind == Piece::Shape)
                    masks.FetchBlock(pieces[i + Ahead].digest);
                Piece& p = pieces[i];
                if (p.kind == Piece::Shape) p.found = masks.Find(keys.data() + p.at, p.count, p.digest);
            }
        }
    };
    struct Outliner {
        int w = 0, h = 0;  // the image's size
        float scale = 1;
        Reading* out = nullptr;
        const MaskTable* masks = nullptr;  // the masks kept, which the shapes are looked up in
        ColourBytes C;
        bool Opaque(Color c) { return C(c).a == 255; }
        std::vector<uint32_t> contours;      // the current shape's contours: their sizes, a hole's top bit set
        std::vector<Vector2> contourPoints;  // and their points, in screen pixels (y down)
        float shapeX0 = 1e30f, shapeY0 = 1e30f, shapeX1 = -1e30f, shapeY1 = -1e30f;  // the box of the current shape's contours
        std::vector<Vector2> shape;  // room reused by the shapes

    // The current shape, in `c`. A shape is drawn from its coverage mask, kept by its outline relative to its
    // box (to 1/64 of a pixel) and where it falls within a pixel (to 1/8): a shape that moves, or stays, draws
    // from the mask it had, and the same shape looks the same whether its mask was kept or not. A shape too large
    // to keep is filled straight into the screen.
    void FillShape(Color c) {
        const SDL_Color k = C(c);
        const float x0 = shapeX0, y0 = shapeY0, x1 = shapeX1, y1 = shapeY1;
        shapeX0 = shapeY0 = 1e30f, shapeX1 = shapeY1 = -1e30f;
        const bool empty = contours.empty();
        if (k.a == 0 || empty || !std::isfinite(x0 + x1 + y0 + y1)) {
            contours.clear(), contourPoints.clear();
            return;
        }
        Piece& piece = out->pieces.emplace_back();
        piece.k = k, piece.x0 = x0, piece.y0 = y0, piece.x1 = x1, piece.y1 = y1;
        if (x1 <= 0 || y1 <= 0 || x0 >= float(w) || y0 >= float(h)) {
            piece.kind = Piece::Offscreen;
            contours.clear(), contourPoints.clear();
            return;
        }
        if ((x1 - x0 + 2) * (y1 - y0 + 2) > float(MaskPixels)) {
            piece.kind = Piece::Large;
            piece.at = uint32_t(out->contours.size()), piece.count = uint32_t(contours.size());
            piece.pointsAt = uint32_t(out->points.size()), piece.pointCount = uint32_t(contourPoints.size());
            out->contours.insert(out->contours.end(), contours.begin(), contours.end());
            out->points.insert(out->points.end(), contourPoints.begin(), contourPoints.end());
            contours.clear(), contourPoints.clear();
            return;
        }
        piece.kind = Piece::Shape;
        const float fx = std::floor(x0), fy = std::floor(y0);
        // (Each quantity is at least 0: adding a half and cutting rounds it.)
        const int32_t px = int32_t((x0 - fx) * 8 + 0.5f), py = int32_t((y0 - fy) * 8 + 0.5f);
        // The key: the colour, the place in the pixel, then each contour's size and its points; its digest taken
        // along as the values are written, a point a step.
        piece.at = uint32_t(out->keys.size()), piece.count = uint32_t(2 + contours.size() + 2 * contourPoints.size());
        out->keys.resize(piece.at + piece.count);
        int32_t* to = out->keys.data() + piece.at;
        Digest hh;
        to[0] = int32_t(Rgb(k)), to[1] = px | py << 8;
        hh.Pair(uint32_t(to[0]), uint32_t(to[1]));
        to += 2;
        const Vector2* p = contourPoints.data();
        for (uint32_t n : contours) {
            *to++ = int32_t(n);
            hh.Word(n);
            const Vector2* end = p + (n & 0x7fffffff);
#if defined(__SSE2__)
            // Two points a step, each number placed by the very steps the one-point step takes.
            static_assert(sizeof(Vector2) == 2 * sizeof(float));
            const __m128 origin = _mm_setr_ps(x0, y0, x0, y0), steps = _mm_set1_ps(64), half = _mm_set1_ps(0.5f);
            for (; end - p >= 2; p += 2, to += 4) {
                const __m128 two = _mm_loadu_ps(&p->x);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                                 _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(two, origin), steps), half)));
                hh.Pair(uint32_t(to[0]), uint32_t(to[1])), hh.Pair(uint32_t(to[2]), uint32_t(to[3]));
            }
#endif
            for (; p < end; ++p, to += 2) {
                to[0] = int32_t((p->x - x0) * 64 + 0.5f), to[1] = int32_t((p->y - y0) * 64 + 0.5f);
                hh.Pair(uint32_t(to[0]), uint32_t(to[1]));
            }
        }
        piece.digest = hh.End();
        piece.fx = fx, piece.fy = fy, piece.px = px, piece.py = py;
        masks->FetchSlot(piece.digest);  // looked up once the reading's shapes are all read
        contours.clear(), contourPoints.clear();
    }
    // A contour of the current shape from logical points.
    void Add(const std::vector<Vector2>& pts, bool hole = false) {
        const float fh = float(h);
        const bool kept = pts.size() >= 3;  // fewer points make no contour, but still count in the shape's box
        for (const Vector2& p : pts) Put(p, fh, kept);
        if (kept) contours.push_back(uint32_t(pts.size()) | uint32_t(hole) << 31);
    }
    // A logical point of the current shape's contour (`fh` the image's height), in screen pixels, and in its box.
    void Put(Vector2 p, float fh, bool kept) {
        const Vector2 q{p.x, fh - p.y};
        shapeX0 = std::min(shapeX0, q.x), shapeX1 = std::max(shapeX1, q.x);
        shapeY0 = std::min(shapeY0, q.y), shapeY1 = std::max(shapeY1, q.y);
        if (kept) contourPoints.push_back(q);
    }
    static bool Upright(const std::vector<Vector2>& pts) {
        if (pts.size() != 4) return false;
        auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        return (same(pts[0].y, pts[1].y) && same(pts[2].y, pts[3].y) && same(pts[0].x, pts[3].x) && same(pts[1].x, pts[2].x)) ||
               (same(pts[0].x, pts[1].x) && same(pts[2].x, pts[3].x) && same(pts[0].y, pts[3].y) && same(pts[1].y, pts[2].y));
    }
    // An upright box, `grow` pixels larger on every side (smaller when negative).
    void Box(const std::vector<Vector2>& pts, float grow, Color c) { Box(pts[0].x, pts[0].y, pts[2].x, pts[2].y, grow, c); }
    // The upright box with opposite corners (ax, ay) and (bx, by), `grow` pixels larger on every side.
    void Box(float ax, float ay, float bx, float by, float grow, Color c) {
        SDL_Color k = C(c);
        if (k.a == 0) return;
        float x0 = std::min(ax, bx) - grow, x1 = std::max(ax, bx) + grow;
        float y0 = std::min(ay, by) - grow, y1 = std::max(ay, by) + grow;
        if (x1 <= x0 || y1 <= y0) return;
        Piece& p = out->pieces.emplace_back();
        p.kind = Piece::Box, p.k = k;
        p.x0 = x0, p.y0 = float(h) - y1, p.x1 = x1, p.y1 = float(h) - y0;
        p.pixels = CoverageFill::RectPixels(w, h, p.x0, p.y0, p.x1, p.y1, float(k.a) / 255);
    }
    // A polygon's corner as an offset moves it: along `m` by the distance over `slope`, an inward move stopping
    // halfway to the centre (`toCentre` away).
    struct Corner {
        Vector2 at, m;
        float slope, toCentre;
    };
    std::vector<Corner> corners;  // the polygon Offset moves
    std::vector<Vector2> normals;
    // The polygon's corners for Offset, along their mitres.
    void Corners(const std::vector<Vector2>& pts) {
        const size_t n = pts.size();
        Vector2 centre;
        float area = 0;
        for (size_t i = 0; i < n; ++i) centre = centre + pts[i], area += Cross(pts[i], pts[i + 1 == n ? 0 : i + 1]);
        centre = centre * (1.0f / float(n));
        const float side = area >= 0 ? 1.0f : -1.0f;  // outward is to the right of a counter-clockwise edge
        // Each edge's outward normal, from its corner to the next.
        normals.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Vector2 d = Unit(pts[i + 1 == n ? 0 : i + 1] - pts[i]);
            normals[i] = Vector2{d.y * side, -d.x * side};
        }
        corners.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Vector2 np = normals[i == 0 ? n - 1 : i - 1], nn = normals[i];
            if (Length(nn) == 0) nn = np;
            Vector2 m = Unit(np + nn);
            if (Length(m) == 0) m = nn;
            corners[i] = {pts[i], m, std::max(Dot(m, nn), 0.34f), Length(centre - pts[i])};
        }
    }
    // The polygon of `corners` moved `by` pixels outwards (inwards when negative) along its mitred corners, as a
    // contour of the current shape; an inward move stops halfway to the centre.
    void AddOffset(float by, bool hole = false) {
        const float fh = float(h);
        const bool kept = corners.size() >= 3;  // as Add keeps a contour
        for (const Corner& c : corners) {
            float reach = by / c.slope;
            if (reach < 0) reach = std::max(reach, -0.5f * c.toCentre);
            Put(c.at + c.m * reach, fh, kept);
        }
        if (kept) contours.push_back(uint32_t(corners.size()) | uint32_t(hole) << 31);
    }
    // The band of `width` around the polygon's outline, as a contour and its hole.
    void AddRing(const std::vector<Vector2>& pts, float width) {
        Corners(pts);
        AddRing(width);
    }
    // The band of `width` around the polygon of `corners`.
    void AddRing(float width) {
        AddOffset(width / 2);
        AddOffset(-width / 2, true);
    }
    // The stretch from `a` to `b`, `width` wide with square ends, as a contour.
    void AddSegment(Vector2 a, Vector2 b, float width) {
        Vector2 d = b - a;
        float len = Length(d);
        if (len <= 1e-4f) return;
        Vector2 n{-d.y / len * width / 2, d.x / len * width / 2};
        // Its four corners written straight into the shape, as Add writes a contour.
        const float fh = float(h);
        for (const Vector2 p : {a + n, b + n, b - n, a - n}) Put(p, fh, true);
        contours.push_back(4);
    }
    // A band along a path as contours: each stretch, and each bend rounded on its outer side, so a sharp turn
    // shows no spike; the pieces overlap, and the fill covers each pixel once.
    void AddPath(const std::vector<Vector2>& pts, bool closed, float width) {
        if (pts.size() < 2 || width <= 0) return;
        const size_t n = pts.size(), segs = closed ? n : n - 1;
        const float hw = width / 2;
        for (size_t i = 0; i < segs; ++i) AddSegment(pts[i], pts[(i + 1) % n], width);
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
            Vector2 p = pts[i], d0 = Unit(p - pts[(i + n - 1) % n]), d1 = Unit(pts[(i + 1) % n] - p);
            float turn = std::atan2(Cross(d0, d1), Dot(d0, d1));
            if (std::fabs(turn) < 0.01f || Length(d0) == 0 || Length(d1) == 0) continue;
            // The outer side of a left turn is the right.
            Vector2 o0 = turn > 0 ? Vector2{d0.y, -d0.x} : Vector2{-d0.y, d0.x};
            int steps = std::max(1, int(std::ceil(std::fabs(turn) * std::sqrt(hw) / 1.5f)));
            shape.clear();
            shape.push_back(p);
            for (int k = 0; k <= steps; ++k) shape.push_back(p + Turn(o0, turn * float(k) / float(steps)) * hw);
            Add(shape);
        }
    }
    // Along a path: on for `on` pixels, off for `off`, carrying the phase across corners; the dashes as contours.
    void AddDashes(const std::vector<Vector2>& pts, bool closed, float width, float on, float off) {
        bool drawing = true;
        float left = on;  // what is left of the current dash or gap
        size_t n = closed ? pts.size() : pts.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % pts.size()], d = b - a;
            float len = Length(d), at = 0;
            while (len - at > 1e-3f) {
                float step = std::min(left, len - at);
                if (drawing) AddSegment(a + d * (at / len), a + d * ((at + step) / len), width);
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
            Vector2 d = Unit(pts[b] - pts[a]);
            return Vector2{-d.y, d.x};
        };
        left.clear();
        right.clear();
        for (size_t i = 0; i < n; ++i) {
            const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
            Vector2 np = hasPrev ? normal((i + n - 1) % n, i) : Vector2{};
            Vector2 nn = hasNext ? normal(i, (i + 1) % n) : Vector2{};
            Vector2 m = !hasPrev ? nn : !hasNext ? np : np + nn;
            float ml = Length(m);
            if (ml <= 1e-6f) m = hasNext ? nn : np, ml = 1;
            m = m * (1 / ml);
            Vector2 ref = hasNext ? nn : np;
            float reach = width / 2 / std::max(Dot(m, ref), 0.4f);
            left.push_back(pts[i] + m * reach);
            right.push_back(pts[i] - m * reach);
        }
    }

    // The outlines' least sizes (a dash and its gap, a double outline's lines and the room between them, an
    // arrow's head) are logical pixels, drawn `scale` times as large: a shape looks the same at any window size.
    void Polygon(const DrawCommand& d) {
        if (d.points.size() < 3) return;
        const bool edged = d.outline != OutlineStyle::None && d.outlineWidth > 0;
        const bool upright = Upright(d.points);
        const float ow = d.outlineWidth;
        if (edged && d.outline == OutlineStyle::Solid) {
            // A solid outline is a band of its width centred on the edge, the fill inside it.
            const float hw = ow / 2;
            if (upright && Opaque(d.outlineColor)) {
                if (Opaque(d.color)) {
                    Box(d.points, hw, d.outlineColor);
                } else {
                    // Around a translucent fill, the outline is a frame of four boxes.
                    const float x0 = std::min(d.points[0].x, d.points[2].x), x1 = std::max(d.points[0].x, d.points[2].x);
                    const float y0 = std::min(d.points[0].y, d.points[2].y), y1 = std::max(d.points[0].y, d.points[2].y);
                    auto side = [&](float ax, float ay, float bx, float by) { Box(ax, ay, bx, by, 0, d.outlineColor); };
                    side(x0 - hw, y0 - hw, x1 + hw, y0 + hw);
                    side(x0 - hw, y1 - hw, x1 + hw, y1 + hw);
                    side(x0 - hw, y0 + hw, x0 + hw, y1 - hw);
                    side(x1 - hw, y0 + hw, x1 + hw, y1 - hw);
                }
                Box(d.points, -hw, d.color);
                return;
            }
            Corners(d.points);
            if (Opaque(d.outlineColor) && Opaque(d.color)) {
                // Opaque both: the fill covers the outline's inner half.
                AddOffset(hw);
                FillShape(d.outlineColor);
            } else {
                AddRing(ow);
                FillShape(d.outlineColor);
            }
            AddOffset(-hw);
            FillShape(d.color);
            return;
        }
        if (upright) Box(d.points, 0, d.color);
        else {
            Add(d.points);
            FillShape(d.color);
        }
        if (!edged) return;
        switch (d.outline) {
            case OutlineStyle::Dashed: AddDashes(d.points, true, ow, std::max(6 * scale, ow * 3), std::max(4 * scale, ow * 2)); break;
            case OutlineStyle::Double: {
                const float lw = std::max(scale, ow * 0.6f);
                AddRing(d.points, lw);
                Vector2 centre;
                for (auto& p : d.points) centre = centre + p;
                centre = centre * (1.0f / float(d.points.size()));
                std::vector<Vector2> in;
                for (auto p : d.points) {
                    Vector2 to = centre - p;
                    float len = Length(to);
                    in.push_back(len > 0 ? p + to * (std::min(len * 0.5f, ow * 2 + 1.5f * scale) / len) : p);
                }
                AddRing(in, lw);
                break;
            }
            case OutlineStyle::Solid:
            case OutlineStyle::None: break;
        }
        FillShape(d.outlineColor);
    }

    void Band(const DrawCommand& d) {
        if (d.points.size() < 2) return;
        const bool edged = d.outline != OutlineStyle::None;
        if (d.dashed) {
            AddDashes(d.points, false, d.width, std::max(6 * scale, d.width * 0.9f), std::max(4 * scale, d.width * 0.6f));
            FillShape(d.color);
            if (edged) {
                std::vector<Vector2> left, right;
                Sides(d.points, false, d.width, left, right);
                AddPath(left, false, d.outlineWidth);
                AddPath(right, false, d.outlineWidth);
                FillShape(d.outlineColor);
            }
        } else if (edged) {
            // Its edges: a wider band in the outline's colour under the band.
            AddPath(d.points, false, d.width + d.outlineWidth);
            FillShape(d.outlineColor);
            AddPath(d.points, false, std::max(d.width - d.outlineWidth, 0.0f));
            FillShape(d.color);
        } else {
            AddPath(d.points, false, d.width);
            FillShape(d.color);
        }
        if (d.outline == OutlineStyle::Double) {
            AddPath(d.points, false, d.outlineWidth);
            FillShape(d.outlineColor);
        }
        if (d.arrowAtEnd) {
            Vector2 a = d.points[d.points.size() - 2], b = d.points.back(), dir = b - a;
            float len = Length(dir);
            if (len > 0) {
                Vector2 u = dir * (1 / len), n{-u.y, u.x};
                float s = std::max(8 * scale, d.width);
                Color c = edged ? d.outlineColor : Color{d.color.r * 0.5f, d.color.g * 0.5f, d.color.b * 0.5f, d.color.a};
                Add({b + n * s, b + u * s * 1.2f, b - n * s});
                FillShape(c);
            }
        }
    }

    };
    // The frame's commands after the kept layer are read ahead by the helpers, ReadCommands to a chunk, in slots
    // taken in turn. The drawing thread records a command from its chunk once it is read, reads a chunk no helper
    // has taken, and reads a command itself while a helper is still on its chunk: it never waits for one. Chunks
    // are numbered for the whole run, as the jobs are.
    static constexpr size_t ReadCommands = 32, ReadSlots = 256;
    struct ReadChunk {
        Reading reading;
        std::vector<uint32_t> ends;     // per command: where its pieces end
        std::vector<uint64_t> digests;  // per command: its digest, if the next frame compares it
        std::vector<uint8_t> placed;    // per command: its points and sizes are numbers
        size_t from = 0, to = 0;        // its commands
        std::atomic<bool> done{false};
    };
    std::vector<ReadChunk> reads = std::vector<ReadChunk>(ReadSlots);
    std::vector<Outliner> readers;  // one for each helper
    const DrawList* readList = nullptr;
    size_t readFrom = 0, readTo = 0;          // the commands handed, none when alike
    size_t readDigestFrom = 0, readLead = 0;  // those whose digests are worked out
    uint64_t readFirst = 0;                   // the frame's first chunk
    void ReadChunkOf(ReadChunk& c, Outliner& o) {
        c.reading.Clear(), c.ends.clear(), c.digests.clear(), c.placed.clear();
        o.out = &c.reading, o.masks = &masks;
        o.w = w, o.h = h, o.scale = scale;
        for (size_t i = c.from; i < c.to && !crew.readsStop.load(std::memory_order_relaxed); ++i) {
            const DrawCommand& d = (*readList)[i];
            c.digests.push_back(i >= readDigestFrom && i < readLead ? PixelDigest(d) : 0);
            const bool placed = Placed(d);
            c.placed.push_back(placed);
            if (placed && d.kind == DrawKind::Polygon) o.Polygon(d);
            else if (placed && d.kind == DrawKind::Band) o.Band(d);
            c.ends.push_back(uint32_t(c.reading.pieces.size()));
        }
        c.reading.LookUp(masks);
        c.done.store(true, std::memory_order_release);
    }
    bool TryRead(Outliner& o) {
        uint64_t n;
        if (!Take(crew.readsTaken, crew.readsPublished, n)) return false;
        ReadChunkOf(reads[n % ReadSlots], o);
        return true;
    }
    // Hands the commands of `list` from `from` on to be read ahead.
    void PublishReads(const DrawList& list, size_t from) {
        readFrom = readTo = from;
        if (crew.threads.empty() || from >= list.size()) return;
        readList = &list;
        readDigestFrom = digestFrom, readLead = previous.size();
        const size_t chunks = std::min(ReadSlots, (list.size() - from + ReadCommands - 1) / ReadCommands);
        readTo = std::min(list.size(), from + chunks * ReadCommands);
        readFirst = crew.readsPublished.load(std::memory_order_relaxed);
        for (size_t k = 0; k < chunks; ++k) {
            ReadChunk& c = reads[(readFirst + k) % ReadSlots];
            c.from = from + k * ReadCommands, c.to = std::min(readTo, c.from + ReadCommands);
            c.done.store(false, std::memory_order_relaxed);
        }
        crew.readsStop.store(false, std::memory_order_relaxed);
        crew.readsPublished.store(readFirst + chunks, std::memory_order_release);
    }
    // The chunk command `i` is read in, once read; none when this thread is to read the command itself.
    const ReadChunk* ReadOf(size_t i) {
        if (i < readFrom || i >= readTo) return nullptr;
        // The chunks before this one are all taken: this one is taken here unless a helper has it.
        const uint64_t c = readFirst + (i - readFrom) / ReadCommands;
        ReadChunk& chunk = reads[c % ReadSlots];
        if (!chunk.done.load(std::memory_order_acquire)) {
            uint64_t n = c;
            if (!crew.readsTaken.compare_exchange_strong(n, c + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
                return nullptr;
            ReadChunkOf(chunk, outline);
        }
        return &chunk;
    }
    // Ends the reading ahead, before the frame's list may go: the chunks no helper took stay unread, and those
    // under way are waited for (they stop at their next command).
    void EndReads() {
        if (readTo == readFrom) return;
        crew.readsStop.store(true, std::memory_order_relaxed);
        const uint64_t end = crew.readsPublished.load(std::memory_order_relaxed);
        uint64_t n = crew.readsTaken.load(std::memory_order_relaxed);
        while (n < end && !crew.readsTaken.compare_exchange_weak(n, end, std::memory_order_acq_rel, std::memory_order_relaxed)) {
        }
        for (uint64_t c = readFirst; c < n; ++c)
            while (!reads[c % ReadSlots].done.load(std::memory_order_acquire)) Pause();
        readTo = readFrom;
    }
    // Marks the tiles under the box from (x0, y0) to (x1, y1) in screen pixels (y down) as drawn over, with a
    // margin for a texture's filtering and a pixel's rounding.
    void Mark(float x0, float y0, float x1, float y1) {
        if (!(x0 <= x1 && y0 <= y1) || drawnOver.empty()) return;
        const int ax = int(std::clamp(x0 - 2, 0.0f, float(w - 1))), bx = int(std::clamp(x1 + 2, 0.0f, float(w - 1)));
        const int ay = int(std::clamp(y0 - 2, 0.0f, float(h - 1))), by = int(std::clamp(y1 + 2, 0.0f, float(h - 1)));
        for (int ty = ay / TileH; ty <= by / TileH; ++ty)
            std::fill_n(drawnOver.begin() + ty * tilesX + ax / TileW, bx / TileW - ax / TileW + 1, uint8_t(1));
    }
    Outliner outline;  // the drawing thread's
    Reading reading;   // what it reads itself, recorded at once
    // Reads pieces on this thread with `read`, and records them.
    template <class Read>
    void ReadHere(Read&& read) {
        reading.Clear();
        outline.out = &reading, outline.masks = &masks;
        outline.w = w, outline.h = h, outline.scale = scale;
        read(outline);
        reading.LookUp(masks);
        Record(reading, 0, reading.pieces.size(), false);
    }
    // Records the pieces of a reading from `from` to `to`, in order; `lasting`: the reading stays as it is until
    // the frame is drawn.
    void Record(const Reading& r, size_t from, size_t to, bool lasting) {
        for (size_t i = from; i < to; ++i) {
            const Piece& p = r.pieces[i];
            // What a shape two pieces on reads first is fetched meanwhile: its mask's head, or its slot of the
            // shapes met once.
            if (i + 2 < r.pieces.size() && r.pieces[i + 2].kind == Piece::Shape) {
                const Piece& q = r.pieces[i + 2];
                if (q.found) __builtin_prefetch(q.found);
                else __builtin_prefetch(&seenOnce[q.digest & (SeenSlots - 1)]);
            }
            Mark(p.x0, p.y0, p.x1, p.y1);
            ++stats.shapes;
            if (p.kind == Piece::Box) {
                PixelOp& op = NextOp(PixelOp::Rect, int(std::clamp(p.y0, 0.0f, float(h))) - 1,
                                     int(std::clamp(p.y1, 0.0f, float(h))) + 2);
                op.x0 = p.x0, op.y0 = p.y0, op.x1 = p.x1, op.y1 = p.y1, op.rgb = Rgb(p.k), op.alpha = float(p.k.a) / 255;
                stats.shapePixels += p.pixels;
                continue;
            }
            if (p.kind == Piece::Offscreen) continue;
            stats.shapePixels += long(std::ceil(std::min(p.x1, float(w))) - std::floor(std::max(p.x0, 0.0f))) *
                                 long(std::ceil(std::min(p.y1, float(h))) - std::floor(std::max(p.y0, 0.0f)));
            if (p.kind == Piece::Large) {
                // Filled in the helpers' bands, each band's rows worked out from the whole shape.
                LargeShape& large = NextLarge();
                large.contours.assign(r.contours.begin() + p.at, r.contours.begin() + p.at + p.count);
                large.points.assign(r.points.begin() + p.pointsAt, r.points.begin() + p.pointsAt + p.pointCount);
                large.rgb = Rgb(p.k), large.alpha = float(p.k.a) / 255;
                PixelOp& op = NextOp(PixelOp::Large, std::max(0, int(std::floor(p.y0)) - 1), std::min(h, int(std::ceil(p.y1)) + 1));
                op.large = &large;
                continue;
            }
            Shape(r, p, lasting);
        }
    }
    // Draws a shape from its kept mask, or has its coverage worked out.
    void Shape(const Reading& r, const Piece& p, bool lasting) {
        const SDL_Color k = p.k;
        const float fx = p.fx, fy = p.fy;
        uint32_t* found = p.found;
        if (!found) {
            // A shape not kept is blended in as its mask would be, its coverage worked out by a helper while the
            // commands after it are read. A turning creep's outline is seldom met again, and only one met twice
            // is worth keeping: its mask is made to be kept.
            const uint64_t seen = p.digest;
            uint32_t& slot = seenOnce[seen & (SeenSlots - 1)];
            const bool again = slot == uint32_t(seen >> 32);
            ShapeJob& job = NextJob();
            // The key goes to the helper, which places the outline from it.
            job.values = r.keys.data() + p.at, job.count = p.count, job.digest = p.digest;
            if (!lasting) job.room.assign(job.values, job.values + job.count), job.values = job.room.data();
            job.px = p.px, job.py = p.py;
            slot = uint32_t(seen >> 32);
            job.rgb = Rgb(k), job.x = int(fx), job.y = int(fy), job.alpha = float(k.a) / 255;
            job.made = again ? &NextMade() : nullptr;
            // Its coverage falls within its box, give or take its points' rounding in the key.
            PixelOp& op = NextOp(again ? PixelOp::Made : PixelOp::Rows, std::clamp(int(std::floor(p.y0)) - 2, 0, h),
                                 std::clamp(int(std::ceil(p.y1)) + 2, 0, h));
            const uint64_t n = PublishJob();
            if (again) op.made = job.made, op.x = int(fx), op.y = int(fy), op.alpha = float(k.a) / 255;
            else op.job = n;
            return;
        }
        found[MaskTable::Used] = frameNumber;
        const int top = int(fy) + int32_t(found[MaskTable::Y]);
        PixelOp& op = NextOp(PixelOp::Kept, top, top + int(found[MaskTable::Height]));
        op.block = found;
        op.x = int(fx) + int32_t(found[MaskTable::X]), op.y = top, op.alpha = float(k.a) / 255;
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
    // SDL's texture of a picture, made when a turned quad first needs it.
    SDL_Texture* TextureOf(Art& art) {
        if (!art.texture && art.pixels.width > 0) art.texture = Upload(art.pixels);
        return art.texture;
    }
    // The badge of a name the game has no picture for (logged once a name).
    Art* SpriteArtOf(const std::string& name) {
        auto it = sprites.find(name);
        if (it != sprites.end()) return &it->second;
        Log::Warning("No picture for the sprite '" + name + "' (art/" + name + ".svg): drawn as a badge");
        return &(sprites[name] = Art{SpriteArt::ForName(name)});
    }
    // Every picture scaled to a drawn size goes: the scaled copies point into the pictures.
    void DropPictures() {
        Flush();
        SDL_RenderFlush(renderer);
        for (auto& [k, a] : sized)
            if (a.texture) SDL_DestroyTexture(a.texture);
        sized.clear();
        sizedPixels = 0;
        scaled.clear();
        scaledPixels = 0;
    }
    // A picture at the size it is drawn (in steps, so that a growing popup reuses a few); none when it cannot
    // be rasterized.
    Art* PictureArt(const SvgPictures::Picture& pic, const std::string& name, int w, int h) {
        auto step = [](float v) {
            int n = std::clamp(int(std::ceil(v)), 1, 2048);
            int q = std::max(2, n / 12);
            return (n + q - 1) / q * q;
        };
        w = step(float(w)), h = step(float(h));
        std::string key = name + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
        auto it = sized.find(key);
        if (it != sized.end()) return it->second.pixels.width > 0 ? &it->second : nullptr;
        // Kept within a budget of pictures and of pixels; past it, the pictures are drawn afresh as they come.
        if (sized.size() > 1024 || sizedPixels + size_t(w) * size_t(h) > (size_t(48) << 20)) DropPictures();
        sizedPixels += size_t(w) * size_t(h);
        Art& art = sized[key];
        if (auto raster = SvgPictures::Rasterize(pic.svg, w, h)) art.pixels = std::move(*raster);
        return art.pixels.width > 0 ? &art : nullptr;
    }
    const SvgPictures::Picture* PictureOf(const std::string& name) {
        auto it = pictures.find(name);
        if (it == pictures.end()) it = pictures.emplace(name, SvgPictures::Find(name)).first;
        return it->second ? &*it->second : nullptr;
    }

    // A frame stretched over the quad: corners at their own size, edges and middle stretched.
    void Frame(Art& art, const DrawCommand& d, float share, float cw, float ch) {
        const Vector2 o = d.points[0], ax = d.points[1] - d.points[0], ay = d.points[3] - d.points[0];
        const float w = std::sqrt(ax.x * ax.x + ax.y * ax.y), h = std::sqrt(ay.x * ay.x + ay.y * ay.y);
        const float px[4] = {0, cw / w, 1 - cw / w, 1}, py[4] = {0, ch / h, 1 - ch / h, 1};
        const float tu[4] = {0, share, 1 - share, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                auto at = [&](int a, int b) { return o + ax * px[a] + ay * py[b]; };
                const Vector2 q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
                Quad(art, q, d.color, Rect{tu[i], tu[j], tu[i + 1] - tu[i], tu[j + 1] - tu[j]});
            }
    }

    void Sprite(const DrawCommand& d) {
        if (d.points.size() != 4 || d.color.a <= 0) return;
        const Vector2 ax = d.points[1] - d.points[0], ay = d.points[3] - d.points[0];
        // The picture's size on the screen (not the screen's, `w` and `h`).
        const float sw = std::sqrt(ax.x * ax.x + ax.y * ax.y), sh = std::sqrt(ay.x * ay.x + ay.y * ay.y);
        Art* art = nullptr;
        if (const SvgPictures::Picture* pic = PictureOf(d.sprite)) {
            const bool whole = d.uv.x == 0 && d.uv.y == 0 && d.uv.width == 1 && d.uv.height == 1;
            if (pic->slice > 0 && whole) {
                const float corner = std::min({pic->corner * scale, sw / 2, sh / 2});
                if (corner >= 1) {
                    const float side = corner / pic->slice;
                    if (Art* frameArt = PictureArt(*pic, d.sprite, int(side), int(side))) {
                        // The corners drawn at the side's own step, so they stay square.
                        return Frame(*frameArt, d, pic->slice, corner, corner);
                    }
                }
            }
            art = PictureArt(*pic, d.sprite, int(sw), int(sh));
        } else {
            art = SpriteArtOf(d.sprite);
        }
        if (!art || art->pixels.width <= 0) {
            ReadHere([&](Outliner& o) {
                o.Add(d.points);
                o.FillShape(d.color);
            });
            return;
        }
        const Vector2 q[4] = {d.points[0], d.points[1], d.points[2], d.points[3]};
        Quad(*art, q, d.color, d.uv);
    }
    // An upright quad: the picture's part scaled to the quad's pixels once (linear filtering, the tint in it),
    // kept, and blended in.
    bool UprightQuad(Art& art, const Vector2 (&p)[4], Color color, Rect uv) {
        const Vector2 bl = p[0], br = p[1], tr = p[2], tl = p[3];
        auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        if (!(same(bl.y, br.y) && same(tl.y, tr.y) && same(bl.x, tl.x) && same(br.x, tr.x))) return false;
        // The quad's edges rounded to whole pixels, so that pieces side by side meet without a seam.
        const float fx0 = std::min(bl.x, br.x), fx1 = std::max(bl.x, br.x);
        const float fy0 = float(h) - std::max(bl.y, tl.y), fy1 = float(h) - std::min(bl.y, tl.y);
        if (!std::isfinite(fx0 + fx1 + fy0 + fy1)) return true;
        const long ix0 = std::lround(fx0), ix1 = std::lround(fx1), iy0 = std::lround(fy0), iy1 = std::lround(fy1);
        if (ix1 <= ix0 || iy1 <= iy0 || ix1 <= 0 || iy1 <= 0 || ix0 >= w || iy0 >= h) return true;
        const int dw = int(std::min<long>(ix1 - ix0, 4 * 4096)), dh = int(std::min<long>(iy1 - iy0, 4 * 4096));
        const SDL_Color c = C(color);
        if (c.a == 0) return true;
        ScaledKey key{&art, uv.x, uv.y, uv.width, uv.height, dw, dh,
                      uint32_t(br.x < bl.x) | uint32_t(tl.y < bl.y) << 1, Rgb(c)};
        auto it = scaled.find(key);
        if (it == scaled.end()) {
            if (scaled.size() > 4096 || scaledPixels + size_t(dw) * size_t(dh) > (size_t(24) << 20)) {
                Flush();
                scaled.clear();
                scaledPixels = 0;
            }
            const Texture2D& src = art.pixels;
            const float sx = uv.xMin() * float(src.width), sy = (1 - uv.yMax()) * float(src.height);
            it = scaled.emplace(key, CoverageFill::Picture(CoverageFill::Scale(src.rgba.data(), src.width, src.height, sx,
                                                                               sy, uv.width * float(src.width),
                                                                               uv.height * float(src.height), dw, dh,
                                                                               key.flips & 1, key.flips & 2, Rgb(c)),
                                                           dw, dh))
                     .first;
            scaledPixels += size_t(dw) * size_t(dh);
        }
        Mark(float(ix0), float(iy0), float(ix0 + dw), float(iy0 + dh));
        PicturePut(it->second, int(ix0), int(iy0), float(c.a) / 255);
        return true;
    }
    // A picture's part on a quad: upright ones by their scaled copy; turned ones, or those lying on the ground,
    // as textured triangles cut into tiles of at most 256 pixels a side (SDL's software renderer fills a textured
    // triangle much larger than that with a wrong half).
    void Quad(Art& art, const Vector2 (&p)[4], Color color, Rect uv) {
        if (UprightQuad(art, p, color, uv)) return;
        SDL_Texture* t = TextureOf(art);
        if (!t) return;
        const Vector2 ax = p[1] - p[0], ay = p[3] - p[0];
        const int nx = std::clamp(int(std::ceil(Length(ax) / 256)), 1, 16), ny = std::clamp(int(std::ceil(Length(ay) / 256)), 1, 16);
        const SDL_Color c = C(color);
        quadVerts.clear();
        quadIndices.clear();
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                const float fx = float(i) / float(nx), fy = float(j) / float(ny);
                // Bilinear over the four corners, so a quad that is not a parallelogram stays whole.
                const Vector2 at = p[0] * ((1 - fx) * (1 - fy)) + p[1] * (fx * (1 - fy)) + p[2] * (fx * fy) + p[3] * ((1 - fx) * fy);
                quadVerts.push_back({P(at), c, {uv.xMin() + uv.width * fx, 1 - (uv.yMin() + uv.height * fy)}});
            }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int a = j * (nx + 1) + i, b = a + 1, d = a + nx + 1, e = d + 1;
                quadIndices.insert(quadIndices.end(), {a, b, e, a, e, d});
            }
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const SDL_Vertex& v : quadVerts) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        Mark(x0, y0, x1, y1);
        Flush();  // SDL draws it at the next flush of its own, after what is recorded before it
        SDL_RenderGeometry(renderer, t, quadVerts.data(), int(quadVerts.size()), quadIndices.data(), int(quadIndices.size()));
        sdlQueued = true;
    }

    // The interface font for a text of `size` logical pixels, at its size in the image; `logical`: at its size on
    // the logical screen, for measuring. Each is opened once a pixel size and style.
    TTF_Font* Font(int size, bool bold, bool italic, bool logical = false) {
        size = std::clamp(size, 4, 256);
        if (!logical) size = FrameScale::TextSize(size, scale);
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
        TextTexture out;
        if (TTF_Font* f = Font(run.size, run.bold, run.italic)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), {255, 255, 255, 255})) {
                out.w = s->w;
                out.h = s->h;
                SDL_FreeSurface(s);
            }
        }
        return &(texts[key] = out);
    }

    // A run in its colour, with a black outline `o` pixels wide around it when `o` > 0, in one picture that
    // is blended straight into the screen. Its size includes the outline.
    const TextTexture* ColoredTexture(const TextRun& run, int o) {
        SDL_Color c = C(run.color);
        std::string key = run.text + '\x1e' + std::to_string(run.size) + (run.bold ? "b" : "") + (run.italic ? "i" : "") +
                          std::to_string(o) + ':' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
        auto it = texts.find(key);
        if (it != texts.end()) return &it->second;
        TextTexture out;
        TTF_Font* f = Font(run.size, run.bold, run.italic);
        SDL_Surface* glyphs = f ? TTF_RenderUTF8_Blended(f, run.text.c_str(), {255, 255, 255, 255}) : nullptr;
        SDL_Surface* argb = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (glyphs) SDL_FreeSurface(glyphs);
        if (argb) {
            const int gw = argb->w, gh = argb->h, W = gw + 2 * o, H = gh + 2 * o;
            auto alpha = [&](int x, int y) -> float {
                if (x < 0 || y < 0 || x >= gw || y >= gh) return 0;
                return float(static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x] >> 24) / 255.0f;
            };
            {
                std::vector<uint32_t> px(size_t(W) * size_t(H));
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        float fill = alpha(x - o, y - o), edge = 0;
                        for (int dy = -o; o > 0 && dy <= o; dy += o)
                            for (int dx = -o; dx <= o; dx += o)
                                if (dx || dy) edge = std::max(edge, alpha(x - o - dx, y - o - dy));
                        // The text over its outline.
                        float a = fill + edge * (1 - fill);
                        auto ch = [&](Uint8 v) { return a > 0 ? Uint32(std::lround(float(v) * fill / a)) : 0u; };
                        px[size_t(y) * size_t(W) + size_t(x)] = Uint32(std::lround(a * 255)) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
                    }
                out.picture = CoverageFill::Picture(std::move(px), W, H);
                out.w = W;
                out.h = H;
            }
            SDL_FreeSurface(argb);
        }
        return &(texts[key] = out);
    }

    int Width(const TextRun& style, const std::string& text) {
        std::string key = text + '\x1f' + std::to_string(style.size) + (style.bold ? "b" : "") + (style.italic ? "i" : "");
        if (auto it = widths.find(key); it != widths.end()) return it->second;
        if (widths.size() > 8192) widths.clear();
        int w = 0, h = 0;
        TTF_Font* f = Font(style.size, style.bold, style.italic, true);
        if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
        return widths[key] = w;
    }
    // Lines wider than the box break at the spaces between words; a word wider than the box stands alone.
    std::vector<TextLine> Wrap(const std::vector<TextLine>& lines, float boxWidth) {
        if (boxWidth <= 0) return lines;
        // Lines break where the logical screen's do, whatever the image's size: words are measured at the logical size.
        boxWidth /= scale;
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
                        // The space the line breaks at ends no line: it would only widen it past its box.
                        TextLine& done = out.back();
                        while (!done.empty() && !done.back().text.empty() && done.back().text.back() == ' ') {
                            done.back().text.pop_back();
                            if (done.back().text.empty()) done.pop_back();
                        }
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

    // A text's lines laid out, kept by what decides them (its lines, the box's width, the image's scale and the
    // outline), so that a text that stays the same is not broken into words and looked up run by run each frame.
    // Its pictures are the ones `texts` holds: the layouts go whenever those do.
    struct TextLayout {
        std::vector<TextLine> source;
        float boxWidth = 0, scale = 0;
        int outline = 0;
        std::vector<TextLine> wrapped;
        struct Run {
            const TextRun* run;                // in `wrapped`
            const TextTexture* measured;
            const TextTexture* shown = nullptr;  // in its colour and outline, once drawn
        };
        struct Line {
            std::vector<Run> runs;
            int w = 0, h = 0;
        };
        std::vector<Line> lines;
        int totalH = 0, widest = 0;
    };
    std::unordered_map<uint64_t, TextLayout> layouts;
    static uint64_t LayoutDigest(const std::vector<TextLine>& lines, float boxWidth, float scale, int outline) {
        Digest h;
        h.Pair(Bits(boxWidth), Bits(scale));
        h.Word(uint64_t(uint32_t(outline)) | uint64_t(lines.size()) << 32);
        for (const TextLine& line : lines) {
            h.Word(line.size());
            for (const TextRun& run : line) {
                h.Word(std::hash<std::string_view>()(run.text));
                h.Pair(Bits(run.color.r), Bits(run.color.g)), h.Pair(Bits(run.color.b), Bits(run.color.a));
                h.Word(uint64_t(uint32_t(run.size)) | uint64_t(run.bold) << 32 | uint64_t(run.italic) << 33);
            }
        }
        return h.End();
    }
    void ForgetTexts() {
        Flush();
        texts.clear();
        layouts.clear();
    }
    TextLayout& Layout(const DrawCommand& d, int o) {
        const uint64_t key = LayoutDigest(d.lines, d.rect.width, scale, o);
        auto [it, made] = layouts.try_emplace(key);
        TextLayout& l = it->second;
        if (!made && l.boxWidth == d.rect.width && l.scale == scale && l.outline == o && l.source == d.lines) return l;
        l = TextLayout{d.lines, d.rect.width, scale, o, Wrap(d.lines, d.rect.width), {}, 0, 0};
        for (auto& tl : l.wrapped) {
            TextLayout::Line line;
            for (auto& run : tl) {
                const TextTexture* t = RunTexture(run);
                line.runs.push_back({&run, t});
                line.w += t->w;
                line.h = std::max(line.h, t->h);
            }
            if (tl.empty()) {
                TTF_Font* f = Font(d.lines.empty() || d.lines[0].empty() ? 24 : d.lines[0][0].size, false, false);  // a blank line
                line.h = f ? TTF_FontHeight(f) : 24;
            }
            l.totalH += line.h;
            l.widest = std::max(l.widest, line.w);
            l.lines.push_back(std::move(line));
        }
        return l;
    }

    void Text(const DrawCommand& d) {
        // The run pictures are let go between texts, never while one holds them.
        if (texts.size() > 2048) ForgetTexts();
        else if (layouts.size() > 2048) layouts.clear();
        const int o = int(std::lround(d.textOutline));
        TextLayout& layout = Layout(d, o);
        const int totalH = layout.totalH, widest = layout.widest;
        // A text whose laid-out lines leave its box (wider, or taller by more than the font's own leading) is cut.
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
        for (auto& line : layout.lines) {
            float x = col == 0 ? left : col == 1 ? (left + right - float(line.w)) / 2 : right - float(line.w);
            for (auto& [run, t, shown] : line.runs) {
                if (t->w > 0) {
                    const int at = int(std::lround(x)) - o, top = int(std::lround(y + float(line.h - t->h))) - o;
                    if (!shown) shown = ColoredTexture(*run, o);
                    if (const TextTexture* e = shown; e->picture.width > 0) {
                        Mark(float(at), float(top), float(at + e->w), float(top + e->h));
                        PicturePut(e->picture, at, top, float(C(run->color).a) / 255);
                    }
                }
                x += float(t->w);
            }
            y += float(line.h);
        }
    }

    // The whole screen in the clear colour, as SDL's clear would fill it, in the helpers' bands.
    void Clear() {
        PixelOp& op = NextOp(PixelOp::Clear, 0, h);
        op.rgb = SDL_MapRGBA(frame->format, 20, 26, 30, 255);
        ++stats.clears;
        screenHoldsLayer = false;
    }
    // A command placed where no number is (a point, a width or a text's box at infinity or not a number) would
    // send the fills outside their rows: it is skipped, and said once.
    bool warnedUnplaced = false;
    static bool Placed(const DrawCommand& d) {
        auto real = [](float f) { return std::isfinite(f); };
        for (const Vector2& p : d.points)
            if (!real(p.x) || !real(p.y)) return false;
        if (!real(d.width) || !real(d.outlineWidth) || !real(d.textOutline)) return false;
        return d.kind != DrawKind::Text || (real(d.rect.x) && real(d.rect.y) && real(d.rect.width) && real(d.rect.height));
    }
    void Unplaced(const DrawCommand& d) {
        if (!warnedUnplaced)
            Log::Warning("A draw command with a point or size that is not a number is skipped" +
                         (d.source ? " (of '" + d.source->name() + "')" : std::string()) +
                         "; any more such commands are skipped without a word");
        warnedUnplaced = true;
    }
    void Command(const DrawCommand& d) {
        if (!Placed(d)) return Unplaced(d);
        switch (d.kind) {
            case DrawKind::Polygon: ReadHere([&](Outliner& o) { o.Polygon(d); }); break;
            case DrawKind::Band: ReadHere([&](Outliner& o) { o.Band(d); }); break;
            case DrawKind::Sprite: Sprite(d); break;
            case DrawKind::Text: Text(d); break;
        }
    }
    // The command `k` of a chunk read ahead.
    void Command(const DrawCommand& d, const ReadChunk& c, size_t k) {
        if (!c.placed[k]) return Unplaced(d);
        switch (d.kind) {
            case DrawKind::Polygon:
            case DrawKind::Band: Record(c.reading, k == 0 ? 0 : c.ends[k - 1], c.ends[k], true); break;
            case DrawKind::Sprite: Sprite(d); break;
            case DrawKind::Text: Text(d); break;
        }
    }
    // One whole image onto the other (both the screen's size and kind).
    static void Copy(const SDL_Surface* from, SDL_Surface* to) {
        if (from->pitch == to->pitch) std::memcpy(to->pixels, from->pixels, size_t(from->pitch) * size_t(from->h));
        else SDL_BlitSurface(const_cast<SDL_Surface*>(from), nullptr, to, nullptr);
    }
    // Puts the kept layer back over the tiles drawn over since it was last put on the screen.
    void Restore() {
        for (int ty = 0; ty < tilesY; ++ty) {
            uint8_t* row = &drawnOver[size_t(ty) * size_t(tilesX)];
            for (int tx = 0; tx < tilesX;) {
                if (!row[tx]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < tilesX && row[end]) row[end++] = 0;
                const int x0 = tx * TileW, x1 = std::min(w, end * TileW);
                stats.restoredPixels += long(x1 - x0) * long(std::min(h, (ty + 1) * TileH) - ty * TileH);
                PixelOp& op = NextOp(PixelOp::Layer, ty * TileH, std::min(h, (ty + 1) * TileH));
                op.x = x0, op.y = x1;
                tx = end;
            }
        }
    }
    // The whole kept layer on the screen, none of it drawn over.
    void PutLayer() {
        if (screenHoldsLayer) {
            Restore();
        } else {
            PixelOp& op = NextOp(PixelOp::Layer, 0, h);
            op.x = 0, op.y = w;
        }
        std::fill(drawnOver.begin(), drawnOver.end(), uint8_t(0));
        screenHoldsLayer = true;
    }
    // Puts the kept layer on the screen, or the clear, and keeps a new layer when the head of `list` stayed
    // the same as the last frame's: returns how many leading commands the screen already shows.
    size_t Layer(const DrawList& list) {
        if (++frameNumber % MaskAge == 0) ForgetOldMasks();
        // The layer holds world geometry only: it ends at the first text.
        size_t lead = 0;
        while (lead < list.size() && list[lead].kind != DrawKind::Text) ++lead;
        size_t kept = 0;
        if (layerValid && layerList.size() <= lead &&
            std::equal(layerList.begin(), layerList.end(), list.begin(), SamePixels))
            kept = layerList.size();
        else
            layerValid = false;
        // What stayed as it was since the last frame is likely to stay: it becomes the layer. (A kept layer is
        // the head of the last frame's list too.)
        size_t same = kept;
        const size_t before = previous.size();
        previous.resize(lead);
        size_t i = kept;
        for (; i < lead && same == i; ++i) {
            const uint64_t digest = PixelDigest(list[i]);
            if (i < before && previous[i] == digest) ++same;
            previous[i] = digest;
        }
        // The rest only the next frame compares: each is worked out as its command is drawn, its numbers at hand.
        digestFrom = i;
        // A layer grows only once what follows it has held still for a while: redrawing it costs a whole map.
        growing = same > kept ? growing + 1 : 0;
        if (same > kept && layer && (kept == 0 || growing >= GrowAfterFrames)) {
            // Drawn on the screen as usual, then kept.
            Clear();
            for (size_t i = 0; i < same; ++i) Command(list[i]);
            Flush();
            SDL_RenderFlush(renderer);
            Copy(frame, layer);
            std::fill(drawnOver.begin(), drawnOver.end(), uint8_t(0));
            screenHoldsLayer = true;
            layerList.assign(list.begin(), list.begin() + long(same));
            layerValid = true;
            stats.layerRedrawn = true;
            stats.layerCommands = int(same);
            growing = 0;
            return same;
        }
        if (kept == 0) {
            Clear();
            return 0;
        }
        SDL_RenderFlush(renderer);
        PutLayer();
        stats.layerCommands = int(kept);
        return kept;
    }
    // A new image of `fw` x `fh` pixels with its renderer and kept layer; the old ones stay when SDL cannot give
    // them. What the old renderer held goes with it: the pictures are made again as they are drawn, the badges
    // at once, and the kept layer starts anew.
    bool MakeFrame(int fw, int fh, std::string& error) {
        SDL_Surface* newFrame = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, FrameFormat);
        SDL_Renderer* newRenderer = newFrame ? SDL_CreateSoftwareRenderer(newFrame) : nullptr;
        if (!newRenderer) {
            error = std::string(newFrame ? "no renderer: " : "no image: ") + SDL_GetError();
            if (newFrame) SDL_FreeSurface(newFrame);
            return false;
        }
        SDL_Surface* newLayer = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, FrameFormat);
        if (!newLayer) Log::Warning(std::string("No kept layer; every frame is drawn whole: ") + SDL_GetError());
        if (renderer) {
            DropPictures();
            for (auto& [k, a] : sprites)
                if (a.texture) SDL_DestroyTexture(a.texture), a.texture = nullptr;
            SDL_DestroyRenderer(renderer);
        }
        if (frame) SDL_FreeSurface(frame);
        if (layer) SDL_FreeSurface(layer);
        frame = newFrame, renderer = newRenderer, layer = newLayer;
        w = fw, h = fh;
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        if (layer) SDL_SetSurfaceBlendMode(layer, SDL_BLENDMODE_NONE);
        tilesX = layer ? (fw + TileW - 1) / TileW : 0;
        tilesY = layer ? (fh + TileH - 1) / TileH : 0;
        drawnOver.assign(size_t(tilesX) * size_t(tilesY), 0);
        layerValid = screenHoldsLayer = false;
        layerList.clear();
        previous.clear();
        growing = 0;
        return true;
    }
    // The image at the size of the screen's letterboxed area in the window, when it follows the window.
    void FitWindow() {
        if (!presenter || !atWindowSize) return;
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(presenter, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
        const Rect box = Letterbox(logicalW, logicalH, ow, oh);
        const int fw = std::max(1, int(std::lround(box.width))), fh = std::max(1, int(std::lround(box.height)));
        if ((fw == w && fh == h) || (fw == refusedW && fh == refusedH)) return;
        std::string error;
        if (!MakeFrame(fw, fh, error)) {
            refusedW = fw, refusedH = fh;  // said once; tried again at another size
            Log::Warning("The window's frames stay at " + std::to_string(w) + " x " + std::to_string(h) + " pixels, stretched to " +
                         std::to_string(fw) + " x " + std::to_string(fh) + ": " + error);
            return;
        }
        scale = box.width / float(logicalW);
        // The text of the old size is of no more use: its fonts and pictures go, and are made again at the new
        // size as they are drawn, so that a window dragged through many sizes keeps only one size's.
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
        fonts.clear();
        ForgetTexts();
        widths.clear();
    }
    // The window's picture of the image, not yet shown: the image in the letterboxed area, pixel for pixel when
    // it was drawn at that size, the bars black. False when the window cannot take the image.
    bool Compose() {
        SDL_RenderFlush(renderer);
        if (!shown || shownW != w || shownH != h) {
            if (shown) SDL_DestroyTexture(shown);
            shown = SDL_CreateTexture(presenter, FrameFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
            shownW = shown ? w : 0, shownH = shown ? h : 0;
            if (!shown) {
                if (shownRefusedW == w && shownRefusedH == h) return false;  // said once a size
                shownRefusedW = w, shownRefusedH = h;
                Log::Error(std::string("The window cannot show a frame of ") + std::to_string(w) + " x " + std::to_string(h) +
                           " pixels: " + SDL_GetError());
                return false;
            }
            SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
        }
        SDL_UpdateTexture(shown, nullptr, frame->pixels, frame->pitch);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(presenter, &ow, &oh);
        const Rect box = Letterbox(logicalW, logicalH, ow, oh);
        const bool pixelForPixel = int(std::lround(box.width)) == w && int(std::lround(box.height)) == h;
        const SDL_FRect dst = pixelForPixel ? SDL_FRect{std::round(box.x), std::round(box.y), float(w), float(h)}
                                            : SDL_FRect{box.x, box.y, box.width, box.height};
        SDL_SetTextureScaleMode(shown, pixelForPixel ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Bars show only where the image leaves the window uncovered.
        if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < float(ow) || dst.y + dst.h < float(oh)) {
            SDL_SetRenderDrawColor(presenter, 0, 0, 0, 255);
            SDL_RenderClear(presenter);
        }
        SDL_RenderCopyF(presenter, shown, nullptr, &dst);
        return true;
    }
    void Present() {
        if (Compose()) SDL_RenderPresent(presenter);
    }
};

const std::vector<SdlBackend::CutText>& SdlBackend::CutTexts() const { return impl_->cut; }
const SdlBackend::FrameStats& SdlBackend::LastFrameStats() const { return impl_->stats; }
int SdlBackend::DisplayRate() const { return impl_->refreshRate; }
bool SdlBackend::PresentWaitsForDisplay() const { return impl_->vsync; }

std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (options.width <= 0 || options.height <= 0) {
        error = "no screen of " + std::to_string(options.width) + " x " + std::to_string(options.height) + " pixels";
        return nullptr;
    }
    impl->logicalW = options.width;
    impl->logicalH = options.height;
    if (!impl->MakeFrame(options.width, options.height, error)) return nullptr;
    if (options.window) {
        impl->atWindowSize = options.drawAtWindowSize;
        // Touches and the mouse each arrive once, as themselves.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no video: ") + SDL_GetError();
            return nullptr;
        }
        impl->videoStarted = true;
        // A window drawn at its own size takes its pixels where the display has more than it has points.
        const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.drawAtWindowSize ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.windowWidth > 0 ? options.windowWidth : options.width,
                                        options.windowHeight > 0 ? options.windowHeight : options.height, flags);
        if (!impl->window) {
            error = std::string("no window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetWindowMinimumSize(impl->window, 320, 180);
        SDL_GetWindowSize(impl->window, &impl->pointsW, &impl->pointsH);
        Texture2D icon = SpriteArt::Icon(64);
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(impl->window, s);
            SDL_FreeSurface(s);
        }
        const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        impl->presenter = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!impl->presenter) impl->presenter = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | vsync);
        if (!impl->presenter) {
            error = std::string("no renderer: ") + SDL_GetError();
            return nullptr;
        }
        SDL_RendererInfo info{};
        impl->vsync = SDL_GetRendererInfo(impl->presenter, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        SDL_DisplayMode mode{};
        int display = SDL_GetWindowDisplayIndex(impl->window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) impl->refreshRate = mode.refresh_rate;
        impl->shown = SDL_CreateTexture(impl->presenter, FrameFormat, SDL_TEXTUREACCESS_STREAMING, options.width, options.height);
        if (!impl->shown) {
            error = std::string("no screen texture: ") + SDL_GetError();
            return nullptr;
        }
        impl->shownW = options.width, impl->shownH = options.height;
        SDL_SetTextureBlendMode(impl->shown, SDL_BLENDMODE_NONE);
    }
    if (TTF_Init() != 0) {
        error = std::string("no fonts: ") + TTF_GetError();
        return nullptr;
    }
    impl->ttfStarted = true;
    impl->StartCrew(options.drawHelpers);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

void SdlBackend::Draw(const DrawList& list) {
    Impl& m = *impl_;
    m.cut.clear();
    m.stats = {};
    m.FitWindow();
    const DrawList* drawn = &list;
    if (m.scale != 1) {
        FrameScale::Apply(list, m.scale, m.scaledList);
        drawn = &m.scaledList;
    }
    m.BeginFrame();
    size_t i = m.Layer(*drawn);
    m.Hand();  // the kept layer put back by the helpers while the first commands are read
    m.PublishReads(*drawn, i);
    for (const size_t lead = m.previous.size(); i < drawn->size(); ++i) {
        const DrawCommand& d = (*drawn)[i];
        if (const Impl::ReadChunk* c = m.ReadOf(i)) {
            if (i >= m.digestFrom && i < lead) m.previous[i] = c->digests[i - c->from];
            m.Command(d, *c, i - c->from);
        } else {
            if (i >= m.digestFrom && i < lead) m.previous[i] = PixelDigest(d);
            m.Command(d);
        }
    }
    m.EndReads();
    m.EndFrame();
    SDL_RenderFlush(m.renderer);
    if (m.window) m.Present();
}

namespace {
std::optional<Texture2D> Read(SDL_Renderer* r, int w, int h) {
    Texture2D out;
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("The frame cannot be read back: ") + SDL_GetError());
        return std::nullopt;
    }
    return out;
}
}  // namespace

std::optional<Texture2D> SdlBackend::ReadFrame() { return Read(impl_->renderer, impl_->w, impl_->h); }

std::optional<Texture2D> SdlBackend::ReadWindow() {
    Impl& m = *impl_;
    if (!m.presenter) return std::nullopt;
    // Composed afresh and read before it is shown: what a shown picture leaves behind is the driver's to keep.
    if (!m.Compose()) return std::nullopt;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m.presenter, &ow, &oh);
    return Read(m.presenter, ow, oh);
}

bool SdlBackend::PumpEvents() {
    Impl& m = *impl_;
    if (!m.window) return true;
    // Each event's points map by the window's size when it came: one that came before a resize by the old size.
    int& ww = m.pointsW;
    int& wh = m.pointsH;
    auto logical = [&](float x, float y) { return WindowToLogical({x, y}, m.logicalW, m.logicalH, ww, wh); };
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
            case SDL_WINDOWEVENT:
                // The points after a resize map by the new size; the next frame is drawn at it.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ww = std::max(1, e.window.data1), wh = std::max(1, e.window.data2);
                break;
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
    SDL_GetWindowSize(m.window, &ww, &wh);
    ww = std::max(1, ww), wh = std::max(1, wh);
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
