#pragma once
// A sound in memory: samples as floats in -1..1, interleaved when stereo, at the clip's own rate.
// FromWav reads RIFF/WAVE files of integer PCM, 8-bit (unsigned) or 16-bit (signed), mono or stereo,
// checking every chunk length against the bytes there are; anything else is refused with the reason.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr uint32_t MaxDataBytes = 64u << 20;

    static std::optional<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name, std::string* why = nullptr);

    int Frames() const { return channels > 0 ? int(samples.size() / size_t(channels)) : 0; }
    float Seconds() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0.0f; }

    std::string        name;
    int                sampleRate = 0;
    int                channels = 0;  // 1 or 2
    std::vector<float> samples;
};

}  // namespace engine
