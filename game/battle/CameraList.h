#pragma once
// The battle's two cameras, the interface camera and the battle camera, for effects and the battle interface
// that convert between world, viewport and interface positions.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace Dravik {

class CameraList : public engine::Component {
public:
    // The battle's camera list, when one is awake.
    static CameraList* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    engine::Ref<engine::Camera> CameraUI;
    engine::Ref<engine::Camera> CameraGame;
};

}  // namespace Dravik
