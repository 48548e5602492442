/*
 * Turns the bytes of a WAV file into an AudioClip of float samples. FromWav checks the outer
 * header, then walks the chunks in order, taking the layout from the format chunk and returning as
 * soon as it has converted a data chunk. The format must therefore come before the data, while
 * other chunks are skipped. A failed check ends the parse with no clip and a reason for the
 * caller.
 */
#include "engine/platform/AudioClip.h"

#include <cstring>

namespace engine {
namespace {

// Puts little-endian bytes together one by one, so neither the alignment of p nor the host's byte
// order matters. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

std::optional<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<AudioClip> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    uint32_t riffSize = U32(bytes.data() + 4);
    // The RIFF length counts from byte 8, so it includes the four bytes of "WAVE". A 144-byte file
    // states 136 and leaves 132 for chunks; bytes past the stated length are ignored.
    if (riffSize < 4 || riffSize > bytes.size() - 8) return fail("truncated: the RIFF length runs past the end");
    std::span<const uint8_t> body = bytes.subspan(12, riffSize - 4);

    bool haveFormat = false;
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t pos = 0;
    // pos never passes body.size(), which keeps this unsigned subtraction from wrapping.
    while (body.size() - pos >= 8) {
        const uint8_t* head = body.data() + pos;
        uint32_t size = U32(head + 4);
        pos += 8;
        if (size > body.size() - pos) return fail("truncated: a chunk runs past the end");
        const uint8_t* data = body.data() + pos;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16) return fail("format chunk too short");
            if (U16(data) != 1) return fail("not integer PCM");
            channels = U16(data + 2);
            rate = U32(data + 4);
            uint16_t blockAlign = U16(data + 12);
            bits = U16(data + 14);
            if (channels != 1 && channels != 2) return fail("only mono and stereo are supported");
            if (bits != 8 && bits != 16) return fail("only 8-bit and 16-bit samples are supported");
            if (rate < 4000 || rate > 192000) return fail("sample rate out of range");
            if (blockAlign != channels * bits / 8) return fail("block alignment does not match the format");
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The frame and sample sizes below come from the format; without it they would be 0
            // and used as divisors.
            if (!haveFormat) return fail("data before the format chunk");
            size_t frameBytes = size_t(channels * bits / 8);
            if (size == 0) return fail("no samples");
            if (size > MaxDataBytes) return fail("too long");
            if (size % frameBytes != 0) return fail("data length is not a whole number of frames");
            AudioClip clip;
            clip.name = std::move(name);
            clip.sampleRate = int(rate);
            clip.channels = channels;
            size_t count = size / size_t(bits / 8);
            clip.samples.resize(count);
            // 8-bit samples are centred on 128: 0 gives -1, 128 gives 0, 255 about 0.992. 16-bit
            // samples are signed, and -32768 gives -1.
            for (size_t i = 0; i < count; ++i)
                clip.samples[i] = bits == 8 ? (float(data[i]) - 128.0f) / 128.0f
                                            : float(int16_t(U16(data + 2 * i))) / 32768.0f;
            return clip;
        }
        pos += size + (size & 1);  // chunks are padded to an even length
        // The last chunk may lack its padding byte; stopping at the end keeps pos in range for the
        // loop test.
        if (pos > body.size()) pos = body.size();
    }
    return fail(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace engine
