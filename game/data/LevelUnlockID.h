/*
 * Gives each unlockable feature, tower and droid its own number, and registers the member names
 * for the engine's field code.
 */
#pragma once
// A feature or tower unlocked by campaign progress; tower and droid members share the names of ItemID's.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

// Towers start at 8, four to a family, so Cannon_2 is 8 + 3 * 4 + 1 = 21; droids follow from 28 in
// the same family order.
enum class LevelUnlockID : int32_t {
    None = 0,
    Shop = 1,
    Mission = 2,
    Droid = 3,
    AirDrop = 4,
    DailyReward = 5,
    Spin = 6,
    Event = 7,
    Mg_1 = 8,
    Mg_2 = 9,
    Mg_3 = 10,
    Mg_4 = 11,
    Acid_1 = 12,
    Acid_2 = 13,
    Acid_3 = 14,
    Acid_4 = 15,
    Ice_1 = 16,
    Ice_2 = 17,
    Ice_3 = 18,
    Ice_4 = 19,
    Cannon_1 = 20,
    Cannon_2 = 21,
    Cannon_3 = 22,
    Cannon_4 = 23,
    Thunder_1 = 24,
    Thunder_2 = 25,
    Thunder_3 = 26,
    Thunder_4 = 27,
    Droid_Mg = 28,
    Droid_Acid = 29,
    Droid_Ice = 30,
    Droid_Cannon = 31,
    Droid_Thunder = 32,
};

}  // namespace Tarvel

// Keeps the enum's order, 0 to 32.
ENGINE_ENUM_NAMES(Tarvel::LevelUnlockID, "LevelUnlockID",
    None, Shop, Mission, Droid, AirDrop, DailyReward, Spin, Event, Mg_1, Mg_2, Mg_3, Mg_4, Acid_1, Acid_2, Acid_3,
    Acid_4, Ice_1, Ice_2, Ice_3, Ice_4, Cannon_1, Cannon_2, Cannon_3, Cannon_4, Thunder_1, Thunder_2, Thunder_3,
    Thunder_4, Droid_Mg, Droid_Acid, Droid_Ice, Droid_Cannon, Droid_Thunder);
