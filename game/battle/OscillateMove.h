#pragma once
// An idle wobble: the object swings along one local axis about where it started, by game time.
#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/Math.h"

namespace Tarvel {

class OscillateMove : public engine::Component {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };
    // The unit vector of an axis.
    static engine::Vector3 AxisVector(Axis axis);

    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    Axis axis = Axis::X;
    float speed = 5;
    float magnitude = 0.5f;
    engine::Vector3 startingPos;
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::OscillateMove::Axis, "OscillateMove+_Axis", X, Y, Z);
