#pragma once
// Control mode of a battle.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class GameModeControl : int32_t {
    Tower_Defense = 0,
    Gauntlet_Defense = 1,
    Story_Defense = 2,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::GameModeControl, "Tarvel.GameModeControl",
    Tower_Defense, Gauntlet_Defense, Story_Defense);
