#pragma once
// A pressable interface element. Listeners are added in code (Subscribe) and all dropped with Clear; a copy
// of a button starts with none.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Button : public Component {
public:
    // A press: runs the listeners when the button is interactable, enabled and on an active object.
    void Click();

    void Visit(FieldVisitor& v) override;

    bool interactable = true;
    Event<> onClick;
};

}  // namespace engine
