#pragma once
// The special offers: three groups (hot deals, daily, weekly) shown one at a time in a recycling list of offer
// cells. An offer is claimed by watching a rewarded video; one with a limit dims when its claims reach it, and its
// timer, when it runs out while the cell is shown, starts the count again. Works in the menu and in the battle.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RecyclingList.h"
#include "game/menus/Popup.h"
#include "game/progress/SpecialOffersManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}

namespace Tarvel {

class BaseScene;
class ItemValueCell;
struct ScheduleTask;

class SpecialOfferPackUI : public engine::Component {
public:
    void SetData(SpecialOfferGroup* _group, SpecialOfferPackSetting* _packSetting);
    void CheckActive();
    void Update() override;
    void OnAds();
    void OnClaim();

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform>           contentTransform;
    engine::Ref<engine::Text>                txtName;
    engine::Ref<engine::GameObject>          objSaleTitle;
    engine::Ref<engine::Text>                txtSaleTitle;
    std::vector<engine::Ref<ItemValueCell>>  itemValueCells;
    engine::Ref<engine::Button>              btnAds;
    engine::Ref<engine::Text>                txtRemainTime;
    engine::Ref<engine::Text>                txtLimit;
    engine::Ref<engine::GameObject>          canvasGroup;

    SpecialOfferGroup*       group = nullptr;
    SpecialOfferPackSetting* packSetting = nullptr;
    ScheduleTask*            scheduleTask = nullptr;
    bool                     enableCoolDownTime = false;
    bool                     showRemainTime = false;
    bool                     isActive = true;
    bool                     isSettingData = false;
};

// Scrolls the offer list by a drag anywhere over it (its cells pass their drags on), one whole cell per half a
// cell's height of drag, so that no cell shows cut off over the popup's header.
class OfferListDrag : public engine::Component, public engine::IDragHandler {
public:
    void OnDrag(engine::PointerEventData& data) override;
    void Visit(engine::FieldVisitor& v) override;
    engine::Ref<engine::RecyclingList> list;
    float cellHeight = 200;

private:
    float pending_ = 0;  // drag not yet turned into a step
};

class PopupSpecialOffers : public Popup, public engine::RecyclingListSource {
public:
    static constexpr float CellHeight = 200;

    // The coins of a video offer at the player's highest level.
    static int32_t AdsOfferCoins(int32_t highestLevel) { return highestLevel / 30 * 6500 + 4000; }

    void OnShow() override;
    void OnDisable() override;
    void Update() override;
    void SelectGroup(SpecialOfferGroupType type);
    void LoadData(SpecialOfferGroupType type);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::GameObject* GetCellView(engine::RecyclingList& list, int dataIndex) override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>        btnClose;
    engine::Ref<engine::Button>        btnHotDeal;
    engine::Ref<engine::Button>        btnDaily;
    engine::Ref<engine::Button>        btnWeekly;
    engine::Ref<engine::Image>         imgHotDeal;
    engine::Ref<engine::Image>         imgDaily;
    engine::Ref<engine::Image>         imgWeekly;
    std::string                        normalButton = "Button";
    std::string                        activeButton = "Button";
    engine::Ref<engine::Text>          txtGroupTimer;
    engine::Ref<engine::RecyclingList> scroller;
    engine::Ref<engine::GameObject>    cellTemplate;

    SpecialOfferGroup*                    groupSetting = nullptr;
    ScheduleTask*                         groupScheduleTask = nullptr;
    std::vector<SpecialOfferPackSetting*> packs;
    int                                   loadCount = 0;  // group loads of this showing

private:
    engine::Ref<BaseScene> topMenuScene_;
};

}  // namespace Tarvel
