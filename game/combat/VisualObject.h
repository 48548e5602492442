#pragma once
// An effect template that units and shots spawn from the object pool, for a lifetime or until returned.
#include <functional>
#include <string_view>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Dravik {

class VisualObject {
public:
    static constexpr std::string_view TypeName = "Dravik.VisualObject";

    VisualObject() = default;
    VisualObject(engine::GameObject* o, bool autoDestroy_, float duration_)
        : obj(o), autoDestroy(autoDestroy_), duration(duration_) {}

    // The spawned instance, or none without a template; returned to its pool after `duration` seconds when
    // `autoDestroy` is on.
    engine::GameObject* Spawn(engine::Vector3 pos, engine::Quaternion rot) const;
    engine::GameObject* Spawn(engine::Vector3 pos) const { return Spawn(pos, engine::Quaternion::identity()); }
    VisualObject Clone() const { return *this; }

    void Visit(engine::FieldVisitor& v) {
        v.Field("obj", obj);
        v.Field("autoDestroy", autoDestroy);
        v.Field("duration", duration);
    }

    engine::Ref<engine::GameObject> obj;
    bool autoDestroy = true;
    float duration = 1.5f;
};

// The two callback kinds of the battle interface's buttons; they may hold the widget that bound them.
using Callback = std::function<void(engine::GameObject* uiObj)>;
using CallbackInputDependent = std::function<void(engine::GameObject* uiObj, int pointerID)>;

}  // namespace Dravik
