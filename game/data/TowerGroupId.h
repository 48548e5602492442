/*
 * Gives the tower families fixed numbers and lists their names for the engine.
 */
#pragma once
// Tower family.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

// A value-initialised id is 0, which is `Mg`, not `None`.
enum class TowerGroupId : int32_t {
    None = -1,
    Mg = 0,
    Acid = 1,
    Ice = 2,
    Cannon = 3,
    Thunder = 4,
    Droid = 5,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::TowerGroupId, "Tarvel.TowerGroupId",
    None, Mg, Acid, Ice, Cannon, Thunder, Droid);
