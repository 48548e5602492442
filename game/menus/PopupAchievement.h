#pragma once
// The achievement list of the missions page: rows that pay gems through the claim overlay; a claimed achievement
// moves to its next step when the overlay closes.
#include <cstdint>
#include <vector>

#include "engine/ui/RecyclingList.h"
#include "game/menus/MissionRowCell.h"

namespace engine {
class Image;
class Text;
}

namespace Tarvel {

class AchievementCell : public MissionRowCell {
public:
    static constexpr const char* Location = "Achievement";

    // Pays the step's gems and claims the achievement, saved together before the overlay presents the gems; the
    // next step follows when the overlay closes. False when the achievement is not ready.
    bool OnClaim();
    void OnAds();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image>        item;
    engine::Ref<engine::Text>         txtGemReward;
    int32_t                           gemReward = 0;

protected:
    void ShowReward(const MissionData& mission) override;
    void Claim() override { OnClaim(); }
};

class PopupAchievement : public engine::Component, public engine::RecyclingListSource {
public:
    static constexpr float CellSize = 107;

    void OnDestroy() override;
    void SetData(BaseMissionManager* manager);
    void RefreshUI();
    // The achievements by state only (achieved, in progress, claimed), keeping their order within a state.
    static std::vector<MissionData*> Sorted(std::vector<MissionData*> missions);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::GameObject* GetCellView(engine::RecyclingList& list, int dataIndex) override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RecyclingList>  list;
    engine::Ref<AchievementCell>        cellTemplate;
    engine::Ref<BaseMissionManager>     baseMissionManager;
    std::vector<MissionData*>           data;

private:
    engine::EventToken resetListener_;
};

}  // namespace Tarvel
