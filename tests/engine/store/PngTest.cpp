/*
 * Checks that EncodePng and DecodePng give back the same pixels, and that the decoder turns other
 * colour types into RGBA and refuses damaged files. Good files come from the encoder or, for
 * formats besides RGBA, from libpng used directly. Bad ones are made from a good file by cutting
 * it, flipping bits or declaring another size in its header. Each refusal must leave one line in
 * the log, except in the test of caller caps, which looks at the reason given instead.
 */
#include "engine/store/Png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <random>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Fills all four channels, alpha included, so a decoder that swapped channels or altered colour by
// alpha would not match. The same seed gives the same image each time.
Texture2D Noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Texture2D img{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
    for (auto& b : img.rgba) b = uint8_t(rng());
    return img;
}

// Writes rows in any colour type with libpng itself, to check that decoding converts them to RGBA.
struct RawPng {
    int width, height, colourType, bitDepth;
    bool interlaced = false;
    // Each row is already packed as the file stores it: a 1-bit image has eight pixels to a byte,
    // and a 16-bit one has the high byte first.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette = {};
    std::vector<uint8_t> paletteAlpha = {};
};
// Builds the file in memory. libpng hands its output in pieces to the callback, which finds the
// vector through the io pointer and appends to it.
std::vector<uint8_t> Write(const RawPng& raw) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), d, d + n);
        },
        nullptr);
    png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colourType,
                 raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alpha must be set before png_write_info, which writes the chunks that
    // come ahead of the image data.
    if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), int(raw.palette.size()));
    if (!raw.paletteAlpha.empty())
        png_set_tRNS(png, info, raw.paletteAlpha.data(), int(raw.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (auto& r : raw.rows) rows.push_back(const_cast<png_bytep>(r.data()));
    // Takes the rows as a whole image and makes all the Adam7 passes itself when the file is
    // interlaced.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(Png, RgbaRoundTripsExactly) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {17, 5}, {180, 180}, {1000, 1}}) {
        Texture2D img = Noise(w, h, unsigned(w * 31 + h));
        std::vector<uint8_t> bytes = EncodePng(img);
        ASSERT_FALSE(bytes.empty());
        auto back = DecodePng(bytes);
        ASSERT_TRUE(back) << w << "x" << h;
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->rgba, img.rgba) << w << "x" << h;
    }
}

TEST(Png, OtherColourTypesDecodeToRgba) {
    struct Case { const char* name; RawPng raw; std::vector<uint8_t> rgba; };
    // Expected values follow from the format. In "gray 1" the top two bits are the pixels, so 1
    // gives 255 and 0 gives 0. In "rgb 16" the high byte of each sample remains, 0x1234 becoming
    // 0x12. In the palette case the indices are 1 then 0: entry 1 has no alpha of its own and is
    // opaque, entry 0 has alpha 7.
    std::vector<Case> cases{
        {"gray 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x10, 0xF0}}}, {0x10, 0x10, 0x10, 255, 0xF0, 0xF0, 0xF0, 255}},
        {"gray 1", {2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0b1000'0000}}}, {255, 255, 255, 255, 0, 0, 0, 255}},
        {"gray alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0x40, 0x80}}}, {0x40, 0x40, 0x40, 0x80}},
        {"rgb 16", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}},
         {0x12, 0x56, 0x9A, 255}},
        {"palette with alpha",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 0}}, {{1, 2, 3}, {4, 5, 6}}, {7}},
         {4, 5, 6, 255, 1, 2, 3, 7}},
        {"interlaced rgb",
         {3, 3, PNG_COLOR_TYPE_RGB, 8, true, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18},
                                               {19, 20, 21, 22, 23, 24, 25, 26, 27}}},
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255,
          19, 20, 21, 255, 22, 23, 24, 255, 25, 26, 27, 255}},
    };
    for (auto& c : cases) {
        auto img = DecodePng(Write(c.raw));
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(img->width, c.raw.width) << c.name;
        EXPECT_EQ(img->height, c.raw.height) << c.name;
        EXPECT_EQ(img->rgba, c.rgba) << c.name;
    }
}

