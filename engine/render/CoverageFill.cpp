#include "engine/render/CoverageFill.h"

#include "engine/render/PixelMix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// The cells of a row of the shape's box: its pixels and two past its end, run on to a whole number of four (the
// sums read four cells at a time), so that each row starts on 16 bytes.
inline int CellStride(int W) { return (W + 2 + 3) & ~3; }

// The whole number at or above `v`, as int(std::ceil(v)) gives it for a `v` within an int's range, without the
// library's rounding: the cut towards zero, one more when it fell short.
inline int CeilInt(float v) {
    const int t = int(v);
    return t + int(float(t) < v);
}

// A pixel's channels moved towards the source's by `k` / 256, as PixelMix mixes them: for the runs too short
// to be worth a call.
inline uint32_t Mix(uint32_t s, uint32_t d, uint32_t k) {
    return ((((s & 0xff00ff) * k + (d & 0xff00ff) * (256 - k)) >> 8) & 0xff00ff) |
           ((((s & 0x00ff00) * k + (d & 0x00ff00) * (256 - k)) >> 8) & 0x00ff00);
}

// `n` pixels from `out` moved towards `src` by `k` / 256: set outright when opaque, untouched at none.
inline void Span(const PixelMix& mix, uint32_t* out, int n, uint32_t src, int k) {
    if (k >= 256) {
        std::fill_n(out, n, src);
    } else if (k > 0) {
        if (n >= 4) mix.span(out, n, src, uint32_t(k));
        else
            for (int i = 0; i < n; ++i) out[i] = Mix(src, out[i], uint32_t(k));
    }
}

}  // namespace

void CoverageFill::Contour(const Vector2* p, size_t n, bool hole) {
    if (n < 3) return;
    // Each point with the next one round, the last with the first.
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t next = i + 1 == n ? 0 : i + 1;
        area += p[i].x * p[next].y - p[next].x * p[i].y;
    }
    // Solid contours run one way round and holes the other, whichever way they were given.
    const bool reverse = (area < 0) != hole;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[i], b = p[i + 1 == n ? 0 : i + 1];
        edges_.push_back(reverse ? Edge{b, a} : Edge{a, b});
    }
}

inline void CoverageFill::Bounds(float& lx, float& ly, float& hx, float& hy) const {
    lx = ly = 1e30f, hx = hy = -1e30f;
    for (const Edge& e : edges_) {
        lx = std::min({lx, e.a.x, e.b.x}), hx = std::max({hx, e.a.x, e.b.x});
        ly = std::min({ly, e.a.y, e.b.y}), hy = std::max({hy, e.a.y, e.b.y});
    }
}

