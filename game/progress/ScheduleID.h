/*
 * Gives timers and clock resets one shared set of numbers, so that definitions, running tasks and
 * special offers can refer to the same schedule, and lists the enumerator names for the engine.
 */
#pragma once
// A named device-clock schedule.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

// The numbers are written out and skip 1, so they do not serve as indexes into an array.
enum class ScheduleID : int32_t {
    IdleReward = 0,
    DailyReward = 2,
    Basic_Chest = 3,
    Shop_Gem_Free = 4,
    Shop_Coin_Free = 5,
    Shop_Booster_Free = 6,
    Lucky_Spin_Free = 7,
    Special_Offers_Daily = 8,
    Special_Offers_Weekly = 9,
    Special_Offers_Hot_Deal_0 = 10,
    Special_Offers_Hot_Deal_1 = 11,
    Special_Offers_Hot_Deal_2 = 12,
    Special_Offers_Hot_Deal_3 = 13,
    Daily_Mission = 14,
    Weekly_Mission = 15,
    Weekly_Mission_Daily = 16,
    UserPlayDay = 17,
    PlayCard = 18,
    EventTowerTrainee = 19,
    EventTechFarm = 20,
    EventDailyQuest = 21,
    EventQuestJunior = 22,
    EventQuestMidlevel = 23,
    EventQuestSenior = 24,
    // Means no timer. A value-initialised ScheduleID is 0, which is IdleReward, so None has to be
    // set explicitly.
    None = 9999,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::ScheduleID, "ScheduleID",
    IdleReward, DailyReward, Basic_Chest, Shop_Gem_Free, Shop_Coin_Free, Shop_Booster_Free, Lucky_Spin_Free,
    Special_Offers_Daily, Special_Offers_Weekly, Special_Offers_Hot_Deal_0, Special_Offers_Hot_Deal_1,
    Special_Offers_Hot_Deal_2, Special_Offers_Hot_Deal_3, Daily_Mission, Weekly_Mission, Weekly_Mission_Daily,
    UserPlayDay, PlayCard, EventTowerTrainee, EventTechFarm, EventDailyQuest, EventQuestJunior, EventQuestMidlevel,
    EventQuestSenior, None);