// Rewrites the IHDR size of a PNG and fixes its checksum, so only the size is wrong.
std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
    // The width starts at byte 16, after the 8-byte signature and the chunk's length and type, and
    // the height follows at 20. Both are big-endian: 100,000 is 0x000186A0 and is stored as 00 01
    // 86 A0.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = uint8_t(w >> (24 - 8 * i));
        png[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from byte
    // 12, with the result stored at 29.
    uint32_t crc = uint32_t(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

TEST(Png, DamagedOrHostileFilesAreRefused) {
    std::vector<uint8_t> good = EncodePng(Noise(64, 64, 7));
    ASSERT_FALSE(good.empty());
    ASSERT_TRUE(DecodePng(WithDeclaredSize(good, 64, 64)));  // the checksum fix itself is right

    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases{
        {"empty", {}},
        {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"huge declared size", WithDeclaredSize(good, 100'000, 100'000)},
        {"wide beyond the cap", WithDeclaredSize(good, MaxPngSide + 1, 1)},
        {"zero width", WithDeclaredSize(good, 0, 64)},
        {"largest size, little data", WithDeclaredSize(good, MaxPngSide, MaxPngSide)},
    };
    std::vector<uint8_t> flipped = good;
    // The middle of a noise image lies in the compressed pixels, so the header stays good and the
    // fault is met only while reading image data.
    flipped[good.size() / 2] ^= 0x55;
    cases.push_back({"damaged image data", flipped});
    // The cuts fall inside the header chunk (20), right after it (33), inside the start of the
    // next chunk (40), in the image data, and one byte before the 12-byte end chunk.
    for (size_t cut : {size_t(20), size_t(33), size_t(40), good.size() / 2, good.size() - 13})
        cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(cut))});

    for (auto& [name, bytes] : cases) {
        LogCapture log;
        EXPECT_FALSE(DecodePng(bytes)) << name << " " << bytes.size();
        EXPECT_EQ(log.Lines().size(), 1u) << name;
    }
}

TEST(Png, EncodeRefusesImagesWithoutMatchingPixels) {
    // A 2x2 image needs 16 bytes, so 15 is one short. The last image has exactly the bytes its
    // size calls for, which leaves its width as the only reason to refuse it.
    for (const Texture2D& img : {Texture2D{}, Texture2D{2, 2, std::vector<uint8_t>(15)}, Texture2D{-1, 4, {}},
                             Texture2D{MaxPngSide + 1, 1, std::vector<uint8_t>(size_t(MaxPngSide + 1) * 4)}}) {
        LogCapture log;
        EXPECT_TRUE(EncodePng(img).empty()) << img.width << "x" << img.height;
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A caller's cap refuses a larger image from its header alone (libpng's header check refuses it), and
// takes any image that fits, whatever its shape.
TEST(Png, ACallersCapRefusesLargerImagesFromTheirHeader) {
    // The declared size goes into the header and the maximum to the decoder. The pixels are those
    // of a 64x64 image in each case.
    struct Case {
        const char* name;
        uint32_t declaredWidth, declaredHeight;
        int maxWidth, maxHeight;
        bool decodes;
    };
    const Case cases[] = {
        {"exactly the cap", 64, 64, 64, 64, true},
        {"below the cap", 64, 64, 256, 256, true},
        {"one wider", 64, 64, 63, 64, false},
        {"one taller", 64, 64, 64, 63, false},
        {"largest size declared, little data", MaxPngSide, MaxPngSide, 256, 256, false},
        {"a cap above the largest side is the largest side", MaxPngSide + 1, 1, MaxPngSide * 2, MaxPngSide * 2, false},
        {"no room at all", 64, 64, 0, 64, false},
    };
    const std::vector<uint8_t> good = EncodePng(Noise(64, 64, 11));
    ASSERT_FALSE(good.empty());
    for (const Case& c : cases) {
        LogCapture log;
        auto image = DecodePng(WithDeclaredSize(good, c.declaredWidth, c.declaredHeight), c.maxWidth, c.maxHeight);
        EXPECT_EQ(bool(image), c.decodes) << c.name;
        if (image) {
            EXPECT_EQ(image->width, 64) << c.name;
        }
        // With a cap of zero only the refusal is checked, not its wording.
        if (!c.decodes && c.maxWidth > 0) {
            // This is libpng's own message for a bad header. It shows that the image was refused
            // there, and not later for having too little data.
            EXPECT_TRUE(log.Contains("Invalid IHDR data")) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
