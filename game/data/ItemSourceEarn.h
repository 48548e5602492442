#pragma once
// Why an item was earned: passed along with earned items to the reward screens' analytics.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class ItemSourceEarn : int32_t {
    Generic = 0,
    Cheat = 1,
    Campaign = 2,
    EventGoldDigger = 3,
    EventTechFarm = 4,
    AFKReward = 5,
    ChestBasic = 6,
    ChestRare = 7,
    ChestEpic = 8,
    ChestBooster = 9,
    IAP = 10,
    SpecialOffer = 11,
    LuckySpin = 12,
    IdleReward = 13,
    ChestStar = 14,
    MissionDaily = 15,
    MissionWeekly = 16,
    Achievement = 17,
    WatchVideoAds = 18,
    AirDrop = 19,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::ItemSourceEarn, "ItemSourceEarn",
    Generic, Cheat, Campaign, EventGoldDigger, EventTechFarm, AFKReward, ChestBasic, ChestRare, ChestEpic,
    ChestBooster, IAP, SpecialOffer, LuckySpin, IdleReward, ChestStar, MissionDaily, MissionWeekly, Achievement,
    WatchVideoAds, AirDrop);