void CoverageFill::Accumulate(int x0, int y0, int W, int /*H*/, int rowLo, int rowHi) {
    const int stride = CellStride(W), rows = rowHi - rowLo;
    // The cells stay zero between shapes: only those an edge touched are read, and put back to zero. The rows
    // run on to whole groups of four, for the sums taken four rows at a time.
    const size_t cells = size_t(stride) * size_t((rows + 3) & ~3);
    if (area_.size() < cells) area_.resize(cells, 0.0f);
    // The cells each row's edges touched, from its first to its last (none: first past last).
    rowFirst_.assign(size_t(rows), W + 2);
    rowLast_.assign(size_t(rows), -1);
    int* const firsts = rowFirst_.data();
    int* const lasts = rowLast_.data();
    const float fw = float(W);
    // Each edge adds, to the pixels it crosses and the one after, the share of the row's height it covers to
    // their right; the running sum along a row is then the coverage of each pixel. Left of the box counts at its
    // first pixel, right of it at its end.
    for (const Edge& e : edges_) {
        Vector2 a{e.a.x - float(x0), e.a.y - float(y0)}, b{e.b.x - float(x0), e.b.y - float(y0)};
        if (a.y == b.y) continue;
        float dir = 1;
        if (a.y > b.y) std::swap(a, b), dir = -1;
        const float dxdy = (b.x - a.x) / (b.y - a.y);
        // (Above the box, cutting towards zero and rounding down both come to row 0.) A row's top and where the
        // edge crosses it are the same numbers whichever row the rows worked out start at.
        const int rowFrom = std::max(rowLo, int(a.y)), rowTo = std::min(rowHi, CeilInt(b.y));
        if (rowFrom >= rowTo) continue;
        // A row's bottom is the next one's top, and where the edge crosses it too: each is worked out once.
        float top = std::max(float(rowFrom), a.y);
        float xTop = std::clamp(a.x + (top - a.y) * dxdy, 0.0f, fw);
        float* row = &area_[size_t(rowFrom - rowLo) * size_t(stride)];
        for (int y = rowFrom; y < rowTo; ++y, row += stride) {
            const int r = y - rowLo;
            const float bottom = std::min(float(y + 1), b.y);
            const float xBottom = std::clamp(a.x + (bottom - a.y) * dxdy, 0.0f, fw);
            float xa = xTop, xb = xBottom;
            const float height = bottom - top;
            top = bottom, xTop = xBottom;
            if (height <= 0) continue;
            const float d = height * dir;
            if (xa > xb) std::swap(xa, xb);
            const int ia = int(xa), ib = std::min(CeilInt(xb), W + 1);
            if (ib <= ia + 1) {
                // Within one pixel: its part left of the edge's middle goes to it, the rest to the next.
                const float mid = 0.5f * (xa + xb) - float(ia);
                row[ia] += d * (1 - mid);
                row[ia + 1] += d * mid;
                firsts[r] = std::min(firsts[r], ia), lasts[r] = std::max(lasts[r], ia + 1);
                continue;
            }
            // Across several pixels: the covered area grows along the edge's run.
            const float s = 1 / (xb - xa), fa = xa - float(ia), fb = xb - float(ib) + 1;
            const float first = 0.5f * s * (1 - fa) * (1 - fa), last = 0.5f * s * fb * fb;
            row[ia] += d * first;
            if (ib == ia + 2) {
                row[ia + 1] += d * (1 - first - last);
            } else {
                const float second = s * (1.5f - fa);
                row[ia + 1] += d * (second - first);
                for (int x = ia + 2; x < ib - 1; ++x) row[x] += d * s;
                const float before = second + float(ib - ia - 3) * s;
                row[ib - 1] += d * (1 - before - last);
            }
            row[ib] += d * last;
            firsts[r] = std::min(firsts[r], ia), lasts[r] = std::max(lasts[r], ib);
        }
    }
}

template <class Run>
void CoverageFill::Sweep(int x0, int y0, int W, int H, int rowLo, int rowHi, Run&& run) {
    Accumulate(x0, y0, W, H, rowLo, rowHi);
    const int stride = CellStride(W);
    // Row by row, left to right, through the touched cells; where they hold nothing the coverage holds: a run
    // at a time. (An untouched cell holds nothing, so walking it or skipping it is the same.)
    for (int y = rowLo; y < rowHi; ++y) {
        int x = rowFirst_[size_t(y - rowLo)];
        const int last = rowLast_[size_t(y - rowLo)];
        if (x > last) continue;
        float* row = &area_[size_t(y - rowLo) * size_t(stride)];
        float sum = 0, cover = 0;
        if (x > 0) run(y, 0, std::min(x, W), cover);
        while (x <= last) {
            if (row[x] == 0) {
                int end = x + 1;
                while (end <= last && row[end] == 0) ++end;
                if (x < W) run(y, x, std::min(end, W) - x, cover);
                x = end;
                continue;
            }
            if (x < W) {
                sum += row[x];
                cover = std::min(std::fabs(sum), 1.0f);
                run(y, x, 1, cover);
            }
            row[x++] = 0;
        }
        if (x < W) run(y, x, W - x, cover);
    }
    edges_.clear();
}

