#pragma once
// The chest section of the shop; this least form holds the free-take state that the badges read: whether it
// opens a chest by video now, how many free takes a day it allows and how many were taken today.
#include <cstdint>
#include <string_view>

#include "game/data/Singleton.h"

namespace Tarvel {

class ShopChest : public Singleton<ShopChest> {
public:
    static constexpr std::string_view OpenFreeTodayKey = "ShopChestOpenBasicToday";

    int32_t openFreeToday() const;
    void Start() override;
    void Update() override;

    bool    canOpenByAds = false;
    int32_t MaxOpenFreeOneDay = 5;
};

}  // namespace Tarvel
