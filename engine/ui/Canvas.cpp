#include "engine/ui/Canvas.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"


namespace engine {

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
