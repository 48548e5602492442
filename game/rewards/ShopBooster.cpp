/*
 * Supplies weighted random boosters and keeps the free booster pack filled with them. Start fills
 * the pack, and each completed claim of that pack is counted and followed by a new draw.
 */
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
    // r is in [0, total); the first booster whose running weight exceeds it, so each gets exactly its weight.
    int r = engine::Random::Range(0, total);
    int running = 0;
    // With r = 25 the sum reaches 25 at Meteor and Scanning, which is not above r, and 75 at
    // Freeze, which is returned. A zero weight never raises the sum, so such a booster cannot be
    // drawn.
    for (auto [id, w] : weights) {
        running += w;
        if (running > r) return id;
    }
    return ItemID::Booster_Meteor;
}

// The three draws are independent, so the same booster may appear in several entries.
void ShopBooster::CreateItem(ShopPack& pack) {
    pack.itemValues.clear();
    for (int i = 0; i < 3; ++i) pack.itemValues.push_back({GetRandomBooster(), 1});
}

void ShopBooster::RefreshVideoItem() {
    if (ShopPack* pack = ShopData::Game().GetShopPack(ShopPackID::Booster_Ads)) CreateItem(*pack);
    CheckCanOpenByAds();
}

void ShopBooster::Start() {
    if (isInit) return;
    // Must come after the isInit test, or a repeated Start would redraw the offered pack.
    RefreshVideoItem();
    ShopFreeModule<ShopBooster>::Start();
}

void ShopBooster::OnBuyDone(ShopPackID id) {
    if (id != ShopPackID::Booster_Ads) return;
    Mission(MissionID::Open_Free_Booster_Shop);
    CountClaim();
    RefreshVideoItem();
    CheckShop();
}

}  // namespace Tarvel
