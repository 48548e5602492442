#pragma once
// Pictures drawn by code where the game names a sprite we have no image for: a badge whose emblem (a shape
// picked from the name) and rim tell sprites apart, not only their colours; and the game's window icon.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/store/Png.h"

namespace engine {

class SpriteArt {
public:
    static constexpr int side = 64;

    // The same picture for the same name, every run.
    static Texture2D ForName(std::string_view name);
    // The game's icon: a tower with battlements before a gate, on a round shield.
    static Texture2D Icon(int size = 64);

    // Fills a polygon (points in pixels, y down) into the image, blended, 4 x 4 samples a pixel.
    static void FillPolygon(Texture2D& image, const std::vector<Vector2>& points, Color color);
};

}  // namespace engine
