#pragma once
// What the reward presenter leaves to the reward screens: the contents of a chest (the chest shop builds them)
// and the presentation of earned items (fly-in cards), which runs `done` when it ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

struct RewardPresentation {
    static constexpr const char* SeamName = "RewardPresentation";
    virtual ~RewardPresentation() = default;
    // None: the chest is earned as an item.
    virtual std::optional<std::vector<ItemValue>> chestContents(ItemID chest) = 0;
    virtual void present(const std::vector<ItemValue>& items, std::string_view location, std::function<void()> done,
                         bool tapToClose, std::function<void()> x2Reward, float delay, int32_t chestID) = 0;
};

}  // namespace Tarvel
