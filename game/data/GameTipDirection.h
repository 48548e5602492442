#pragma once
// Side from which a game tip's dialogue shows.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class GameTipDirection : int32_t {
    Center = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::GameTipDirection, "Tarvel.GameTipDirection",
    Center, Up, Down, Left, Right);
