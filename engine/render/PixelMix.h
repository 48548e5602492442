#pragma once
// The loops that mix runs of 32-bit pixels (0x00RRGGBB) towards a colour or a picture, as CoverageFill blends
// shapes and pictures: one set in the vector instructions every build has, one in the wider ones of newer
// processors (eight pixels at a time), giving the very same bytes. The wider set is used where the processor
// has it; both stay callable, so that they can be checked against each other.
#include <cstdint>

namespace engine {

// A kept picture's or mask's run of pixels in one word: its first pixel, its length (each below 2^15) and whether it
// is opaque. Each file has its own copy (the wider set's file is built for other instructions).
namespace {
struct KeptRun {
    int from, n;
    bool opaque;
    static uint32_t Pack(int from, int n, bool opaque) {
        return uint32_t(from) | uint32_t(n) << 15 | uint32_t(opaque) << 30;
    }
    static KeptRun Of(uint32_t run) { return {int(run & 0x7fff), int((run >> 15) & 0x7fff), (run >> 30) != 0}; }
};
// `fn(y, run)` for each run of `count` rows, row y's from its entry in `rows` to the next one's in `runs`.
template <class Fn>
void EachKeptRun(const uint32_t* rows, const uint32_t* runs, int count, Fn&& fn) {
    for (int y = 0; y < count; ++y)
        for (uint32_t r = rows[y]; r < rows[y + 1]; ++r) fn(y, KeptRun::Of(runs[r]));
}
}  // namespace

struct PixelMix {
    enum class Path { Sse2, Avx2 };

    // The set the drawing uses: the widest this processor runs, chosen once.
    static const PixelMix& Best();
    // The set of a path; the base one where this build or processor lacks `path`.
    static const PixelMix& For(Path path);
    // Whether this build and processor run `path`.
    static bool Runs(Path path);

    Path path;
    // `n` pixels from `out` moved towards `src` by `k` / 256 (0 < k < 256): (s * k + d * (256 - k)) >> 8 per
    // channel, the top byte clear.
    void (*span)(uint32_t* out, int n, uint32_t src, uint32_t k);
    // `n` pixels moved towards a straight-alpha picture's (0xAARRGGBB) by their alphas at `fade` (1 to 256).
    void (*picture)(uint32_t* out, const uint32_t* in, int n, uint32_t fade);
    // `n` pixels moved towards `src` by mask alphas (0 to 255) at `fade`, kept one to a word or one to a byte.
    void (*alphas)(uint32_t* out, const uint32_t* alphas, int n, uint32_t src, uint32_t fade);
    void (*byteAlphas)(uint32_t* out, const uint8_t* alphas, int n, uint32_t src, uint32_t fade);
    // `n` picture pixels copied in outright, their alphas dropped.
    void (*opaque)(uint32_t* out, const uint32_t* in, int n);
    // `count` rows of a kept picture, `pitch` pixels apart from `out`, each row's runs (KeptRun) from its entry in
    // `rows` to the next one's in `runs`, mixed as above from its `width` alphas or pixels; an opaque run is set
    // outright at the whole fade (256), mixed below it.
    void (*alphaRows)(uint32_t* out, int pitch, const uint32_t* rows, const uint32_t* runs, int count, int width,
                      const uint8_t* alphas, uint32_t src, uint32_t fade);
    void (*pictureRows)(uint32_t* out, int pitch, const uint32_t* rows, const uint32_t* runs, int count, int width,
                        const uint32_t* in, uint32_t fade);

private:
    static const PixelMix sse2;
    static const PixelMix* const avx2;  // none where the build has no such path
};

}  // namespace engine
