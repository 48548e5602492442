// PixelMix's wider set: eight pixels at a time, and runs of fewer through lane masks. This file alone is built
// for those instructions (see the folder's CMakeLists.txt); it calls nothing of the standard library, whose shared
// copies it could otherwise replace with ones the base processors cannot run.
#include "engine/render/PixelMix.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace engine {
namespace {

// The base set's four-pixel mix for eight: the unpacking and packing work within each half, so each half mixes
// its four pixels as the base set mixes them.
inline __m256i Mix8(__m256i s, __m256i d, __m256i k) {
    const __m256i zero = _mm256_setzero_si256(), whole = _mm256_set1_epi16(256);
    const __m256i kk = _mm256_or_si256(k, _mm256_slli_epi32(k, 16));
    auto mix = [&](__m256i sc, __m256i dc, __m256i kc) {
        return _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(sc, kc), _mm256_mullo_epi16(dc, _mm256_sub_epi16(whole, kc))), 8);
    };
    const __m256i lo =
        mix(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(kk, kk));
    const __m256i hi =
        mix(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(kk, kk));
    return _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0xffffff));
}
// Mix4Run eight at a time, for `n` of at least eight: the last eight, which may overlap the ones before, are
// worked out first and put back last.
template <class MixAt>
inline void Mix8Run(uint32_t* out, int n, MixAt&& mix) {
    __m256i* lastAt = reinterpret_cast<__m256i*>(out + n - 8);
    const bool ragged = n % 8 != 0;
    const __m256i last = ragged ? mix(n - 8, _mm256_loadu_si256(lastAt)) : _mm256_setzero_si256();
    for (int i = 0; i + 8 <= n; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(at, mix(i, _mm256_loadu_si256(at)));
    }
    if (ragged) _mm256_storeu_si256(lastAt, last);
}
// The same for a run of fewer than eight: the pixels past its end are neither read nor written, and
// `mix(mask, d)` reads only the lanes `mask` keeps of whatever else it reads. The mixed pixels are put back in
// four, two and one of them as `n` holds them (a masked store is slow on some processors).
template <class MixAt>
inline void Mix8Short(uint32_t* out, int n, MixAt&& mix) {
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i mixed = mix(mask, _mm256_maskload_epi32(reinterpret_cast<const int*>(out), mask));
    __m128i part = _mm256_castsi256_si128(mixed);
    if (n & 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), part);
        out += 4, part = _mm256_extracti128_si256(mixed, 1);
    }
    if (n & 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), part);
        out += 2, part = _mm_srli_si128(part, 8);
    }
    if (n & 1) *out = uint32_t(_mm_cvtsi128_si32(part));
}
inline __m256i Share8(__m256i a, __m256i fade) {
    return _mm256_srli_epi32(_mm256_madd_epi16(_mm256_add_epi32(a, _mm256_srli_epi32(a, 7)), fade), 8);
}

[[gnu::always_inline]] inline void Span8(uint32_t* out, int n, uint32_t src, uint32_t k) {
    const __m256i s = _mm256_set1_epi32(int(src)), share = _mm256_set1_epi32(int(k));
    if (n < 8) return Mix8Short(out, n, [&](__m256i, __m256i d) { return Mix8(s, d, share); });
    Mix8Run(out, n, [&](int, __m256i d) { return Mix8(s, d, share); });
}

[[gnu::always_inline]] inline void MixPicture8(uint32_t* out, const uint32_t* in, int n, uint32_t fade) {
    const __m256i f = _mm256_set1_epi32(int(fade));
    if (n < 8)
        return Mix8Short(out, n, [&](__m256i mask, __m256i d) {
            const __m256i p = _mm256_maskload_epi32(reinterpret_cast<const int*>(in), mask);
            return Mix8(p, d, Share8(_mm256_srli_epi32(p, 24), f));
        });
    Mix8Run(out, n, [&](int i, __m256i d) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        return Mix8(p, d, Share8(_mm256_srli_epi32(p, 24), f));
    });
}

[[gnu::always_inline]] inline void MixAlphas8(uint32_t* out, const uint32_t* alphas, int n, uint32_t src, uint32_t fade) {
    const __m256i f = _mm256_set1_epi32(int(fade)), s = _mm256_set1_epi32(int(src));
    if (n < 8)
        return Mix8Short(out, n, [&](__m256i mask, __m256i d) {
            return Mix8(s, d, Share8(_mm256_maskload_epi32(reinterpret_cast<const int*>(alphas), mask), f));
        });
    Mix8Run(out, n, [&](int i, __m256i d) {
        return Mix8(s, d, Share8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(alphas + i)), f));
    });
}

