/*
 * Sets and reads canvas and canvas group values on an object; setters create the component on
 * demand, while readers leave the object unchanged and return a default.
 */
#include "game/menus/UiCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvel {

namespace {
template <class T>
T* Ensure(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}
}  // namespace

void UiCanvas::MakeCanvas(engine::GameObject* go, int order) {
    if (go) Ensure<engine::Canvas>(go)->sortingOrder = order;
}

void UiCanvas::SetSortingOrder(engine::GameObject* go, int order) { MakeCanvas(go, order); }

int UiCanvas::SortingOrder(const engine::GameObject* go) {
    auto* c = go ? go->GetComponent<engine::Canvas>() : nullptr;
    // An object without a canvas reads as order 0, and so does a null object.
    return c ? c->sortingOrder : 0;
}

void UiCanvas::BindCamera(engine::GameObject* go, engine::Camera* camera, float planeDistance, const char* layer) {
    if (!go) return;
    auto* c = Ensure<engine::Canvas>(go);
    c->worldCamera = camera;
    c->planeDistance = planeDistance;
    c->sortingLayerName = layer;
    // A null camera is still stored, but the render mode stays as it was.
    if (camera) c->renderMode = engine::RenderMode::ScreenSpaceCamera;
}

void UiCanvas::SetGroupAlpha(engine::GameObject* go, float alpha, bool blocksRaycasts) {
    if (!go) return;
    auto* g = Ensure<engine::CanvasGroup>(go);
    g->alpha = alpha;
    g->blocksRaycasts = blocksRaycasts;
}

float UiCanvas::GroupAlpha(const engine::GameObject* go) {
    auto* g = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
    // 1 means fully opaque, the value for an object that has no group to fade it.
    return g ? g->alpha : 1.0f;
}

}  // namespace Tarvel
