#include "engine/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"


namespace engine {

namespace {
// Every canvas that exists, templates' included, in no order. Never destroyed: canvases that scenes still hold
// leave it as the process exits.
std::vector<Canvas*>& AllCanvases() {
    static auto* all = new std::vector<Canvas*>();
    return *all;
}
}  // namespace

Canvas::Canvas() { AllCanvases().push_back(this); }

Canvas::~Canvas() {
    auto& all = AllCanvases();
    if (auto it = std::find(all.begin(), all.end(), this); it != all.end()) {
        *it = all.back();
        all.pop_back();
    }
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    std::vector<Scene*> scenes;
    // Each canvas's place in a depth-first search: its scene, its root among the scene's roots, each child's
    // place among its siblings down to its object, and its place among the object's components, counted up from
    // the lowest number, since an object's own components come before anything below it.
    struct Placed {
        Canvas* canvas;
        std::vector<int> place;
    };
    std::vector<Placed> placed;
    for (Canvas* c : AllCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* go = c->gameObject();
        if (scenes.empty()) scenes = SceneManager::LiveScenes();
        auto scene = std::find(scenes.begin(), scenes.end(), go->scene());
        if (scene == scenes.end()) continue;
        std::vector<int> place;
        const auto& components = go->components();
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].get() == c) place.push_back(std::numeric_limits<int>::min() + int(i));
        for (const Transform* t = go->transform(); t; t = t->parent()) place.push_back(t->GetSiblingIndex());
        place.push_back(int(scene - scenes.begin()));
        std::reverse(place.begin(), place.end());
        placed.push_back({c, std::move(place)});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.place < b.place; });
    for (const Placed& p : placed) out.push_back(p.canvas);
}

Canvas* Canvas::Of(const GameObject* go) {
    for (; go; go = detail::ParentObject(go))
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Canvas::OnEnable() { EventSystem::Install(); }

void Canvas::Visit(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("sortingOrder", sortingOrder);
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("planeDistance", planeDistance);
}

}  // namespace engine