template <class Row>
void CoverageFill::RowAlphas(int W, int H, Row&& row) {
    const int stride = CellStride(W);
    if (rowAlpha_.size() < 4 * size_t(stride)) rowAlpha_.resize(4 * size_t(stride));
    uint32_t* const alphas = rowAlpha_.data();
    for (int r = 0; r < H; r += 4) {
        const int rows = std::min(4, H - r);
        int lo = stride, hi = -1;  // the cells the group's rows touched
        for (int k = 0; k < rows; ++k)
            if (rowFirst_[size_t(r + k)] <= rowLast_[size_t(r + k)])
                lo = std::min(lo, rowFirst_[size_t(r + k)]), hi = std::max(hi, rowLast_[size_t(r + k)]);
        if (hi < 0) continue;
        float* const cells = &area_[size_t(r) * size_t(stride)];
        const int sumTo = std::min(hi, W - 1);  // the last cell whose alpha is wanted
        const int start = std::min(lo, sumTo) & ~3;  // from a cell on 16 bytes, and up to `sumTo` at least
#if defined(__SSE2__)
        // A row in each lane, its cells added in turn from the left as the plain sum adds them, so each lane's
        // sums are the very ones of its row alone. The cells outside a row's touched ones hold zero, and adding
        // zero leaves a sum as it is; the group's cells are read four columns at a time and put back to zero.
        const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)), one = _mm_set1_ps(1.0f);
        const __m128 full = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps();
        auto alpha4 = [&](__m128 sum) {
            return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_and_ps(sum, absMask), one), full), half));
        };
        __m128 sum = zero;
        for (int c = start; c <= hi; c += 4) {
            float* at = cells + c;
            __m128 c0 = _mm_loadu_ps(at), c1 = _mm_loadu_ps(at + stride), c2 = _mm_loadu_ps(at + 2 * stride),
                   c3 = _mm_loadu_ps(at + 3 * stride);
            _mm_storeu_ps(at, zero), _mm_storeu_ps(at + stride, zero), _mm_storeu_ps(at + 2 * stride, zero),
                _mm_storeu_ps(at + 3 * stride, zero);
            if (c > sumTo) continue;
            _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
            sum = _mm_add_ps(sum, c0);
            __m128 a0 = _mm_castsi128_ps(alpha4(sum));
            sum = _mm_add_ps(sum, c1);
            __m128 a1 = _mm_castsi128_ps(alpha4(sum));
            sum = _mm_add_ps(sum, c2);
            __m128 a2 = _mm_castsi128_ps(alpha4(sum));
            sum = _mm_add_ps(sum, c3);
            __m128 a3 = _mm_castsi128_ps(alpha4(sum));
            _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
            _mm_storeu_ps(reinterpret_cast<float*>(alphas + c), a0);
            _mm_storeu_ps(reinterpret_cast<float*>(alphas + stride + c), a1);
            _mm_storeu_ps(reinterpret_cast<float*>(alphas + 2 * stride + c), a2);
            _mm_storeu_ps(reinterpret_cast<float*>(alphas + 3 * stride + c), a3);
        }
#else
        for (int k = 0; k < rows; ++k) {
            float* cell = cells + size_t(k) * size_t(stride);
            uint32_t* out = alphas + size_t(k) * size_t(stride);
            float sum = 0;
            for (int i = start; i <= sumTo; ++i) sum += cell[i], out[i] = uint32_t(std::min(std::fabs(sum), 1.0f) * 255 + 0.5f);
            std::fill(cell + start, cell + hi + 1, 0.0f);
        }
#endif
        for (int k = 0; k < rows; ++k) {
            const int first = rowFirst_[size_t(r + k)], last = rowLast_[size_t(r + k)];
            if (first <= last) row(r + k, alphas + size_t(k) * size_t(stride), first, std::min(last, W - 1));
        }
    }
}

long CoverageFill::FillRows(uint32_t* pixels, int pitch, int width, int height, uint32_t rgb, float alpha,
                            int rowFrom, int rowTo) {
    if (edges_.empty() || alpha <= 0) {
        edges_.clear();
        return 0;
    }
    float lx, ly, hx, hy;
    Bounds(lx, ly, hx, hy);
    const int x0 = std::max(0, int(std::floor(lx))), x1 = std::min(width, int(std::ceil(hx)));
    const int y0 = std::max(0, int(std::floor(ly))), y1 = std::min(height, int(std::ceil(hy)));
    if (x0 >= x1 || y0 >= y1 || !std::isfinite(lx + hx + ly + hy)) {
        edges_.clear();
        return 0;
    }
    // The box's rows within those asked for; the coverage is worked out from the whole box's corner whatever
    // the rows, so that each row comes out as it does when the shape is filled at once.
    const int lo = std::clamp(rowFrom, y0, y1) - y0, hi = std::clamp(rowTo, y0, y1) - y0;
    if (lo >= hi) {
        edges_.clear();
        return long(x1 - x0) * (y1 - y0);
    }
    const uint32_t src = rgb & 0xffffff;
    const PixelMix& mix = PixelMix::Best();
    Sweep(x0, y0, x1 - x0, y1 - y0, lo, hi, [&](int y, int x, int n, float cover) {
        Span(mix, pixels + size_t(y + y0) * size_t(pitch) + size_t(x0 + x), n, src, int(cover * alpha * 256 + 0.5f));
    });
    return long(x1 - x0) * (y1 - y0);
}

