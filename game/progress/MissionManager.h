#pragma once
// The one entry point of mission progress: reports from anywhere in the game reach the daily, weekly and
// achievement lists, for the id and its "_Lv1" and "_Lv2" variants, once the player's highest level is 4.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/progress/MissionID.h"

namespace Tarvel {

class ItemManager;

class MissionManager {
public:
    static void Achieve(MissionID missionID, int32_t achievedCount);
    // Routes the item manager's mission reports (gem spends) here; the token unsubscribes.
    static engine::EventToken ListenTo(ItemManager& items);
};

}  // namespace Tarvel
