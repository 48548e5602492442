/*
 * Turns the object a little each frame; the default speed of 5 gives 175 degrees per second.
 */
#include "game/battle/RotateYAxis.h"

#include "engine/core/Field.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Tarvel {

void RotateYAxis::Update() {
    transform()->Rotate(engine::Vector3::up(), speed * engine::Time::deltaTime() * 35, true);
}

void RotateYAxis::Visit(engine::FieldVisitor& v) { v.Field("speed", speed); }

}  // namespace Tarvel
