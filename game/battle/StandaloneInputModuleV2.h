#pragma once
// The pointer input module with a query for the object under a pointer at its last event.
#include "engine/core/Component.h"

namespace Tarvel {

class StandaloneInputModuleV2 : public engine::Component {
public:
    // The raycast target under the pointer (-1 the mouse, else a finger id) at its last event, or none.
    engine::GameObject* GameObjectUnderPointer(int pointerId) const;
    engine::GameObject* GameObjectUnderPointer() const { return GameObjectUnderPointer(-1); }
};

}  // namespace Tarvel
