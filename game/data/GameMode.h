/*
 * Defines the play modes as fixed 32-bit values and registers their names, so a new mode belongs
 * in both lists.
 */
#pragma once
// Play mode of a battle.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class GameMode : int32_t {
    Campaign = 0,
    Event_Tech_Farm = 1,
    Event_Tower_Trainee = 2,
    Expedition = 3,
    DailyQuest = 4,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::GameMode, "Tarvel.GameMode",
    Campaign, Event_Tech_Farm, Event_Tower_Trainee, Expedition, DailyQuest);
