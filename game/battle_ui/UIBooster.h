#pragma once
// The screen's aim markers of the meteor and the rain of fire: a marker over the struck point for the strike's
// delay, placed by the point's viewport position in the battle camera and kept on the screen's edge.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/battle/BoosterAimMarker.h"

namespace engine {
class Transform;
}

namespace Dravik {

class UIBooster : public engine::Component, public BoosterAimMarker {
public:
    static constexpr engine::Vector2 MarkerSize{56, 56};

    // Builds the marker layer over the battle's canvas and wires it as the battle's aim marker.
    static UIBooster* Build(engine::Transform* canvas);
    // The screen point (from the bottom left) of the marker for a viewport position: clamped to the screen.
    static engine::Vector2 MarkerPoint(engine::Vector3 viewport);

    void MeteorAimTarget(engine::Vector3 world, float seconds) override;
    void OnDestroy() override;
    static void RegisterType();

private:
    engine::Routine ShowFor(engine::Vector3 world, float seconds);
};

}  // namespace Dravik
