#pragma once
// The shop's packs: what each sells, for which currency and at what price, and the four sections of the shop in
// their scroll order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

enum class ShopPackID : int32_t {
    Chest_Basic = 0, Chest_Rare = 1, Chest_Epic = 2,
    Gem_Ads = 3, Gem_1 = 4, Gem_2 = 5, Gem_3 = 6, Gem_4 = 7, Gem_5 = 8,
    Gold_Ads = 9, Gold_1 = 10, Gold_2 = 11, Gold_3 = 12, Gold_4 = 13, Gold_5 = 14,
    Booster_Ads = 15, Booster_Meteor = 16, Booster_Scanning = 17, Booster_Freeze = 18, Booster_ThunderBall = 19,
    Booster_Flashing = 20,
    GP_Ads = 21, GP_1 = 22, GP_2 = 23,
    None = 999,
};

enum class ShopID : int32_t { ShopChest = 0, ShopGem = 1, ShopGold = 2, ShopBooster = 3 };

struct ShopPack {
    ShopPackID             id = ShopPackID::None;
    ItemID                 priceItem = ItemID::Coin;  // Ads for a pack claimed by a rewarded video
    float                  price = 0;                 // compared as a real number, spent cut to a whole one
    std::vector<ItemValue> itemValues;                // what the pack gives
};

class ShopData {
public:
    // The shop of the game: the packs of the four sections and of the battle's gold shop.
    static ShopData& Game();
    // The first pack with that id; none when there is none.
    ShopPack* GetShopPack(ShopPackID id);

    std::vector<ShopPack> shopPacks;
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::ShopPackID, "ShopPackID", Chest_Basic, Chest_Rare, Chest_Epic, Gem_Ads, Gem_1, Gem_2, Gem_3,
                  Gem_4, Gem_5, Gold_Ads, Gold_1, Gold_2, Gold_3, Gold_4, Gold_5, Booster_Ads, Booster_Meteor,
                  Booster_Scanning, Booster_Freeze, Booster_ThunderBall, Booster_Flashing, GP_Ads, GP_1, GP_2, None);
ENGINE_ENUM_NAMES(Tarvel::ShopID, "ShopID", ShopChest, ShopGem, ShopGold, ShopBooster);
