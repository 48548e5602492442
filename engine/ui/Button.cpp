#include "engine/ui/Button.h"

#include "engine/core/Field.h"

namespace engine {

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::Visit(FieldVisitor& v) { v.Field("interactable", interactable); }

}  // namespace engine
