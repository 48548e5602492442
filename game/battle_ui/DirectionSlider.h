#pragma once
// A slider of a direction from 0 to 360 degrees: a press or a drag along its track sets the value by where the
// pointer stands across it, moves the handle there and tells `onValueChanged`.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class RectTransform;
class Transform;
}

namespace Dravik {

class DirectionSlider : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    static constexpr float MaxValue = 360;

    void OnPointerDown(engine::PointerEventData& e) override { SetFromScreen(e.position.x); }
    void OnDrag(engine::PointerEventData& e) override { SetFromScreen(e.position.x); }
    // The value shown, without telling the listener.
    void SetValueWithoutNotify(float v);
    float value() const { return value_; }
    // Builds a slider of `width` under `parent`, its handle at the start.
    static DirectionSlider* Build(engine::Transform* parent, engine::Vector2 pos, float width);

    engine::Ref<engine::RectTransform> track;
    engine::Ref<engine::RectTransform> handle;
    std::function<void(float)> onValueChanged;

private:
    void SetFromScreen(float x);
    float value_ = 0;
};

}  // namespace Dravik
