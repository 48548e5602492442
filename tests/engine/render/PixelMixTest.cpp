/*
 * Pixel-mixing routines are compared with a slow reference that mixes one channel at a time. A
 * table pairs each routine's call with the pixel it should leave, and one sweep drives that table
 * over many run lengths, starts, alphas and fades, returning the resulting screens so that two
 * instruction sets can be compared byte for byte. A separate test packs runs into rows, as for a
 * kept picture, and checks the row routines on each path the processor runs.
 */
#include "engine/render/PixelMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A channel at a time: (s * k + d * (256 - k)) >> 8, the top byte clear.
uint32_t Mixed(uint32_t s, uint32_t d, uint32_t k) {
    // With s 200, d 100 and k 128 a channel becomes (25600 + 12800) >> 8 = 150. A k of 0 keeps d's
    // colour and 256 gives s exactly, so k runs from 0 to 256 and not to 255.
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 0xff) * k + ((d >> shift) & 0xff) * (256 - k)) >> 8) << shift;
    return out;
}
// Stretches an alpha of 0 to 255 onto 0 to 256 before fading it: from 128 up one is added, so 255
// at fade 256 gives a whole 256. An alpha of 200 at fade 128 gives (201 * 128) >> 8 = 100.
uint32_t Share(uint32_t a, uint32_t fade) { return ((a + (a >> 7)) * fade) >> 8; }

// The alphas a run is made of: all clear, all opaque, all one share between, or mixed with both ends among them.
enum class Alphas { Clear, Opaque, Between, Mixed };
const char* Name(Alphas a) {
    // Kept in the order of the enumerators, since the enumerator's value is the index.
    const char* names[] = {"clear", "opaque", "between", "mixed"};
    return names[int(a)];
}

// What one routine does to a run: each routine's call, and the pixel it should leave at i of a pixel d.
struct Routine {
    const char* name;
    // All routines share this one signature so that they fit a table; each entry picks the
    // arguments it needs. A plain function pointer takes only lambdas that capture nothing.
    void (*call)(const PixelMix&, uint32_t* out, int n, const std::vector<uint32_t>& in,
                 const std::vector<uint32_t>& alphas, const std::vector<uint8_t>& bytes, uint32_t src, uint32_t fade);
    // Here d is the pixel as it was before the call, since the routine overwrites the screen in
    // place.
    uint32_t (*want)(uint32_t d, uint32_t in, uint32_t alpha, uint32_t src, uint32_t fade);
};

const Routine routines[] = {
    {"span", [](const PixelMix& m, uint32_t* out, int n, auto&, auto&, auto&, uint32_t src, uint32_t fade) {
         // The fade serves directly as the share and is kept within 1 to 255: the sweep's 256
         // turns into 1. The expected pixel below applies the same rule, so the two must change
         // together.
         m.span(out, n, src, fade % 256 ? fade % 256 : 1);
     },
     [](uint32_t d, uint32_t, uint32_t, uint32_t src, uint32_t fade) { return Mixed(src, d, fade % 256 ? fade % 256 : 1); }},
    {"picture", [](const PixelMix& m, uint32_t* out, int n, auto& in, auto&, auto&, uint32_t, uint32_t fade) {
         // Each source pixel brings its own alpha in its top byte, which the fade then lessens.
         m.picture(out, in.data(), n, fade);
     },
     [](uint32_t d, uint32_t in, uint32_t, uint32_t, uint32_t fade) { return Mixed(in, d, Share(in >> 24, fade)); }},
    {"alphas", [](const PixelMix& m, uint32_t* out, int n, auto&, auto& alphas, auto&, uint32_t src, uint32_t fade) {
         m.alphas(out, alphas.data(), n, src, fade);
     },
     [](uint32_t d, uint32_t, uint32_t a, uint32_t src, uint32_t fade) { return Mixed(src, d, Share(a, fade)); }},
    {"byte alphas", [](const PixelMix& m, uint32_t* out, int n, auto&, auto&, auto& bytes, uint32_t src, uint32_t fade) {
         m.byteAlphas(out, bytes.data(), n, src, fade);
     },
     [](uint32_t d, uint32_t, uint32_t a, uint32_t src, uint32_t fade) { return Mixed(src, d, Share(a, fade)); }},
    {"opaque", [](const PixelMix& m, uint32_t* out, int n, auto& in, auto&, auto&, uint32_t, uint32_t) {
         // Neither alpha nor fade counts here: even a pixel of alpha 0 is copied, with its top
         // byte cleared.
         m.opaque(out, in.data(), n);
     },
     [](uint32_t, uint32_t in, uint32_t, uint32_t, uint32_t) { return in & 0xffffff; }},
};

