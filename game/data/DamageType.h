#pragma once
// Damage kind of a tower's attack.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class DamageType : int32_t {
    Normal = 0,
    MG = 1,
    Acid = 2,
    Ice = 3,
    Cannon = 4,
    Thunder = 5,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::DamageType, "Tarvel.DamageType",
    Normal, MG, Acid, Ice, Cannon, Thunder);
