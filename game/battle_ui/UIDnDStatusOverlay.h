#pragma once
// The label over a tower being dragged from the build palette: "Invalid Pos" while it stands where it cannot be
// built, empty otherwise. Only drag-and-drop building uses it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
}

namespace Dravik {

class UIDnDStatusOverlay : public engine::Component {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Text> dndLabel;
    engine::Ref<engine::GameObject> dndLabelObj;
    engine::Ref<engine::RectTransform> dndLabelRectT;
};

}  // namespace Dravik