// Each routine of `mix` over runs of every length up to 40 from every start within 8 pixels, at clear, opaque,
// in-between and mixed alphas and fades from the least to the whole: the pixels of each run as mixed one by
// one, and the pixels around it untouched. Returns the screens the runs left, one after another.
std::vector<uint32_t> MixEveryRun(const PixelMix& mix) {
    // The padding after the run takes a write of up to 16 pixels too many, where the comparison
    // sees it.
    constexpr int Pad = 16, Most = 40;
    // Besides both ends, 127 and 128 stand on either side of the step in Share.
    const uint32_t someAlphas[] = {0, 1, 127, 128, 254, 255};
    // The fixed seed gives every call the same screens and sources in the same order, which the
    // comparison between two sets relies on.
    std::mt19937 random(7);
    std::vector<uint32_t> screens;
    // Five routines, four kinds of alpha, five fades, eight starts and 40 lengths make 32000 runs.
    for (const Routine& routine : routines)
        for (Alphas kind : {Alphas::Clear, Alphas::Opaque, Alphas::Between, Alphas::Mixed})
            for (uint32_t fade : {1u, 77u, 128u, 255u, 256u})
                for (int start = 0; start < 8; ++start)
                    for (int n = 1; n <= Most; ++n) {
                        const size_t size = size_t(start + n + Pad);
                        std::vector<uint32_t> screen(size), before, in(size), alphas(size);
                        std::vector<uint8_t> bytes(size);
                        for (size_t i = 0; i < size; ++i) {
                            const uint32_t a = kind == Alphas::Clear    ? 0
                                               : kind == Alphas::Opaque ? 255
                                               : kind == Alphas::Between ? 200
                                               : someAlphas[random() % 6];
                            // The screen's top byte is random too, so a run that fails to clear
                            // it, or a write beside the run that does, shows up.
                            screen[i] = random(), in[i] = (random() & 0xffffff) | a << 24, alphas[i] = a;
                            bytes[i] = uint8_t(a);
                        }
                        before = screen;
                        const uint32_t src = random() & 0xffffff;
                        // The inputs are copied from the start on, so their element 0 belongs to
                        // the run's first pixel. They reach past the run's end by the padding.
                        routine.call(mix, screen.data() + start, n, {in.begin() + start, in.end()},
                                     {alphas.begin() + start, alphas.end()}, {bytes.begin() + start, bytes.end()}, src,
                                     fade);
                        for (size_t i = 0; i < size; ++i) {
                            const bool inRun = int(i) >= start && int(i) < start + n;
                            const uint32_t want = inRun ? routine.want(before[i], in[i], alphas[i], src, fade) : before[i];
                            if (screen[i] == want) continue;
                            ADD_FAILURE() << routine.name << ", " << Name(kind) << " alphas, fade " << fade << ", run of "
                                          << n << " from " << start << ": pixel " << i << " is " << std::hex << screen[i]
                                          << ", not " << want;
                            // Stops at the first wrong pixel, as one fault would otherwise report
                            // thousands. An ASSERT macro can't be used in a function that returns
                            // a value.
                            return screens;
                        }
                        screens.insert(screens.end(), screen.begin(), screen.end());
                    }
    return screens;
}

}  // namespace

TEST(PixelMix, TheBaseSetMixesEveryRunAsEachPixelMixedAloneWould) {
    const PixelMix& base = PixelMix::For(PixelMix::Path::Sse2);
    EXPECT_EQ(base.path, PixelMix::Path::Sse2);
    // The returned screens aren't needed here, as the sweep itself reports any wrong pixel.
    MixEveryRun(base);
}

