#pragma once
// PNG images for textures kept in the data folder: 8-bit RGBA in memory, rows top to bottom.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Larger images are refused both ways, so that a hostile file cannot make us allocate gigabytes.
inline constexpr int MaxPngSide = 8192;

// Empty (and logged) for an image with no pixels, a wrong buffer size or a side above MaxPngSide.
std::vector<uint8_t> EncodePng(const Texture2D& image);
// Any PNG colour type and depth, converted to 8-bit RGBA; a damaged, truncated or oversized file gives
// nullopt and a log line. An image wider than maxWidth or taller than maxHeight (each capped at MaxPngSide)
// is refused from its header, before any pixel memory is taken.
std::optional<Texture2D> DecodePng(std::span<const uint8_t> bytes, int maxWidth = MaxPngSide,
                                   int maxHeight = MaxPngSide);

}  // namespace engine
