#pragma once
// The sprites of one sheet, loaded by resource path from "<path>.json":
//   { "texture": "EffectIcons.png", "sprites": [ { "name": "Freeze", "rect": [0, 0, 64, 64] } ] }
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteSheet {
public:
    // Every sprite of the sheet in file order; none (logged) when the sheet is missing or unreadable.
    static std::vector<Sprite> LoadAll(std::string_view path);
    // The same from JSON text; `path` names the sheet in messages.
    static std::vector<Sprite> FromJson(std::string_view text, std::string_view path);
};

}  // namespace engine
