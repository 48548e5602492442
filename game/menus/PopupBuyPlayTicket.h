#pragma once
// The play-ticket shop, opened when a battle start lacks tickets: a pack bought with gems and a pack given for a
// rewarded video (5 videos a day, no wait between them), a badge with the videos left today, and when the next
// free ticket arrives. Works in the menu and in the battle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}

namespace Tarvel {

class BaseScene;
class Notice;

class PopupBuyPlayTicket : public Popup {
public:
    static constexpr std::string_view DayKey = "PlayTicketDay";
    static constexpr std::string_view OpenFreeTodayKey = "PlayTicketToday";
    static constexpr int32_t          MaxOpenFreeOneDay = 5;

    // One pack of the shop: what it costs (none for the video pack) and what it gives (its first item).
    struct Pack {
        static constexpr std::string_view TypeName = "Tarvel.PopupBuyPlayTicket.Pack";
        void Visit(engine::FieldVisitor& v) {
            v.Field("priceItem", priceItem);
            v.Field("price", price);
            v.Field("itemValues", itemValues);
        }
        ItemID                 priceItem = ItemID::Gem;
        float                  price = 0;
        std::vector<ItemValue> itemValues;
    };

    // The stored date of the last video claim; a missing one is stored as today first. Kept as year × 1000 +
    // day of the year, so the same day of another year counts as another day.
    static int32_t day();
    static void    day(int32_t value);
    static int32_t openFreeToday();
    static void    openFreeToday(int32_t value);
    static int32_t Today();

    void OnShow() override;
    void OnDisable() override;
    void Update() override;
    void BuyByCurrency();
    void BuyByVideo();
    void OnBuyDone();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text>   txtRemainTime;
    engine::Ref<Notice>         notice;
    std::vector<Pack>           shopPacks;  // 0: the currency pack, 1: the video pack
    // The two cells: the currency pack's buy button and texts, the video pack's button and text.
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text>   txtPrice;
    engine::Ref<engine::Text>   txtBuyReward;
    engine::Ref<engine::Button> btnAds;
    engine::Ref<engine::Text>   txtAdsReward;
    bool                        canOpenByAds = false;

private:
    void BindCells();
    void UpdateNotice();
    void Grant(const Pack& pack, std::string_view location);

    engine::Ref<BaseScene> topMenuScene_;  // the scene whose currency bar this showing lifted
};

}  // namespace Tarvel
