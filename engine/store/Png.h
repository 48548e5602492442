#pragma once
// PNG images for textures kept in the data folder: 8-bit RGBA in memory, rows top to bottom.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Larger images are refused both ways, so that a hostile file cannot make us allocate gigabytes.
inline constexpr int MaxPngSide = 8192;

// Empty (and logged) for an image with no pixels, a wrong buffer size or a side above MaxPngSide.
std::vector<uint8_t> EncodePng(const Image& image);
// Any PNG colour type and depth, converted to 8-bit RGBA; a damaged, truncated or oversized file gives
// nullopt and a log line.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes);

}  // namespace engine
