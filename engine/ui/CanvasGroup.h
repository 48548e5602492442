#pragma once
// Fades and blocks a part of an interface: its alpha multiplies every element below it; while it does not
// block raycasts its elements let pointers through; while it is not interactable its widgets take no press.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // The product of the alphas of the enabled groups over an object, and whether all of them block
    // raycasts and are interactable.
    static float AlphaOf(const GameObject* go);
    static bool BlocksRaycasts(const GameObject* go);
    static bool Interactable(const GameObject* go);

    void Visit(FieldVisitor& v) override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
