#pragma once
// The battle's state on screen: the gate's life (placed over the gate once the camera intro ends), one item per
// in-battle resource (the first from the scene, the others cloned from it), the booster resource bar and the
// perk resource with the perk button that opens the perk screen; the whole display fades out when the battle ends.
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/battle_ui/UIButton.h"

namespace engine {
class Camera;
}

namespace Tarvel {

class UIHUD : public engine::Component {
public:
    static constexpr float FadeOutDuration = 0.25f;
    static constexpr float PunchScale = 0.2f;
    static constexpr float PunchDuration = 1.0f;
    static constexpr int PunchVibrato = 2;

    // The life text: the life, and "/" with the cap when the battle caps life.
    static std::string LifeText(int life);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateLifeDisplay(int life);
    void UpdateResourceDisplay(const std::vector<int>& rscList);
    void UpdateAbilityRscDisplay(int rsc);
    void UpdatePerkRscDisplay(int rsc);
    void OnGameEnd(bool playerWon);
    // Opens the perk screen.
    void OnPerkButton();
    // Places the life item at the gate's life-bar point, kept inside its parent.
    void UpdateLifePos();

    Dravik::UIObject lifeItem;
    std::vector<Dravik::UIObject> rscItemList;
    engine::Ref<engine::Image> sliderAbilityRsc;
    engine::Ref<engine::Text> lbAbilityRsc;
    engine::Ref<engine::Image> imgAbilityRsc;
    Dravik::UIObject perkRscItem;
    Dravik::UIButton buttonPerk;
    Dravik::UIButton buttonFF;
    Dravik::UIButton buttonPause;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the whole display's, faded at the end
    engine::Vector3 rscItemOffset;                  // where each cloned resource item sits from the one before

private:
    engine::Routine Punch(engine::Ref<engine::Transform> t);
    bool punching_ = false;
    engine::EventToken life_, rsc_, abilityRsc_, perkRsc_, gameOver_, camera_;
};

}  // namespace Tarvel