bool CoverageFill::MaskBox(long maxPixels, int& x0, int& y0, int& W, int& H) {
    float lx, ly, hx, hy;
    Bounds(lx, ly, hx, hy);
    if (edges_.empty() || !std::isfinite(lx + hx + ly + hy) || hx - lx > 32000 || hy - ly > 32000) {
        edges_.clear();
        return false;
    }
    x0 = int(std::floor(lx)), y0 = int(std::floor(ly));
    const int x1 = int(std::ceil(hx)), y1 = int(std::ceil(hy));
    if (x0 >= x1 || y0 >= y1 || long(x1 - x0) * (y1 - y0) > maxPixels) {
        edges_.clear();
        return false;
    }
    W = x1 - x0, H = y1 - y0;
    return true;
}

CoverageFill::Picture CoverageFill::Mask(uint32_t rgb, int& x, int& y, long maxPixels) {
    x = y = 0;
    int x0, y0, W, H;
    if (!MaskBox(maxPixels, x0, y0, W, H)) return {};
    std::vector<uint8_t> alphas(size_t(W) * size_t(H), 0);
    Accumulate(x0, y0, W, H, 0, H);
    RowAlphas(W, H, [&](int r, const uint32_t* rowAlphas, int first, int end) {
        uint8_t* out = &alphas[size_t(r) * size_t(W)];
        for (int i = first; i <= end; ++i) out[i] = uint8_t(rowAlphas[i]);
        if (const uint32_t rest = rowAlphas[end]; rest > 0) std::fill(out + end + 1, out + W, uint8_t(rest));
    });
    edges_.clear();
    x = x0, y = y0;
    return Picture(std::move(alphas), rgb & 0xffffff, W, H);
}

template <class Row>
bool CoverageFill::ScreenRows(long maxPixels, int x, int y, int width, int height, float alpha, uint32_t& fade,
                              Row&& row) {
    int x0, y0, W, H;
    if (!MaskBox(maxPixels, x0, y0, W, H)) return false;
    fade = uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 256 + 0.5f);
    if (fade == 0) {
        edges_.clear();
        return false;
    }
    Accumulate(x0, y0, W, H, 0, H);
    // Each row's mask alphas as Mask makes them, cut to the screen's columns. Past the last touched cell the
    // coverage holds to the row's end.
    const int left = x + x0, top = y + y0;
    const int from = std::max(0, -left), to = std::min(W, width - left);  // the box's columns on the screen
    RowAlphas(W, H, [&](int r, uint32_t* alphas, int first, int end) {
        int stop = end + 1;
        if (const uint32_t rest = alphas[end]; rest > 0 && stop < W) std::fill(alphas + stop, alphas + W, rest), stop = W;
        const int py = top + r, a0 = std::max(first, from), a1 = std::min(stop, to);
        if (py >= 0 && py < height && a0 < a1) row(py, left + a0, alphas + a0, a1 - a0);
    });
    edges_.clear();
    return true;
}

void CoverageFill::BlendMask(uint32_t* pixels, int pitch, int width, int height, uint32_t rgb, int x, int y,
                             float alpha, long maxPixels) {
    // Each row mixed as Blend mixes it (a clear pixel mixes to itself).
    const uint32_t src = rgb & 0xffffff;
    const PixelMix& mix = PixelMix::Best();
    uint32_t fade = 0;
    ScreenRows(maxPixels, x, y, width, height, alpha, fade, [&](int py, int px, const uint32_t* alphas, int n) {
        mix.alphas(pixels + size_t(py) * size_t(pitch) + size_t(px), alphas, n, src, fade);
    });
}

void CoverageFill::KeepMaskRows(MaskRows& out, int width, int height, uint32_t rgb, int x, int y, float alpha,
                                long maxPixels) {
    out.rows.clear(), out.alphas.clear();
    out.top = out.bottom = 0;
    // The rows as BlendMask picks them, their alphas copied out.
    out.rgb = rgb & 0xffffff;
    ScreenRows(maxPixels, x, y, width, height, alpha, out.fade, [&](int py, int px, const uint32_t* alphas, int n) {
        if (out.rows.empty()) out.top = py;
        out.bottom = py + 1;
        out.rows.push_back({py, px, n, uint32_t(out.alphas.size())});
        out.alphas.insert(out.alphas.end(), alphas, alphas + n);
    });
}

