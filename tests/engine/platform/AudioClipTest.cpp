/*
 * Builds small WAV files in memory and checks what the reader makes of them: decoded samples for
 * good files, an exact reason for bad ones. A layout starts out as a valid file, a test changes
 * the fields it cares about, and the builder turns it into bytes without checking them, so faulty
 * values reach the reader unchanged.
 */
#include "engine/platform/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// WAV numbers are stored low byte first; the 32-bit version relies on this by writing its low half
// first.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void Tag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// A WAV file built field by field, so tests can bend any one of them.
struct WavLayout {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    // Read as signed low-byte-first values these are 0x4000 and 0xc000, that is 16384 and -16384,
    // and dividing by 32768 gives the two samples.
    std::vector<uint8_t> data = {0x00, 0x40, 0x00, 0xc0};  // 16-bit: 0.5, -0.5
    // Both deltas are added to the true length when it is written, so 0 means an honest header.
    int riffSizeDelta = 0;
    int dataSizeDelta = 0;
    bool extraChunkFirst = false;
};

std::vector<uint8_t> Build(const WavLayout& s) {
    std::vector<uint8_t> b;
    Tag(b, "RIFF");
    // Holds the place of the RIFF length, which is known once the rest has been written and is
    // filled in at the end.
    Put32(b, 0);
    Tag(b, "WAVE");
    if (s.extraChunkFirst) {
        Tag(b, "LIST");
        // The length says 3 but four bytes follow, since RIFF chunks start at even offsets. A
        // reader that skips just 3 would look for the next chunk one byte early.
        Put32(b, 3);
        b.insert(b.end(), {1, 2, 3, 0});  // odd size, padded
    }
    Tag(b, "fmt ");
    Put32(b, 16);
    Put16(b, s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.rate * s.channels * s.bits / 8);
    Put16(b, uint32_t(s.channels * s.bits / 8));
    Put16(b, s.bits);
    Tag(b, "data");
    Put32(b, uint32_t(int(s.data.size()) + s.dataSizeDelta));
    b.insert(b.end(), s.data.begin(), s.data.end());
    // The RIFF length leaves out its own tag and length field, 8 bytes together: the default file
    // has 48 bytes and stores 40.
    uint32_t riff = uint32_t(int(b.size()) - 8 + s.riffSizeDelta);
    std::memcpy(b.data() + 4, &riff, 4);
    return b;
}

TEST(AudioClip, ReadsEightAndSixteenBitMonoAndStereo) {
    auto mono16 = AudioClip::FromWav(Build({}), "a");
    ASSERT_TRUE(mono16);
    EXPECT_EQ(mono16->name, "a");
    EXPECT_EQ(mono16->sampleRate, 22050);
    EXPECT_EQ(mono16->Frames(), 2);
    EXPECT_EQ(mono16->samples, (std::vector<float>{0.5f, -0.5f}));

    WavLayout stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    // 8-bit samples are unsigned with silence at 128, so 192 becomes 64 / 128 = 0.5 and 0 becomes
    // -1. Left and right alternate, making two frames of four bytes.
    stereo8.data = {128, 255, 0, 192};
    stereo8.extraChunkFirst = true;
    auto clip = AudioClip::FromWav(Build(stereo8), "b");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->Frames(), 2);
    EXPECT_EQ(clip->samples, (std::vector<float>{0.0f, 127.0f / 128.0f, -1.0f, 0.5f}));
}

TEST(AudioClip, RefusesTruncatedAndHostileFiles) {
    struct Case { const char* what; WavLayout layout; const char* why; };
    auto with = [](auto change) { WavLayout s; change(s); return s; };
    // Comparing the reason as well as the refusal shows that the intended check fired. That is why
    // the 24-bit case resizes its data to 6 bytes, two whole frames: a partial frame cannot be
    // what is refused.
    std::vector<Case> cases = {
        {"riff longer than file", with([](WavLayout& s) { s.riffSizeDelta = 100; }), "truncated: the RIFF length runs past the end"},
        {"data longer than file", with([](WavLayout& s) { s.dataSizeDelta = 1000; s.riffSizeDelta = 0; }), "truncated: a chunk runs past the end"},
        {"huge data length", with([](WavLayout& s) { s.dataSizeDelta = 0x7ffffff0; }), "truncated: a chunk runs past the end"},
        {"compressed", with([](WavLayout& s) { s.format = 2; }), "not integer PCM"},
        {"float", with([](WavLayout& s) { s.format = 3; }), "not integer PCM"},
        {"six channels", with([](WavLayout& s) { s.channels = 6; }), "only mono and stereo are supported"},
        {"no channels", with([](WavLayout& s) { s.channels = 0; }), "only mono and stereo are supported"},
        {"24-bit", with([](WavLayout& s) { s.bits = 24; s.data.resize(6); }), "only 8-bit and 16-bit samples are supported"},
        {"rate zero", with([](WavLayout& s) { s.rate = 0; }), "sample rate out of range"},
        {"half a frame", with([](WavLayout& s) { s.data.resize(3); }), "data length is not a whole number of frames"},
        {"no samples", with([](WavLayout& s) { s.data.clear(); }), "no samples"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(AudioClip::FromWav(Build(c.layout), "x", &why)) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
    // Every prefix of a good file is refused, never read past its end.
    auto good = Build({});
    // The lengths inside still describe the whole file, so even a cut within the last samples
    // leaves the RIFF length too long.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(AudioClip::FromWav(std::span(good.data(), n), "x")) << "prefix " << n;
}

}  // namespace
}  // namespace engine
