/*
 * Holds the shop's price list as one ShopData per game scope, which the shop sections look up by
 * pack id and change in place. GamePacks supplies the starting list.
 */
#include "game/rewards/ShopData.h"

#include "game/data/GameRoot.h"

namespace Tarvel {

namespace {

// The packs as the shop sells them. The chest contents and the booster video pack are drawn when the shop starts.
std::vector<ShopPack> GamePacks() {
    using P = ShopPackID;
    using I = ItemID;
    // Each row is id, price currency, price and contents. Empty contents mark packs that are drawn
    // at random later. Booster_Ads carries a gem price although a video can also pay for it, and
    // the 6000 coins of Gold_Ads match ShopGold::GoldAdsByLevel below level 30.
    return {
        {P::Chest_Basic, I::Gem, 30, {}},
        {P::Chest_Rare, I::Gem, 120, {}},
        {P::Chest_Epic, I::Gem, 360, {}},
        {P::Gem_Ads, I::Ads, 0, {{I::Gem, 5}}},
        {P::Gem_1, I::Coin, 2000, {{I::Gem, 10}}},
        {P::Gem_2, I::Coin, 5000, {{I::Gem, 28}}},
        {P::Gem_3, I::Coin, 10000, {{I::Gem, 60}}},
        {P::Gem_4, I::Coin, 25000, {{I::Gem, 160}}},
        {P::Gem_5, I::Coin, 50000, {{I::Gem, 350}}},
        {P::Gold_Ads, I::Ads, 0, {{I::Coin, 6000}}},
        {P::Gold_1, I::Gem, 50, {{I::Coin, 5000}}},
        {P::Gold_2, I::Gem, 150, {{I::Coin, 16000}}},
        {P::Gold_3, I::Gem, 300, {{I::Coin, 34000}}},
        {P::Gold_4, I::Gem, 600, {{I::Coin, 72000}}},
        {P::Gold_5, I::Gem, 1200, {{I::Coin, 150000}}},
        {P::Booster_Ads, I::Gem, 20, {}},
        {P::Booster_Meteor, I::Gem, 15, {{I::Booster_Meteor, 1}}},
        {P::Booster_Scanning, I::Gem, 15, {{I::Booster_Scanning, 1}}},
        {P::Booster_Freeze, I::Gem, 15, {{I::Booster_Freeze, 1}}},
        {P::Booster_ThunderBall, I::Gem, 20, {{I::Booster_ThunderBall, 1}}},
        {P::Booster_Flashing, I::Gem, 20, {{I::Booster_Teleport, 1}}},
        {P::GP_Ads, I::Ads, 0, {{I::CoinInGame, 200}}},
        {P::GP_1, I::Gem, 10, {{I::CoinInGame, 500}}},
        {P::GP_2, I::Gem, 25, {{I::CoinInGame, 1500}}},
    };
}

// ShopData is an aggregate, so the braces fill its shopPacks directly.
struct ShopDataState {
    ShopData data{GamePacks()};
};

}  // namespace

ShopData& ShopData::Game() { return GameScope().State<ShopDataState>().data; }

// The pointer leads into the vector, so writes through it change the shop itself, and adding or
// removing packs can invalidate it.
ShopPack* ShopData::GetShopPack(ShopPackID id) {
    for (ShopPack& p : shopPacks)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace Tarvel
