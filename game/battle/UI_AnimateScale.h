#pragma once
// A pulse of interface elements: the scale grows by up to `magnitude` and back, five times in about three seconds
// of real time, so it runs while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tarvel {

class UI_AnimateScale : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    float magnitude = 0.5f;
    float value = 0;
    engine::Vector3 defaultScale;
};

}  // namespace Tarvel
