#pragma once
// Progress state of one mission.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class MissionState : int32_t {
    Achieved = 0,
    NotAchieved = 1,
    Claimed = 2,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::MissionState, "MissionState",
    Achieved, NotAchieved, Claimed);
