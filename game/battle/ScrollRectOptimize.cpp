/*
 * Switches the canvases of listed items on and off around a drag. OnEnable builds the list,
 * OnBeginDrag enables every canvas in it, OnEndDrag raises moving, and LateUpdate waits for the
 * scroll to stop before testing each item with IsVisible.
 */
#include "game/battle/ScrollRectOptimize.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tarvel {

bool ScrollRectOptimize::IsVisible(const engine::RectTransform& rect, const engine::Camera* camera) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    engine::Canvas* canvas = engine::Canvas::Of(rect.gameObject());
    // World-space corners go through the camera; others are divided by the reference size, so x at
    // half the reference width becomes 0.5. Both then fit the same 0 to 1 square.
    const bool world = camera && canvas && canvas->renderMode == engine::RenderMode::WorldSpace;
    const engine::Rect screen{0, 0, 1, 1};
    for (const engine::Vector3& c : corners) {
        engine::Vector3 viewport = world ? camera->WorldToViewportPoint(c)
                                         : engine::Vector3{c.x / engine::Canvas::referenceWidth,
                                                           c.y / engine::Canvas::referenceHeight, 0};
        if (screen.Contains(viewport)) return true;
    }
    return false;
}

void ScrollRectOptimize::OnEnable() {
    moving = false;
    // Emptied first so that enabling again does not list an item twice. Children added later are
    // missing until the next enable.
    rectCanvasDic.clear();
    engine::Transform* list = content ? content.get() : scrollRect ? scrollRect->content.get() : nullptr;
    if (!list) return;
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject* child = list->GetChild(i)->gameObject();
        auto* canvas = child->GetComponent<engine::Canvas>();
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (canvas && rect) rectCanvasDic.emplace_back(rect, canvas);
    }
}

void ScrollRectOptimize::OnBeginDrag(engine::PointerEventData&) {
    for (auto& [rect, canvas] : rectCanvasDic)
        if (canvas) canvas->SetEnabled(true);
}

void ScrollRectOptimize::OnEndDrag(engine::PointerEventData&) { moving = true; }

// After the views' own updates, so the velocity is that of this frame's move.
void ScrollRectOptimize::LateUpdate() {
    if (!moving) return;
    engine::Vector2 v = scrollRect ? scrollRect->velocity() : engine::Vector2{};
    // Waits for a velocity of exactly zero; without a scroll view it counts as zero, and the items
    // are tested at once.
    if (v.x != 0 || v.y != 0) return;
    moving = false;
    for (auto& [rect, canvas] : rectCanvasDic)
        if (rect && canvas) canvas->SetEnabled(IsVisible(*rect, camera.get()));
}

void ScrollRectOptimize::Visit(engine::FieldVisitor& v) {
    v.Field("content", content);
    v.Field("scrollRect", scrollRect);
    v.Field("camera", camera);
}

}  // namespace Tarvel