void CoverageFill::BlendRows(uint32_t* pixels, int pitch, const MaskRows& rows, int rowFrom, int rowTo) {
    if (rows.rows.empty() || rows.bottom <= rowFrom || rows.top >= rowTo) return;
    const PixelMix& mix = PixelMix::Best();
    for (const MaskRows::Row& r : rows.rows)
        if (r.y >= rowFrom && r.y < rowTo)
            mix.alphas(pixels + size_t(r.y) * size_t(pitch) + size_t(r.x), rows.alphas.data() + r.at, r.n, rows.rgb, rows.fade);
}

namespace {

// The rectangle from (x0, y0) to (x1, y1), its corners put in order and cut to the screen, and the whole pixels it
// spans, from (ix0, iy0) to (ix1, iy1); false when it covers none of the screen or `alpha` is none.
inline bool CutRect(int width, int height, float& x0, float& y0, float& x1, float& y1, float alpha, int& ix0, int& iy0,
                    int& ix1, int& iy1) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f), x1 = std::min(x1, float(width)), y1 = std::min(y1, float(height));
    if (x0 >= x1 || y0 >= y1 || alpha <= 0) return false;
    ix0 = int(x0), ix1 = int(std::ceil(x1)), iy0 = int(y0), iy1 = int(std::ceil(y1));
    return true;
}

}  // namespace

long CoverageFill::RectPixels(int width, int height, float x0, float y0, float x1, float y1, float alpha) {
    int ix0, iy0, ix1, iy1;
    if (!CutRect(width, height, x0, y0, x1, y1, alpha, ix0, iy0, ix1, iy1)) return 0;
    return long(ix1 - ix0) * (iy1 - iy0);
}

long CoverageFill::FillRectRows(uint32_t* pixels, int pitch, int width, int height, float x0, float y0, float x1,
                                float y1, uint32_t rgb, float alpha, int rowFrom, int rowTo) {
    int ix0, iy0, ix1, iy1;
    if (!CutRect(width, height, x0, y0, x1, y1, alpha, ix0, iy0, ix1, iy1)) return 0;
    // How much of a pixel's span [i, i + 1) lies within [lo, hi).
    auto span = [](int i, float lo, float hi) { return std::max(0.0f, std::min(float(i + 1), hi) - std::max(float(i), lo)); };
    const uint32_t src = rgb & 0xffffff;
    const PixelMix& mix = PixelMix::Best();
    // The end pixels by their own cover, the ones between them by the row's; the shares are worked out again only
    // when the row's cover changes (every row but the first and the last covers the same), and a row whose three
    // shares agree is mixed in one stretch.
    const float left = span(ix0, x0, x1), right = span(ix1 - 1, x0, x1);
    float rowCover = -1;
    int kl = 0, k = 0, kr = 0;
    for (int y = std::max(iy0, rowFrom); y < std::min(iy1, rowTo); ++y) {
        const float cy = span(y, y0, y1) * alpha;
        if (cy != rowCover) {
            rowCover = cy;
            k = int(cy * 256 + 0.5f), kl = int(cy * left * 256 + 0.5f), kr = int(cy * right * 256 + 0.5f);
        }
        uint32_t* out = pixels + size_t(y) * size_t(pitch);
        if (ix1 - 1 == ix0) {
            Span(mix, out + ix0, 1, src, kl);
        } else if (kl == k && kr == k) {
            Span(mix, out + ix0, ix1 - ix0, src, k);
        } else {
            Span(mix, out + ix0, 1, src, kl);
            Span(mix, out + ix0 + 1, ix1 - ix0 - 2, src, k);
            Span(mix, out + ix1 - 1, 1, src, kr);
        }
    }
    return long(ix1 - ix0) * (iy1 - iy0);
}

CoverageFill::Picture::Picture(std::vector<uint32_t> px, int w, int h) : width(w), height(h), pixels(std::move(px)) {
    if (w <= 0 || h <= 0 || w >= (1 << 15) || pixels.size() < size_t(w) * size_t(h)) {
        width = height = 0;
        pixels.clear();
        return;
    }
    FindRuns([&](size_t at) { return pixels[at] >> 24; });
}

