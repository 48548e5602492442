/*
 * Fills the three chest packs of ShopData with random contents and counts claims of the basic
 * chest. Start and OnBuyDone both go through RefreshChestData, which has CreateItem roll five
 * parts by way of GetTowerRank and writes the result into the shared packs. The daily limit and
 * the timer come from ShopFreeModule.
 */
#include "game/rewards/ShopChest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/progress/PlayerAccess.h"
#include <string>

namespace Tarvel {

// The null result doubles as the test for "is this a chest". The level bound belongs to the later
// table: level 14 uses the first basic table, level 15 the second.
const ShopChest::RankTable* ShopChest::RankTableOf(ShopPackID shopPackID, int highestLevel) {
    switch (shopPackID) {
        case ShopPackID::Chest_Basic:
            return highestLevel < 15 ? &basicChestTowerRankPercent_BeforeLevel15 : &basicChestTowerRankPercent_AfterLevel15;
        case ShopPackID::Chest_Rare:
            return highestLevel < 45 ? &rareChestTowerRankPercent_BeforeLevel45 : &rareChestTowerRankPercent_AfterLevel45;
        case ShopPackID::Chest_Epic:
            return highestLevel < 100 ? &epicChestTowerRankPercent_BeforeLevel100 : &epicChestTowerRankPercent_AfterLevel100;
        default: return nullptr;
    }
}

int ShopChest::GetTowerRank(ShopPackID shopPackID) {
    const RankTable* table = RankTableOf(shopPackID, PlayerAccess::HighestLevel());
    if (!table) return 0;
    // The draw runs from 0 to 99. With the rare table before level 45, 94 gives rank 1 because 95
    // > 94, while 95 passes on to rank 2, where the sum reaches 100.
    int r = engine::Random::Range(0, 100);
    int sum = 0;
    for (int rank = 0; rank < int(table->size()); ++rank) {
        int w = (*table)[size_t(rank)];
        // Skipping -1 keeps it out of the sum; added in, it would shift the later ranks' shares.
        if (w <= 0) continue;
        sum += w;
        if (sum > r) return rank;
    }
    return 0;
}

std::vector<ItemValue> ShopChest::CreateItem(ShopPackID shopPackID) {
    // The level does not matter here, as a chest has a table at any level.
    if (!RankTableOf(shopPackID, 0)) {
        engine::Log::Error("ShopChest: pack " + std::to_string(int32_t(shopPackID)) + " is no chest; it holds nothing");
        return {};
    }
    static constexpr int32_t firstParts[] = {10000, 10100, 10200, 10300, 10400};
    std::vector<ItemValue> items;
    for (int i = 0; i < 5; ++i) {
        int rank = GetTowerRank(shopPackID);
        int32_t family = firstParts[engine::Random::Range(0, 5)];
        // The id is the family's first part plus the rank, so family 10200 with rank 2 gives
        // 10202. This relies on a family's ranks having consecutive ids.
        items.push_back({ItemID(family + rank), 1});
    }
    switch (shopPackID) {
        case ShopPackID::Chest_Basic:
            items.push_back({ItemID::Coin, 3000});
            items.push_back({ItemID::Chip, 1});
            break;
        case ShopPackID::Chest_Rare:
            items.push_back({ItemID::Coin, 6000});
            // The upper bound is exclusive, so this is 1 or 2 chips, and the epic chest's second
            // chip entry is 2 to 5.
            items.push_back({ItemID::Chip, engine::Random::Range(1, 3)});
            break;
        default:
            items.push_back({ItemID::Coin, 20000});
            items.push_back({ItemID::Chip, 1});
            items.push_back({ItemID::Chip, engine::Random::Range(2, 6)});
            break;
    }
    return items;
}

void ShopChest::RefreshChestData() {
    ShopData& shop = ShopData::Game();
    for (ShopPackID id : {ShopPackID::Chest_Basic, ShopPackID::Chest_Rare, ShopPackID::Chest_Epic})
        if (ShopPack* pack = shop.GetShopPack(id)) pack->itemValues = CreateItem(id);
    CheckCanOpenByAds();
}

void ShopChest::Start() {
    // The base class has the same guard, but it would come too late to stop the chests from being
    // redrawn.
    if (isInit) return;
    RefreshChestData();
    ShopFreeModule<ShopChest>::Start();
}

// This replaces the contents of the opened chest too, so the caller has to read its itemValues
// first.
void ShopChest::OnBuyDone(ShopPackID id) {
    if (id == ShopPackID::Chest_Basic) {
        CountClaim();
        CheckShop();
    }
    RefreshChestData();
}

}  // namespace Tarvel
