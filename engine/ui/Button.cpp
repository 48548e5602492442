/*
 * Decides whether a press runs the listeners and which state the button reports.
 */
#include "engine/ui/Button.h"

#include "engine/core/Field.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::Interactable(gameObject()); }

// Disabled wins over held, and held over hovered.
ButtonState Button::state() const {
    if (!IsInteractable()) return ButtonState::Disabled;
    if (held_) return ButtonState::Pressed;
    return hovered_ ? ButtonState::Highlighted : ButtonState::Normal;
}

// Click tests only the button's own flag and activity, so the groups are asked here.
void Button::OnPointerClick(PointerEventData&) {
    if (CanvasGroup::Interactable(gameObject())) Click();
}

void Button::Visit(FieldVisitor& v) { v.Field("interactable", interactable); }

}  // namespace engine