CoverageFill::Picture::Picture(std::vector<uint8_t> a, uint32_t colour, int w, int h)
    : width(w), height(h), alphas(std::move(a)), rgb(colour & 0xffffff) {
    if (w <= 0 || h <= 0 || w >= (1 << 15) || alphas.size() < size_t(w) * size_t(h)) {
        width = height = 0;
        alphas.clear();
        return;
    }
    FindRuns([&](size_t at) { return uint32_t(alphas[at]); });
}

template <class AlphaAt>
void CoverageFill::Picture::FindRuns(AlphaAt&& alphaAt) {
    const int w = width, h = height;
    rows.reserve(size_t(h) + 1);
    for (int y = 0; y < h; ++y) {
        rows.push_back(uint32_t(runs.size()));
        const size_t row = size_t(y) * size_t(w);
        auto alpha = [&](int x) { return alphaAt(row + size_t(x)); };
        // Runs of pixels not clear; within one, a long enough stretch of opaque pixels is a run of its own (a
        // short one is mixed with the rest: at full cover the mix gives the pixel itself).
        constexpr int LongOpaque = 16;
        auto add = [&](int from, int to, bool opaque) {
            if (to > from) runs.push_back(KeptRun::Pack(from, to - from, opaque));
        };
        for (int x = 0; x < w;) {
            if (alpha(x) == 0) {
                ++x;
                continue;
            }
            int start = x;  // the part of the run not yet added
            for (; x < w && alpha(x) != 0;) {
                if (alpha(x) != 255) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < w && alpha(end) == 255) ++end;
                if (end - x >= LongOpaque) add(start, x, false), add(x, end, true), start = end;
                x = end;
            }
            add(start, x, false);
        }
    }
    rows.push_back(uint32_t(runs.size()));
}

namespace {

// Each run of the rows of a picture of w x h pixels blended with its top left at (x, y), cut to the screen:
// `mix(out, row, from, to, opaque)` draws it, `row` the index of the picture row's first pixel and `opaque` whether
// the run may be copied outright (never below full fade). A picture whose columns all fall on the screen needs no
// run cut: `whole(out, firstRow, count)` draws its rows on the screen, from the one at `firstRow`, at once.
template <class Mix, class Whole>
void EachRun(uint32_t* pixels, int pitch, int width, int height, int w, int h, const uint32_t* rows, const uint32_t* runs,
             int x, int y, uint32_t fade, Mix&& mix, Whole&& whole) {
    const int x0 = std::max(0, -x), x1 = std::min(w, width - x);
    const int y0 = std::max(0, -y), y1 = std::min(h, height - y);
    if (y0 >= y1) return;
    if (x0 == 0 && x1 == w) {
        whole(pixels + size_t(y0 + y) * size_t(pitch) + size_t(x), y0, y1 - y0);
        return;
    }
    const bool full = fade >= 256;
    for (int py = y0; py < y1; ++py) {
        uint32_t* out = pixels + size_t(py + y) * size_t(pitch) + size_t(x);
        const size_t row = size_t(py) * size_t(w);
        for (uint32_t r = rows[size_t(py)]; r < rows[size_t(py) + 1]; ++r) {
            const KeptRun run = KeptRun::Of(runs[r]);
            const int from = std::max(x0, run.from), to = std::min(x1, run.from + run.n);
            if (to > from) mix(out, row, from, to, run.opaque && full);
        }
    }
}

}  // namespace

void CoverageFill::Blend(uint32_t* pixels, int pitch, int width, int height, const AlphaPicture& pic, int x, int y,
                         float alpha) {
    const uint32_t fade = uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 256 + 0.5f);
    if (fade == 0 || pic.width <= 0) return;
    // Each pixel moved towards the colour by its alpha, as its picture in full would be.
    const PixelMix& mix = PixelMix::Best();
    EachRun(pixels, pitch, width, height, pic.width, pic.height, pic.rows, pic.runs, x, y, fade,
            [&](uint32_t* out, size_t row, int from, int to, bool opaque) {
                if (opaque) std::fill_n(out + from, to - from, pic.rgb);
                else mix.byteAlphas(out + from, pic.alphas + row + from, to - from, pic.rgb, fade);
            },
            [&](uint32_t* out, int first, int count) {
                mix.alphaRows(out, pitch, pic.rows + first, pic.runs, count, pic.width,
                              pic.alphas + size_t(first) * size_t(pic.width), pic.rgb, fade);
            });
}

