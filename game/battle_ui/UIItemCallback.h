#pragma once
// Relays the pointer events of a widget's object to the widget's callbacks. Enter and exit always pass; down and
// up pass only when the widget has an engine button and that button is interactable, so framework buttons act
// on the press. The sound clips are kept for the widget; the relay plays none.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "game/combat/VisualObject.h"

namespace Dravik {


// A press callback that runs `action`, whatever was pressed and by which pointer.
inline CallbackInputDependent PressAction(std::function<void()> action) {
    return [action = std::move(action)](engine::GameObject*, int) { action(); };
}

class UIItemCallback : public engine::Component, public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler, public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    void Awake() override { thisObj = gameObject(); }

    void SetButton(engine::Button* b) { button = b; }
    void SetEnterCallback(Callback cb) { enterCB = std::move(cb); }
    void SetExitCallback(Callback cb) { exitCB = std::move(cb); }
    void SetDownCallback(CallbackInputDependent cb) { downCB = std::move(cb); }
    void SetUpCallback(CallbackInputDependent cb) { upCB = std::move(cb); }
    void SetupAudioClip() {}

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void Visit(engine::FieldVisitor& v) override;

    bool useCustomClip = false;
    std::string enterClip;
    std::string downClip;
    engine::Ref<engine::Button> button;
    Callback enterCB;
    Callback exitCB;
    CallbackInputDependent downCB;
    CallbackInputDependent upCB;
    engine::Ref<engine::GameObject> thisObj;

private:
    bool ButtonTakesPress() const;
};

}  // namespace Dravik
