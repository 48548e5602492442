#pragma once
// The double reward that the claim overlay offers after a claim: a rewarded video, then a bonus of the screen's base
// entry (Formula.GetBonusValue) granted and saved at once, counted toward the day's bonus limit. Without a watched
// video the player sees "Ads not available" and nothing is granted. The video's answer is taken once.
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

class DoubleReward {
public:
    static constexpr std::string_view BonusTodayKey = "BonusToday";

    // `landed` hears the granted bonus.
    static void Offer(std::string_view location, ItemSourceEarn source, ItemValue base, int32_t chestID,
                      std::function<void(const ItemValue&)> landed = nullptr);
    // The bonus of a watched video: granted, saved and counted. False when there are no player items.
    static bool Grant(std::string_view location, ItemSourceEarn source, ItemValue base, int32_t chestID,
                      const std::function<void(const ItemValue&)>& landed);
};

}  // namespace Tarvel
