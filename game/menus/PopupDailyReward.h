#pragma once
// The daily login reward, one week at a time: seven day cells with their rewards, a tick once claimed, a claim
// button on the day that is due and a countdown on the day still waiting for its timer. A claim grants the day's
// rewards (chests opened) and advances the day, saved together before the claim overlay presents them.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"
#include "game/progress/DailyRewardManager.h"

namespace engine {
class Button;
class Scene;
class Text;
}

namespace Tarvel {

class ItemValueCell;

class DailyRewardCellView : public engine::Component {
public:
    static constexpr int32_t NoChest = 9999;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetData(DailyRewardData* data);
    void RefreshUI();
    void OnClaim();
    void OnAds();
    // "Day\n" and the day's place in its week, from 1.
    static std::string DayText(int32_t day);

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Text>               txtDay;
    std::vector<engine::Ref<ItemValueCell>> itemValueCells;
    engine::Ref<engine::Button>             btnClaim;
    engine::Ref<engine::GameObject>         objTick;
    engine::Ref<engine::Text>               txtCountDownTime;

    DailyRewardData*       data = nullptr;
    bool                   isInit = false;
    bool                   isCurrentDay = false;
    std::vector<ItemValue> finalItems;
    int32_t                chestID = NoChest;

private:
    engine::EventToken claimListener_;
};

class PopupDailyReward : public Popup, public engine::RecyclingListSource {
public:
    static constexpr float CellSize = 130;

    void OnShow() override;
    void OnDisable() override;
    void LoadData();

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::GameObject* GetCellView(engine::RecyclingList& list, int dataIndex) override;

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RecyclingList>     list;
    engine::Ref<DailyRewardCellView>       cellTemplate;
    engine::Ref<engine::Button>            btnClose;
    std::vector<DailyRewardData*>          data;

private:
    engine::EventToken claimListener_;
};

}  // namespace Tarvel
