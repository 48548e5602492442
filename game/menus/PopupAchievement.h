#pragma once
// The achievement list of the missions page: rows that pay gems through the claim overlay; a claimed achievement
// moves to its next step when the overlay closes.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingList.h"
#include "game/progress/BaseMissionManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}

namespace Tarvel {

class AchievementCell : public engine::Component {
public:
    static constexpr const char* Location = "Achievement";

    void OnDestroy() override;
    void SetData(BaseMissionManager* manager, MissionData* mission);
    void RefreshUI();
    void OnGo();
    // Pays the step's gems and claims the achievement, saved together before the overlay presents the gems; the
    // next step follows when the overlay closes. False when the achievement is not ready.
    bool OnClaim();
    void OnAds();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::CanvasGroup>  canvasGroup;
    engine::Ref<engine::Image>        item;
    engine::Ref<engine::Text>         txtGemReward;
    engine::Ref<engine::Text>         txtDescription;
    engine::Ref<engine::Image>        progressBar;
    engine::Ref<engine::Text>         txtProgress;
    engine::Ref<engine::Button>       btnGo;
    engine::Ref<engine::Button>       btnClaim;
    engine::Ref<engine::GameObject>   tick;
    engine::Ref<BaseMissionManager>   baseMissionManager;
    MissionData*                      missionData = nullptr;
    int32_t                           gemReward = 0;

private:
    engine::EventToken achieveListener_;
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
