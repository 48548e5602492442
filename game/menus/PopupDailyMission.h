#pragma once
// The daily and weekly mission list of the missions page: mission rows (a claim adds the mission's points to the
// period's point track) above a point bar whose milestones pay items. The list resets when its period timer runs
// out while it is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "game/data/ItemValue.h"
#include "game/menus/MissionRowCell.h"
#include "game/menus/RewardCells.h"
#include "game/progress/BaseMissionManager.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace Tarvel {

class ItemValueProgressBar;
struct ScheduleTask;

// One mission row: its points, description, progress, and Go, Claim or a tick by its state.
class MissionCell : public MissionRowCell {
public:
    void OnClaim();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Text>         txtPoint;

protected:
    void ShowReward(const MissionData& mission) override;
    void Claim() override { OnClaim(); }
};

// A milestone of the point bar: inactive below its points, glowing and claimable from them on, grey once paid.
class MissionRewardCell : public engine::Component {
public:
    static constexpr int32_t NoChest = 9999;
    static constexpr const char* Location = "PopupDailyMission";

    void OnDestroy() override;
    void SetData(BaseMissionManager* manager, int32_t index);
    void RefreshUI();
    // Pays the milestone once: its first reward (a chest opened into its contents times its count), saved with the
    // milestone's paid mark before the overlay presents it. False when it is not claimable.
    bool OnClaim();
    void OnAds();
    // The scale of a reward's picture: 1.3 for a basic or rare chest, 1.7 for an epic one, else 1.
    static float ItemScale(ItemID id);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject>   achieveFx;
    engine::Ref<engine::Button>       btnClaim;
    engine::Ref<engine::Image>        imgItem;
    engine::Ref<engine::Text>         txtRequiredPoint;
    engine::Ref<engine::Text>         txtValue;
    engine::Ref<BaseMissionManager>   baseMissionManager;
    int32_t                           index = 0;
    std::vector<ItemValue>            rewards;
    std::vector<ItemValue>            chestRewards;

private:
    RewardData* rewardData();
    engine::EventToken claimListener_;
};

class PopupDailyMission : public engine::Component, public engine::RecyclingListSource {
public:
    static constexpr float CellSize = 107;

    void OnDestroy() override;
    void Update() override;
    void SetData(BaseMissionManager* manager);
    void RefreshUI();
    void setUpdate(bool value) { update = value; }
    // The missions by state (achieved, in progress, claimed), ties by count, highest first.
    static std::vector<MissionData*> Sorted(std::vector<MissionData*> missions);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::GameObject* GetCellView(engine::RecyclingList& list, int dataIndex) override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RecyclingList>   list;
    engine::Ref<MissionCell>             cellTemplate;
    engine::Ref<ItemValueProgressBar>    progressBar;
    engine::Ref<engine::Text>            txtRemainTime;
    engine::Ref<BaseMissionManager>      baseMissionManager;
    bool                                 update = true;
    std::vector<MissionData*>            data;

private:
    void Unlisten();
    engine::EventToken claimListener_;
    engine::EventToken resetListener_;
};

// The point bar's milestones are mission reward cells.
class MissionRewardCells : public RewardCells {
public:
    void setRewardCell(engine::GameObject* cell, BaseMissionManager& manager, int32_t i) override;
};

}  // namespace Tarvel
