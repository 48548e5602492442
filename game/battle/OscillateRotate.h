#pragma once
// An idle sway: after a pause the object turns one way for half a swing, rests, then turns the other way for a
// whole swing, and so on; the first way is drawn at random. It turns `speed` degrees per frame about a world axis.
#include "engine/core/Component.h"
#include "game/battle/OscillateMove.h"

namespace Tarvel {

class OscillateRotate : public engine::Component {
public:
    using Axis = OscillateMove::Axis;

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    Axis axis = Axis::X;
    float speed = 1;            // degrees per frame
    float rotateDuration = 2;   // seconds of one swing
    float cooldown = 1;         // seconds of rest between swings
    float sign = 1;
    float currentCD = 0.5f;
    float currentTimer = 0;
};

}  // namespace Tarvel
