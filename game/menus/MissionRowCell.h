#pragma once
// What a mission row and an achievement row share: the row follows its mission's progress and state (Go, Claim or
// a tick, dimmed once claimed) and refreshes whenever its manager reports an achievement.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progress/BaseMissionManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}

namespace Tarvel {

class MissionRowCell : public engine::Component {
public:
    void OnDestroy() override;
    void SetData(BaseMissionManager* manager, MissionData* mission);
    void RefreshUI();
    void OnGo();

    engine::Ref<engine::CanvasGroup>  canvasGroup;
    engine::Ref<engine::Text>         txtDescription;
    engine::Ref<engine::Image>        progressBar;
    engine::Ref<engine::Text>         txtProgress;
    engine::Ref<engine::Button>       btnGo;
    engine::Ref<engine::Button>       btnClaim;
    engine::Ref<engine::GameObject>   tick;
    engine::Ref<BaseMissionManager>   baseMissionManager;
    MissionData*                      missionData = nullptr;

protected:
    // The row's own reward text, shown when the row gets its mission.
    virtual void ShowReward(const MissionData& mission) = 0;
    // The Claim button's press.
    virtual void Claim() = 0;

private:
    engine::EventToken achieveListener_;
};

}  // namespace Tarvel
