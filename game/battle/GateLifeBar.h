#pragma once
// Shows the gate's life on the gate: the bar on the gate's object is kept at the battle's life over its cap, one
// segment a life point (up to 20), every frame after the fight's updates.
#include "engine/core/Component.h"

namespace Dravik {

class GateLifeBar : public engine::Component {
public:
    static void RegisterType();
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
    void Refresh();
};

}  // namespace Dravik
