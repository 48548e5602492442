#pragma once
// A named region of a sprite sheet's texture.
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    Rect rect;
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
