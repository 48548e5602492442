#pragma once
// What a skill's cooldown counts.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class CooldownType : int32_t {
    Time = 0,
    HitCount = 1,
    Manual = 2,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::CooldownType, "Tarvel.CooldownType",
    Time, HitCount, Manual);
