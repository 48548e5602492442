#pragma once
// The popups that open over a running battle and pause it while shown, each through its own pause request (the
// battle comes back at its former speed, 2 under fast-forward, when the last one closes): the pause menu, the gold
// and booster shops, the double-attack offer and the supply crate of the air drop.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle/AirDrop.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"
#include "game/menus/PopupSetting.h"
#include "game/rewards/ShopData.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
class Transform;
}

namespace Tarvel {

class ItemValueCell;

// A popup of the battle that pauses it while shown.
class BattlePausingPopup : public Popup {
public:
    void OnShow() override;
    void Close() override;
    void OnDestroy() override;

protected:
    engine::TimeScaleRequest pause_;
};

class PopupSettingInGame : public BattlePausingPopup {
public:
    void OnShow() override;
    void OnQuit();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<ToggleController> toggleDigit;
    engine::Ref<ToggleController> toggleSound;
    engine::Ref<ToggleController> toggleMusic;
    engine::Ref<engine::Button>   btnClose;
    engine::Ref<engine::Button>   btnContinue;
    engine::Ref<engine::Button>   btnRestart;
    engine::Ref<engine::Button>   btnQuit;
};

// One pack of the battle's shops: bought for a rewarded video or its price in gems. In-battle coins go to the
// battle's gold; other items to the player's items, saved at once.
class GPCellView : public engine::Component {
public:
    void SetShopPack(ShopPack* pack, bool isOpenByAds);
    void OnVideoPurchase();
    void OnCurrencyPurchase();
    void OnBuySuccess();
    void SetInteractable(bool on);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button> btnAds;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Text>   txtPrice;
    engine::Ref<engine::Text>   txtReward;
    ShopPack*                   shopPack = nullptr;
    engine::Event<ShopPackID>   OnBuyDone;
};

class PopupShopGoldInGame : public BattlePausingPopup {
public:
    void Start() override;
    void OnShow() override;
    void Close() override;
    void Reset();
    void OnBuyDone(ShopPackID id);

    // The playing level at the last opening; a new battle sets it to -1, so that each pack sells once per battle.
    static int32_t& playingLevel();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<GPCellView>     videoCell;
    engine::Ref<GPCellView>     cell_1;
    engine::Ref<GPCellView>     cell_2;

private:
    void Bind();
    bool bound_ = false;
};

class PopupShopBoosterInGame : public BattlePausingPopup {
public:
    void OnShow() override;
    void Close() override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>          btnClose;
    std::vector<engine::Ref<GPCellView>> cells;
};

class PopupAtkX2 : public BattlePausingPopup {
public:
    void OnShow() override;
    void OnVideo();
    void OnGem();
    void OnAtkX2();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnVideo;
    engine::Ref<engine::Button> btnGem;
    engine::Ref<engine::Text>   txtGem;
    int32_t                     gem = 50;
};

class PopupAirDrop : public BattlePausingPopup {
public:
    void OnShow() override;
    void Close() override;
    void GenerateItem();
    void OnClickAds();
    void OnClickGem();
    void OnClaim();

    // The crate's contents for a draw `r` of 0..99: 100 in-battle coins and the booster of that draw.
    std::vector<ItemValue> Contents(int r) const;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>              btnClose;
    engine::Ref<engine::Button>              btnAds;
    engine::Ref<engine::Button>              btnGem;
    engine::Ref<engine::Text>                txtGem;
    int32_t                                  gem = 30;
    std::vector<int32_t>                     boosterPercent{20, 10, 40, 20, 10};
    std::vector<ItemID>                      boosterIDs{ItemID::Booster_Meteor, ItemID::Booster_Scanning,
                                                        ItemID::Booster_Freeze, ItemID::Booster_ThunderBall,
                                                        ItemID::Booster_Teleport};
    std::vector<engine::Ref<ItemValueCell>>  itemValueCells;
    std::vector<ItemValue>                   itemValues;

private:
    bool claimed_ = false;  // this showing's contents were granted
};

// The battle's air-drop seam: a tapped crate opens the supply popup.
class AirDropOfferPopup : public AirDropOffer {
public:
    void OpenPopupAirDrop() override;
};

}  // namespace Tarvel
