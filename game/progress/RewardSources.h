#pragma once
// What the player-progress managers read of the reward screens and the menu above them: the reward presenter that
// earns and shows a list of items, the shop's booster draw, the shop modules' free takes, the lucky spin's video
// spins, the towers' upgrade state and events, and whether the menu is the current scene.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"
#include "game/data/TowerGroupId.h"
#include "game/progress/NoticeID.h"

namespace Tarvel {

struct RewardSources {
    static constexpr const char* SeamName = "RewardSources";
    virtual ~RewardSources() = default;

    // What a shop badge reads of its module: whether it can give its free item by video now, and the free takes
    // left today (MaxOpenFreeOneDay - openFreeToday).
    struct ShopFreeState {
        bool    canOpenByAds = false;
        int32_t freeLeftToday = 0;
    };

    // The reward presenter's OnShowList(source, items, location, done, tapToClose, x2Reward, delay, chestID), which
    // earns and saves the items before it presents them; false when it could not earn them.
    virtual bool OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& items, std::string_view location,
                            std::function<void()> done, bool tapToClose, std::function<void()> x2Reward, float delay,
                            int32_t chestID) = 0;
    virtual ItemID GetRandomBooster() = 0;
    // The shop module of a Shop_Free_* id; none: no such module.
    virtual std::optional<ShopFreeState> shopFreeState(NoticeID id) = 0;
    virtual bool spinVideoLeftInMenu() = 0;
    // A tower family (the droids for Droid) can level up, star up or evolve.
    virtual bool towerCanUpgrade(TowerGroupId groupId) = 0;
    virtual bool isMenuScene() = 0;
};

}  // namespace Tarvel
