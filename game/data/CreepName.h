#pragma once
// The creep kinds by name. The level generators find a kind's creep row by the member's name; the Tier_ members are
// placeholders that the quest generator reads as "a creep of that tier".
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class CreepName : int32_t {
    LinhCoBan = 0,
    Support = 1,
    MayBay = 2,
    Speeder = 3,
    Tank = 4,
    BossTank = 5,
    BossRobo = 6,
    BossFly = 7,
    MayBayTo = 8,
    BossMayBay = 9,
    Carrier = 10,
    HoiSuc = 11,
    NoiKhung = 12,
    TangHinh = 13,
    ChanTo = 14,
    SnowBall = 15,
    XacTrang = 16,
    Mummy = 17,
    MummyBettle = 18,
    Transporter = 19,
    HoldBomb = 20,
    Pharaoh = 21,
    DaoTac = 22,
    LinhCoBanElite = 23,
    SpeederElite = 24,
    SpeederDiamond = 25,
    LinhCoBanDiamond = 26,
    CarrierSolo = 27,
    Police = 28,
    Tier_0 = 29,
    Tier_1 = 30,
    Tier_2 = 31,
    Tier_3 = 32,
    Tier_4 = 33,
    Tier_5 = 34,
    Tier_8888 = 35,
    Tier_9999 = 36,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::CreepName, "Tarvel.CreepName",
    LinhCoBan, Support, MayBay, Speeder, Tank, BossTank, BossRobo, BossFly, MayBayTo, BossMayBay, Carrier, HoiSuc,
    NoiKhung, TangHinh, ChanTo, SnowBall, XacTrang, Mummy, MummyBettle, Transporter, HoldBomb, Pharaoh, DaoTac,
    LinhCoBanElite, SpeederElite, SpeederDiamond, LinhCoBanDiamond, CarrierSolo, Police, Tier_0, Tier_1, Tier_2,
    Tier_3, Tier_4, Tier_5, Tier_8888, Tier_9999);