// MixByteAlphas8 for a run of fewer than eight within a row of `width` alphas from `row`: where the row holds
// eight from the run's first alpha, or eight up to its end, they are read at once and moved into place.
[[gnu::always_inline]] inline void MixByteAlphasShort(uint32_t* out, const uint8_t* row, int from, int n, int width,
                                                      uint32_t src, uint32_t fade) {
    const __m256i f = _mm256_set1_epi32(int(fade)), s = _mm256_set1_epi32(int(src));
    const uint8_t* alphas = row + from;
    __m128i eight;
    if (width >= 8) {
        const int start = from + 8 <= width ? from : width - 8;
        eight = _mm_srl_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + start)),
                              _mm_cvtsi32_si128(8 * (from - start)));
    } else {
        long long bytes = 0;  // the run's alphas, a byte each; none read past it
        for (int i = 0; i < n; ++i) bytes |= (long long)alphas[i] << (8 * i);
        eight = _mm_cvtsi64_si128(bytes);
    }
    Mix8Short(out + from, n, [&](__m256i, __m256i d) { return Mix8(s, d, Share8(_mm256_cvtepu8_epi32(eight), f)); });
}

[[gnu::always_inline]] inline void MixByteAlphas8(uint32_t* out, const uint8_t* alphas, int n, uint32_t src, uint32_t fade) {
    if (n < 8) return MixByteAlphasShort(out, alphas, 0, n, n, src, fade);
    const __m256i f = _mm256_set1_epi32(int(fade)), s = _mm256_set1_epi32(int(src));
    Mix8Run(out, n, [&](int i, __m256i d) {
        const __m256i a = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphas + i)));
        return Mix8(s, d, Share8(a, f));
    });
}

[[gnu::always_inline]] inline void CopyOpaque8(uint32_t* out, const uint32_t* in, int n) {
    // A copy reads nothing of `out`, so the last eight may simply be written again.
    const __m256i rgb = _mm256_set1_epi32(0xffffff);
    if (n < 8)
        return Mix8Short(out, n, [&](__m256i mask, __m256i) {
            return _mm256_and_si256(_mm256_maskload_epi32(reinterpret_cast<const int*>(in), mask), rgb);
        });
    auto copy = [&](int i) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)), rgb));
    };
    for (int i = 0; i + 8 <= n; i += 8) copy(i);
    if (n % 8 != 0) copy(n - 8);
}

void AlphaRows8(uint32_t* out, int pitch, const uint32_t* rows, const uint32_t* runs, int count, int width,
                const uint8_t* alphas, uint32_t src, uint32_t fade) {
    const __m256i s = _mm256_set1_epi32(int(src));
    EachKeptRun(rows, runs, count, [&](int y, KeptRun r) {
        uint32_t* row = out + size_t(y) * size_t(pitch);
        const int from = r.from, n = r.n;
        if (!r.opaque || fade < 256) {
            const uint8_t* rowAlphas = alphas + size_t(y) * size_t(width);
            if (n < 8) MixByteAlphasShort(row, rowAlphas, from, n, width, src, fade);
            else MixByteAlphas8(row + from, rowAlphas + from, n, src, fade);
            return;
        }
        // Setting reads nothing of `out`, so the last eight may be set again.
        uint32_t* at = row + from;
        if (n < 8) {
            for (int i = 0; i < n; ++i) at[i] = src;
            return;
        }
        for (int i = 0; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + i), s);
        if (n % 8 != 0) _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + n - 8), s);
    });
}

void PictureRows8(uint32_t* out, int pitch, const uint32_t* rows, const uint32_t* runs, int count, int width,
                  const uint32_t* in, uint32_t fade) {
    EachKeptRun(rows, runs, count, [&](int y, KeptRun r) {
        uint32_t* at = out + size_t(y) * size_t(pitch) + r.from;
        const uint32_t* from = in + size_t(y) * size_t(width) + r.from;
        if (r.opaque && fade >= 256) CopyOpaque8(at, from, r.n);
        else MixPicture8(at, from, r.n, fade);
    });
}

const PixelMix wide{PixelMix::Path::Avx2, Span8,       MixPicture8, MixAlphas8,
                    MixByteAlphas8,       CopyOpaque8, AlphaRows8,  PictureRows8};

}  // namespace

const PixelMix* const PixelMix::avx2 = &wide;

}  // namespace engine
#else
namespace engine {
const PixelMix* const PixelMix::avx2 = nullptr;
}  // namespace engine
#endif
