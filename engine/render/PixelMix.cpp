#include "engine/render/PixelMix.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// A pixel's channels moved towards the source's by `k` / 256, (s * k + d * (256 - k)) >> 8 each (red and blue
// together, then green), the top byte clear: at 256 the source itself, at 0 the pixel itself.
inline uint32_t Mix(uint32_t s, uint32_t d, uint32_t k) {
    return ((((s & 0xff00ff) * k + (d & 0xff00ff) * (256 - k)) >> 8) & 0xff00ff) |
           ((((s & 0x00ff00) * k + (d & 0x00ff00) * (256 - k)) >> 8) & 0x00ff00);
}

// A mask alpha's share at a fade, as a picture's pixel is mixed by it.
inline uint32_t Share(uint32_t a, uint32_t fade) { return ((a + (a >> 7)) * fade) >> 8; }

#if defined(__SSE2__)
// Mix for four pixels at once, each by the share in its lane of `k`: a channel's sums stay below 2^16, so they
// are worked in 16-bit lanes and come out the very same.
inline __m128i Mix4(__m128i s, __m128i d, __m128i k) {
    const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
    const __m128i kk = _mm_or_si128(k, _mm_slli_epi32(k, 16));  // each pixel's share in both its halves
    auto mix = [&](__m128i sc, __m128i dc, __m128i kc) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(sc, kc), _mm_mullo_epi16(dc, _mm_sub_epi16(whole, kc))), 8);
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(kk, kk));
    const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(kk, kk));
    return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0xffffff));
}
// `n` pixels (at least four) from `out`, each put to `mix(i, d)` for the four from i whose pixels are d: four
// at a time, and the last four, which may overlap the ones before, worked out first from the pixels as they
// were and put back last, so that every pixel is mixed once from its own value.
template <class MixAt>
inline void Mix4Run(uint32_t* out, int n, MixAt&& mix) {
    __m128i* lastAt = reinterpret_cast<__m128i*>(out + n - 4);
    const bool ragged = n % 4 != 0;
    const __m128i last = ragged ? mix(n - 4, _mm_loadu_si128(lastAt)) : _mm_setzero_si128();
    for (int i = 0; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(out + i);
        _mm_storeu_si128(at, mix(i, _mm_loadu_si128(at)));
    }
    if (ragged) _mm_storeu_si128(lastAt, last);
}
// Share for four alphas (each at most 255) at once.
inline __m128i Share4(__m128i a, __m128i fade) {
    return _mm_srli_epi32(_mm_madd_epi16(_mm_add_epi32(a, _mm_srli_epi32(a, 7)), fade), 8);
}
#endif

void Span(uint32_t* out, int n, uint32_t src, uint32_t k) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i s = _mm_set1_epi32(int(src)), share = _mm_set1_epi32(int(k));
        Mix4Run(out, n, [&](int, __m128i d) { return Mix4(s, d, share); });
        return;
    }
#endif
    for (int i = 0; i < n; ++i) out[i] = Mix(src, out[i], k);
}

void MixPicture(uint32_t* out, const uint32_t* in, int n, uint32_t fade) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i f = _mm_set1_epi32(int(fade));
        Mix4Run(out, n, [&](int i, __m128i d) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            return Mix4(p, d, Share4(_mm_srli_epi32(p, 24), f));
        });
        return;
    }
#endif
    for (int i = 0; i < n; ++i) out[i] = Mix(in[i], out[i], Share(in[i] >> 24, fade));
}

void MixAlphas(uint32_t* out, const uint32_t* alphas, int n, uint32_t src, uint32_t fade) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i f = _mm_set1_epi32(int(fade)), s = _mm_set1_epi32(int(src));
        Mix4Run(out, n, [&](int i, __m128i d) {
            return Mix4(s, d, Share4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(alphas + i)), f));
        });
        return;
    }
#endif
    for (int i = 0; i < n; ++i) out[i] = Mix(src, out[i], Share(alphas[i], fade));
}

void MixByteAlphas(uint32_t* out, const uint8_t* alphas, int n, uint32_t src, uint32_t fade) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i f = _mm_set1_epi32(int(fade)), s = _mm_set1_epi32(int(src)), zero = _mm_setzero_si128();
        Mix4Run(out, n, [&](int i, __m128i d) {
            int four;
            std::memcpy(&four, alphas + i, 4);
            const __m128i a = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
            return Mix4(s, d, Share4(a, f));
        });
        return;
    }
#endif
    for (int i = 0; i < n; ++i) out[i] = Mix(src, out[i], Share(alphas[i], fade));
}

void CopyOpaque(uint32_t* out, const uint32_t* in, int n) {
    for (int i = 0; i < n; ++i) out[i] = in[i] & 0xffffff;
}

void AlphaRows(uint32_t* out, int pitch, const uint32_t* rows, const uint32_t* runs, int count, int width,
               const uint8_t* alphas, uint32_t src, uint32_t fade) {
    EachKeptRun(rows, runs, count, [&](int y, KeptRun r) {
        uint32_t* at = out + size_t(y) * size_t(pitch) + r.from;
        if (r.opaque && fade >= 256) {
            for (int i = 0; i < r.n; ++i) at[i] = src;
        } else {
            MixByteAlphas(at, alphas + size_t(y) * size_t(width) + r.from, r.n, src, fade);
        }
    });
}

void PictureRows(uint32_t* out, int pitch, const uint32_t* rows, const uint32_t* runs, int count, int width,
                 const uint32_t* in, uint32_t fade) {
    EachKeptRun(rows, runs, count, [&](int y, KeptRun r) {
        uint32_t* at = out + size_t(y) * size_t(pitch) + r.from;
        const uint32_t* from = in + size_t(y) * size_t(width) + r.from;
        if (r.opaque && fade >= 256) CopyOpaque(at, from, r.n);
        else MixPicture(at, from, r.n, fade);
    });
}

}  // namespace

const PixelMix PixelMix::sse2{Path::Sse2, Span, MixPicture, MixAlphas, MixByteAlphas, CopyOpaque, AlphaRows, PictureRows};

bool PixelMix::Runs(Path path) {
    if (path == Path::Sse2) return true;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    return avx2 && __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

const PixelMix& PixelMix::For(Path path) { return path == Path::Avx2 && Runs(path) ? *avx2 : sse2; }

const PixelMix& PixelMix::Best() {
    static const PixelMix& best = For(Path::Avx2);
    return best;
}

}  // namespace engine
