#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/tutorial/TutorialData.h"

namespace engine {
class Button;
}

namespace Tarvel {

// The one-shot tap catcher: on the first tap of its object (a press released on it, or a click of its button) it
// raises its event on the tutorial runner's channel and removes itself, so it reacts to one tap only. A widget
// that hides itself while a press is on it (the battle's start button) counts the press. The widget's own action
// runs as well.
class UITutorialButton : public engine::Component, public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(engine::PointerEventData&) override;
    void SetEvent(TutorialEventType e) { clickEv = e; }
    // Takes the tap: raises the event once and removes the catcher.
    void Catch();
    // Removes the catcher without raising anything.
    void Retire();
    bool spent() const { return spent_; }

    TutorialEventType clickEv = TutorialEventType::OnClickButton;

private:
    engine::Ref<engine::Button> button_;
    engine::EventToken token_;
    bool pressed_ = false;
    bool spent_ = false;
};

}  // namespace Tarvel
