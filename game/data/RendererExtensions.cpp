/*
 * Projects the four world corners of an interface rectangle to screen points and counts those
 * inside the screen; both visibility tests are thresholds on that one count.
 */
#include "game/data/RendererExtensions.h"

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Tarvel {

int RendererExtensions::CountCornersVisibleFrom(const engine::RectTransform* rect, const engine::Camera* camera) {
    // A count of 0 makes both tests answer false for a missing argument.
    if (!rect || !camera) return 0;
    // Built on each call, so a changed screen size is taken into account.
    const engine::Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    int visible = 0;
    for (const engine::Vector3& c : corners)
        if (screen.Contains(camera->WorldToScreenPoint(c))) ++visible;
    return visible;
}

bool RendererExtensions::IsVisibleFrom(const engine::RectTransform* rect, const engine::Camera* camera) {
    return CountCornersVisibleFrom(rect, camera) > 0;
}

bool RendererExtensions::IsFullyVisibleFrom(const engine::RectTransform* rect, const engine::Camera* camera) {
    return CountCornersVisibleFrom(rect, camera) == 4;
}

}  // namespace Tarvel