TEST(PixelMix, TheWiderSetLeavesTheVerySameBytesAsTheBaseOne) {
    // The drawing takes the widest set the processor runs.
    const bool wide = PixelMix::Runs(PixelMix::Path::Avx2);
    EXPECT_EQ(PixelMix::Best().path, wide ? PixelMix::Path::Avx2 : PixelMix::Path::Sse2);
    if (!wide) GTEST_SKIP() << "this processor lacks the wider instructions";
    const PixelMix& avx2 = PixelMix::For(PixelMix::Path::Avx2);
    ASSERT_EQ(avx2.path, PixelMix::Path::Avx2);
    const std::vector<uint32_t> wider = MixEveryRun(avx2);
    // Both sweeps draw the same random inputs, so the screens can differ only through the
    // routines.
    EXPECT_TRUE(wider == MixEveryRun(PixelMix::For(PixelMix::Path::Sse2)));
}

TEST(PixelMix, AKeptPicturesRowsMixEachRunAsTheirPixelsMixedAloneWouldOnEveryPath) {
    std::mt19937 random(11);
    for (PixelMix::Path path : {PixelMix::Path::Sse2, PixelMix::Path::Avx2}) {
        if (!PixelMix::Runs(path)) continue;
        const PixelMix& mix = PixelMix::For(path);
        for (int round = 0; round < 200; ++round) {
            // Rows of runs of every length from 1 to 40 with gaps between them, some of them opaque, on a screen
            // wider than the picture.
            constexpr int Width = 300, Height = 3, Pitch = Width + 5;
            std::vector<uint32_t> rows, runs, in(Width * Height), screen(Pitch * Height);
            std::vector<uint8_t> alphas(Width * Height);
            for (int y = 0; y < Height; ++y) {
                // Each row's entry is the index of its first run in the shared list of runs.
                rows.push_back(uint32_t(runs.size()));
                for (int x = int(random() % 4); x < Width - 1;) {
                    const int n = std::min(1 + int(random() % 40), Width - x);
                    // Bits 0 to 14 hold the start, bits 15 to 29 the length and bit 30 the opaque
                    // mark. A start of 2 and a length of 5, marked opaque, pack to 2 + 163840 +
                    // 1073741824.
                    runs.push_back(uint32_t(x) | uint32_t(n) << 15 | uint32_t(random() % 2) << 30);
                    // The gap is 0 to 2 pixels, so some runs touch.
                    x += n + int(random() % 3);
                }
            }
            // One closing entry ends the last row, so the runs of row y lie between rows[y] and
            // rows[y + 1] for every y.
            rows.push_back(uint32_t(runs.size()));
            for (size_t i = 0; i < in.size(); ++i) {
                alphas[i] = uint8_t(random() % 3 == 0 ? 255 : random());
                in[i] = (random() & 0xffffff) | uint32_t(alphas[i]) << 24;
            }
            for (uint32_t& p : screen) p = random();
            const uint32_t fade = std::vector<uint32_t>{1, 128, 255, 256}[round % 4], src = random() & 0xffffff;
            for (bool ofPixels : {false, true}) {
                std::vector<uint32_t> out = screen, want = screen;
                for (int y = 0; y < Height; ++y)
                    for (uint32_t r = rows[y]; r < rows[y + 1]; ++r) {
                        const int from = int(runs[r] & 0x7fff), to = from + int((runs[r] >> 15) & 0x7fff);
                        for (int i = from; i < to; ++i) {
                            // The picture and the screen have different row lengths: pixel 10 of
                            // row 2 is 610 in the picture and 620 on the screen.
                            const int at = y * Width + i, on = y * Pitch + i;
                            const uint32_t colour = ofPixels ? in[at] : src;
                            // The opaque mark counts only at full fade, where the colour is copied
                            // whatever its alpha says. At a lower fade a marked run mixes by its
                            // alphas like any other.
                            want[on] = (runs[r] >> 30) && fade >= 256 ? colour & 0xffffff
                                                                      : Mixed(colour, screen[on], Share(alphas[at], fade));
                        }
                    }
                if (ofPixels) mix.pictureRows(out.data(), Pitch, rows.data(), runs.data(), Height, Width, in.data(), fade);
                else mix.alphaRows(out.data(), Pitch, rows.data(), runs.data(), Height, Width, alphas.data(), src, fade);
                // Whole screens are compared, so the gaps between runs and the five columns beyond
                // the picture must be untouched.
                ASSERT_EQ(out, want) << (path == PixelMix::Path::Avx2 ? "wide" : "base") << " path, "
                                     << (ofPixels ? "pixels" : "alphas") << ", fade " << fade << ", round " << round;
            }
        }
    }
}
