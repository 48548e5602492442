/*
 * Passes one on/off switch to the components gathered under an object, reaching their interface by
 * a cross-cast.
 */
#include "game/battle/UIOptimize.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"

namespace Tarvel {

void UIOptimize::Collect() {
    components.clear();
    for (engine::Component* c : gameObject()->GetComponentsInChildren<engine::Component>(true))
        if (dynamic_cast<I_UIOptimize*>(c)) components.push_back(c);
}

void UIOptimize::SetActive(bool isActive) {
    // A null reference stays null through dynamic_cast and is skipped.
    for (auto& c : components)
        if (auto* target = dynamic_cast<I_UIOptimize*>(c.get())) target->setUpdate(isActive);
}

void UIOptimize::Visit(engine::FieldVisitor& v) { v.Field("components", components); }

}  // namespace Tarvel
