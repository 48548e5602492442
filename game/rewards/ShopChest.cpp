#include "game/rewards/ShopChest.h"

#include "engine/core/Log.h"
#include "game/rewards/ChestContents.h"
#include "game/progress/PlayerAccess.h"
#include <string>

namespace Tarvel {

std::vector<ItemValue> ShopChest::CreateItem(ShopPackID shopPackID) {
    ItemID chest = ItemID::None;
    switch (shopPackID) {
        case ShopPackID::Chest_Basic: chest = ItemID::Chest_Basic; break;
        case ShopPackID::Chest_Rare: chest = ItemID::Chest_Rare; break;
        case ShopPackID::Chest_Epic: chest = ItemID::Chest_Epic; break;
        default:
            engine::Log::Error("ShopChest: pack " + std::to_string(int32_t(shopPackID)) + " is no chest; it holds nothing");
            return {};
    }
    return ChestContents::CreateItem(chest, PlayerAccess::HighestLevel());
}

void ShopChest::RefreshChestData() {
    ShopData& shop = ShopData::Game();
    for (ShopPackID id : {ShopPackID::Chest_Basic, ShopPackID::Chest_Rare, ShopPackID::Chest_Epic})
        if (ShopPack* pack = shop.GetShopPack(id)) pack->itemValues = CreateItem(id);
    CheckCanOpenByAds();
}

void ShopChest::Start() {
    if (isInit) return;
    RefreshChestData();
    ShopFreeModule<ShopChest>::Start();
}

void ShopChest::OnBuyDone(ShopPackID id) {
    if (id == ShopPackID::Chest_Basic) {
        CountClaim();
        CheckShop();
    }
    RefreshChestData();
}

}  // namespace Tarvel