void CoverageFill::Blend(uint32_t* pixels, int pitch, int width, int height, const Picture& pic, int x, int y, float alpha) {
    if (pic.width <= 0) return;
    if (pic.pixels.empty()) {
        Blend(pixels, pitch, width, height,
              AlphaPicture{pic.width, pic.height, pic.rgb, pic.rows.data(), pic.runs.data(), pic.alphas.data()}, x, y, alpha);
        return;
    }
    const uint32_t fade = uint32_t(std::clamp(alpha, 0.0f, 1.0f) * 256 + 0.5f);
    if (fade == 0) return;
    const PixelMix& mix = PixelMix::Best();
    EachRun(pixels, pitch, width, height, pic.width, pic.height, pic.rows.data(), pic.runs.data(), x, y, fade,
            [&](uint32_t* out, size_t row, int from, int to, bool opaque) {
                const uint32_t* in = &pic.pixels[row];
                // Each pixel moved towards the picture's by its alpha, as Span does (at 256 the sums give the
                // picture's pixel itself).
                if (opaque) mix.opaque(out + from, in + from, to - from);
                else mix.picture(out + from, in + from, to - from, fade);
            },
            [&](uint32_t* out, int first, int count) {
                mix.pictureRows(out, pitch, pic.rows.data() + first, pic.runs.data(), count, pic.width,
                                pic.pixels.data() + size_t(first) * size_t(pic.width), fade);
            });
}

std::vector<uint32_t> CoverageFill::Scale(const uint8_t* rgba, int pw, int ph, float sx, float sy, float sw, float sh,
                                         int w, int h, bool mirrorX, bool mirrorY, uint32_t tint) {
    std::vector<uint32_t> out;
    if (w <= 0 || h <= 0) return out;
    out.assign(size_t(w) * size_t(h), 0);
    if (!rgba || pw <= 0 || ph <= 0) return out;
    // Where each output column or row samples: its centre mapped into the part, kept inside the part and the
    // picture; the two source pixels around it and the weight of the second.
    struct Tap {
        int a, b;
        float t;
    };
    auto taps = [](int n, float from, float size, int limit, bool mirror) {
        std::vector<Tap> taken(size_t(n), Tap{});
        const float lo = std::clamp(from, 0.0f, float(limit - 1));
        const float hi = std::clamp(std::max(from, from + size - 1), lo, float(limit - 1));
        for (int i = 0; i < n; ++i) {
            const int at = mirror ? n - 1 - i : i;
            const float s = std::clamp(from + (float(at) + 0.5f) * size / float(n) - 0.5f, lo, hi);
            const int a = int(std::floor(s));
            taken[size_t(i)] = {a, std::min(a + 1, limit - 1), s - float(a)};
        }
        return taken;
    };
    const std::vector<Tap> xs = taps(w, sx, sw, pw, mirrorX), ys = taps(h, sy, sh, ph, mirrorY);
    const float tr = float((tint >> 16) & 0xff) / 255, tg = float((tint >> 8) & 0xff) / 255, tb = float(tint & 0xff) / 255;
    for (int y = 0; y < h; ++y) {
        const Tap& ty = ys[size_t(y)];
        const uint8_t* r0 = rgba + size_t(ty.a) * size_t(pw) * 4;
        const uint8_t* r1 = rgba + size_t(ty.b) * size_t(pw) * 4;
        for (int x = 0; x < w; ++x) {
            const Tap& tx = xs[size_t(x)];
            const uint8_t* p[4] = {r0 + tx.a * 4, r0 + tx.b * 4, r1 + tx.a * 4, r1 + tx.b * 4};
            const float k[4] = {(1 - tx.t) * (1 - ty.t), tx.t * (1 - ty.t), (1 - tx.t) * ty.t, tx.t * ty.t};
            float a = 0, r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const float ka = k[i] * float(p[i][3]);
                a += ka, r += ka * float(p[i][0]), g += ka * float(p[i][1]), b += ka * float(p[i][2]);
            }
            if (a <= 0) continue;
            auto byte = [](float v) { return uint32_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            out[size_t(y) * size_t(w) + size_t(x)] =
                byte(a) << 24 | byte(r / a * tr) << 16 | byte(g / a * tg) << 8 | byte(b / a * tb);
        }
    }
    return out;
}

}  // namespace engine
