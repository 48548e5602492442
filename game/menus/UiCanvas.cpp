#include "game/menus/UiCanvas.h"

#include "engine/core/GameObject.h"

#if __has_include("engine/ui/Canvas.h") && __has_include("engine/ui/CanvasGroup.h")
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#define TARVEL_HAS_CANVAS 1
#else
#include "engine/core/Component.h"
#define TARVEL_HAS_CANVAS 0
#endif

namespace Tarvel {

#if TARVEL_HAS_CANVAS
using CanvasType = engine::Canvas;
using GroupType = engine::CanvasGroup;
#else
namespace {
// Holds the settings until the interface has canvases of its own.
struct CanvasType : engine::Component {
    int sortingOrder = 0;
};
struct GroupType : engine::Component {
    float alpha = 1;
    bool blocksRaycasts = true;
};
}  // namespace
#endif

namespace {
template <class T>
T* Ensure(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}
}  // namespace

void UiCanvas::MakeCanvas(engine::GameObject* go, int order) {
    if (go) Ensure<CanvasType>(go)->sortingOrder = order;
}

void UiCanvas::SetSortingOrder(engine::GameObject* go, int order) { MakeCanvas(go, order); }

int UiCanvas::SortingOrder(const engine::GameObject* go) {
    auto* c = go ? go->GetComponent<CanvasType>() : nullptr;
    return c ? c->sortingOrder : 0;
}

void UiCanvas::BindCamera(engine::GameObject* go, engine::Camera* camera, float planeDistance, const char* layer) {
    if (!go) return;
    auto* c = Ensure<CanvasType>(go);
#if TARVEL_HAS_CANVAS
    c->worldCamera = camera;
    c->planeDistance = planeDistance;
    c->sortingLayerName = layer;
    if (camera) c->renderMode = engine::RenderMode::ScreenSpaceCamera;
#else
    (void)c, (void)camera, (void)planeDistance, (void)layer;
#endif
}

void UiCanvas::SetGroupAlpha(engine::GameObject* go, float alpha, bool blocksRaycasts) {
    if (!go) return;
    auto* g = Ensure<GroupType>(go);
    g->alpha = alpha;
    g->blocksRaycasts = blocksRaycasts;
}

float UiCanvas::GroupAlpha(const engine::GameObject* go) {
    auto* g = go ? go->GetComponent<GroupType>() : nullptr;
    return g ? g->alpha : 1.0f;
}

}  // namespace Tarvel
