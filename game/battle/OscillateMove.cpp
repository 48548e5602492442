/*
 * Moves the object along a sine of game time around the local position captured in Start,
 * overwriting that position on each Update.
 */
#include "game/battle/OscillateMove.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Tarvel {

engine::Vector3 OscillateMove::AxisVector(Axis axis) {
    switch (axis) {
        case Axis::Y: return engine::Vector3::up();
        case Axis::Z: return engine::Vector3::forward();
        default: return engine::Vector3::right();
    }
}

void OscillateMove::Start() { startingPos = transform()->localPosition(); }

void OscillateMove::Update() {
    // With speed 5 and magnitude 0.5 the offset stays between -0.5 and 0.5 and repeats about every
    // 1.26 seconds.
    float swing = magnitude * std::sin(speed * float(engine::Time::time()));
    transform()->SetLocalPosition(startingPos + AxisVector(axis) * swing);
}

void OscillateMove::Visit(engine::FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("speed", speed);
    v.Field("magnitude", magnitude);
}

}  // namespace Tarvel
