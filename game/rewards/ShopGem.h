#pragma once
// The gem section of the shop; this least form holds the free-take state that the badges read: whether it
// gives gems by video now, how many free takes a day it allows and how many were taken today.
#include <string_view>

#include "game/rewards/ShopFreeModule.h"

namespace Tarvel {

class ShopGem : public ShopFreeModule<ShopGem> {
public:
    static constexpr std::string_view OpenFreeTodayKey = "ShopGemFreeOpenToday";
};

}  // namespace Tarvel
