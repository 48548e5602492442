#pragma once
// The chest section of the shop; this least form holds the free-take state that the badges read: whether it
// opens a chest by video now, how many free takes a day it allows and how many were taken today.
#include <string_view>

#include "game/rewards/ShopFreeModule.h"

namespace Tarvel {

class ShopChest : public ShopFreeModule<ShopChest> {
public:
    static constexpr std::string_view OpenFreeTodayKey = "ShopChestOpenBasicToday";
};

}  // namespace Tarvel
