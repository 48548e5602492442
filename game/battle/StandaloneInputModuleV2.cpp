/*
 * Answers which object lies under a pointer by asking the event system's raycast target.
 */
#include "game/battle/StandaloneInputModuleV2.h"

#include "engine/ui/EventSystem.h"

namespace Tarvel {

engine::GameObject* StandaloneInputModuleV2::GameObjectUnderPointer(int pointerId) const {
    return engine::EventSystem::CurrentRaycastTarget(pointerId);
}

}  // namespace Tarvel
