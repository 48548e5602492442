#pragma once
// A pressable interface element. Listeners are added in code (Subscribe) and all dropped with Clear; a copy
// of a button starts with none. A pointer clicks it by pressing and releasing over it; its state (hovered,
// held, disabled) tints the image on its object when it is drawn.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component, public IPointerEnterHandler, public IPointerExitHandler,
               public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // A press: runs the listeners when the button is interactable, enabled and on an active object.
    void Click();
    // Interactable, and no canvas group above it says otherwise.
    bool IsInteractable() const;
    ButtonState state() const;

    void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
    void OnPointerExit(PointerEventData&) override { hovered_ = false; }
    void OnPointerDown(PointerEventData&) override { held_ = true; }
    void OnPointerUp(PointerEventData&) override { held_ = false; }
    void OnPointerClick(PointerEventData&) override;
    void OnDisable() override { hovered_ = held_ = false; }

    void Visit(FieldVisitor& v) override;

    bool interactable = true;
    Event<> onClick;

private:
    bool hovered_ = false;
    bool held_ = false;
};

}  // namespace engine
