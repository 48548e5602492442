#pragma once
// The screen's aim marker of the meteor and the rain of fire: shown over a point of the field for the strike's
// delay, kept on the screen's edge when the point lies beyond it. The battle's interface implements it and wires
// it into each battle's scope; a battle without an interface shows the marker on the field only.
#include "engine/core/Math.h"

namespace Dravik {

struct BoosterAimMarker {
    static constexpr const char* SeamName = "BoosterAimMarker";
    virtual ~BoosterAimMarker() = default;
    virtual void MeteorAimTarget(engine::Vector3 world, float seconds) = 0;
};

}  // namespace Dravik
