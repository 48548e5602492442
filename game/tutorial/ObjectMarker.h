#pragma once
// Marks a scene object that a game tip can point at. A marker registers itself by its type when its object wakes
// up (a later marker of the same type replaces an earlier one, with a warning) and leaves when its object goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/ObjectMarkerEnum.h"

namespace Tarvel {

class ObjectMarker : public engine::Component {
public:
    // The registered marker of `objType`, or none.
    static ObjectMarker* Get(ObjectMarkerEnum objType);
    // Adds a marker of `type` to `go` (or retypes the one it has) and registers it.
    static ObjectMarker* Mark(engine::GameObject* go, ObjectMarkerEnum type);

    // Where the marked object is on the screen, from 0 to 1 across and up: an interface element by its
    // rectangle, a scene object through the main camera.
    engine::Vector2 ViewportPoint() const;

    void Awake() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;

    ObjectMarkerEnum MarkerType = ObjectMarkerEnum::None;

private:
    void Register();
};

}  // namespace Tarvel
