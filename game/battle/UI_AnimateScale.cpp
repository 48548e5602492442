/*
 * Adds a sine of real time to the scale the object had at Start.
 */
#include "game/battle/UI_AnimateScale.h"

#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Tarvel {

void UI_AnimateScale::Start() { defaultScale = transform()->localScale(); }

void UI_AnimateScale::Update() {
    // The sine is mapped to 0..1, so magnitude 0.5 swings a scale of 1 between 1 and 1.5.
    value = magnitude * (0.5f * std::sin(10 * float(engine::Time::realtimeSinceStartup())) + 0.5f);
    transform()->SetLocalScale(defaultScale + engine::Vector3{value, value, value});
}

void UI_AnimateScale::Visit(engine::FieldVisitor& v) { v.Field("magnitude", magnitude); }

}  // namespace Tarvel
