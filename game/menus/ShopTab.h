#pragma once
// The shop panel of the menu: four sections in one vertical scroll view (chests, gems, gold, boosters), each with a
// pack for a rewarded video and packs bought with an in-game currency. `ShopTab.MoveTo` scrolls to a section; the
// cell views bind one pack each and buy it: a gem cell hands its pack to the reward claim, a chest cell opens its
// chest's contents through the reward claim.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/progress/MissionID.h"
#include "game/rewards/ShopData.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}

namespace Tarvel {

class GemCellView : public engine::Component {
public:
    void SetShopPack(ShopPack* pack, bool isOpenByAds, bool canOpenByAds);
    void OnVideoPurchase();
    void OnCurrencyPurchase();
    virtual void OnBuySuccess();
    void Visit(engine::FieldVisitor& v) override;

    // The coins of the gold video pack at the player's highest level.
    static int32_t GetGoldAdsByLevel();

    engine::Ref<engine::Button> btnAds;
    engine::Ref<engine::Text>   txtAdsTime;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Image>  priceIcon;
    engine::Ref<engine::Text>   txtPrice;
    engine::Ref<engine::Image>  rewardIcon;
    engine::Ref<engine::Text>   txtReward;
    engine::Ref<engine::Button> btnInfo;  // optional, on booster cells: opens what the booster does
    ShopPack*                   shopPack = nullptr;
    engine::Event<ShopPackID>   OnBuyDone;
};

class ChestCellView : public engine::Component {
public:
    void SetShopPack(ShopPack* pack, bool openByAds);
    void OnVideoPurchase();
    void OnCurrencyPurchase();
    void OnBuySuccess();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image>  chestIcon;
    engine::Ref<engine::Button> btnInfo;  // optional: opens the chest's contents
    engine::Ref<engine::Button> btnAds;
    engine::Ref<engine::Text>   txtAdsTime;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text>   txtPrice;
    engine::Ref<engine::Image>  imgPriceIcon;
    ShopPack*                   shopPack = nullptr;
    engine::Event<ShopPackID>   OnBuyDone;
};

// The cells of one section, bound to the section's packs and free-video state.
class ShopSectionView : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Binds every cell to its pack, the video cell by the section's availability.
    void Bind();
    void Visit(engine::FieldVisitor& v) override;

    ShopID                                  section = ShopID::ShopChest;
    engine::Ref<GemCellView>                videoCell;       // gems and gold
    engine::Ref<ChestCellView>              videoChestCell;  // the basic chest and the booster video
    std::vector<engine::Ref<GemCellView>>   cells;
    std::vector<engine::Ref<ChestCellView>> chestCells;      // the rare and epic chests

private:
    void OnCellBought(ShopPackID id);
    engine::EventToken availableListener_;
};

class ShopTab : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                public engine::IEndDragHandler {
public:
    static ShopTab* Instance();

    // Scrolls the section's top to the view's top (as far as the content allows).
    void MoveTo(ShopID shopID);
    void SnapTo(engine::Transform* target);
    // The section whose top is nearest the view's top.
    ShopID CurrentSection() const;

    // The menu's shop tab at a section.
    static void Open(ShopID shopID);
    // A shortcut to a shop section from a screen that may be in the battle: from the battle the menu action is
    // queued and the menu loaded, in the menu the shop tab opens at the section. The tower selection closes first.
    static void Trip(MissionID fromBattle, ShopID shopID);

    // The shop page's sections and cells under `page`.
    static ShopTab* Build(engine::Transform* page);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject>             scrollRect;
    engine::Ref<engine::Transform>              placeHolder;
    std::vector<engine::Ref<engine::Transform>> shopTransforms;
    float                                       viewHeight = 600;
    float                                       contentHeight = 1200;

private:
    void ScrollTo(float y);
};

}  // namespace Tarvel
