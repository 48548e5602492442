#pragma once
// A steady spin about the world's up axis: `speed` x 35 degrees per second of game time.
#include "engine/core/Component.h"

namespace Tarvel {

class RotateYAxis : public engine::Component {
public:
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    float speed = 5;
};

}  // namespace Tarvel
