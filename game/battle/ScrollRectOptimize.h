#pragma once
// Saves the drawing of a scroll view's items that are out of sight: every direct child of the content with a
// canvas of its own is listed when the view is enabled; a drag turns every listed canvas on, and once the
// content comes to rest after the drag only the canvases of items with a corner on the screen stay on.
// It sits on the object that takes the view's drags.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"

namespace Tarvel {

class ScrollRectOptimize : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    // Whether a rectangle has at least one corner on the screen, seen by `camera` (world-space canvases) or
    // in the screen space of the interface.
    static bool IsVisible(const engine::RectTransform& rect, const engine::Camera* camera);

    void OnEnable() override;
    void LateUpdate() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform> content;  // the scroll view's content when unset
    engine::Ref<engine::ScrollSnap> scrollRect;
    engine::Ref<engine::Camera> camera;
    std::vector<std::pair<engine::Ref<engine::RectTransform>, engine::Ref<engine::Canvas>>> rectCanvasDic;
    bool moving = false;
};

}  // namespace Tarvel
