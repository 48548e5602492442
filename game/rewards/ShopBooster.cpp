#include "game/rewards/ShopBooster.h"

#include <utility>

#include "engine/core/Random.h"

namespace Tarvel {

ItemID ShopBooster::GetRandomBooster() {
    static constexpr std::pair<ItemID, int> weights[] = {{ItemID::Booster_Meteor, 25},
                                                         {ItemID::Booster_Scanning, 0},
                                                         {ItemID::Booster_Freeze, 50},
                                                         {ItemID::Booster_ThunderBall, 25},
                                                         {ItemID::Booster_Teleport, 0}};
    int total = 0;
    for (auto [id, w] : weights) total += w;
    int r = engine::Random::Range(0, total);
    int running = 0;
    for (auto [id, w] : weights) {
        running += w;
        if (running >= r) return id;
    }
    return ItemID::Booster_Meteor;
}

}  // namespace Tarvel
