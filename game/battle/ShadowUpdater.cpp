/*
 * Lists each material under the object when it is enabled, then writes one height through that
 * list; renderers added later are not reached until the next enabling.
 */
#include "game/battle/ShadowUpdater.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tarvel {

engine::Material* ShadowUpdater::MaterialSlot::get() const {
    // Tested at each use, since the renderer may hold fewer materials now than when the slot was
    // taken.
    if (!renderer || index >= renderer->materials.size()) return nullptr;
    return &renderer->materials[index];
}

void ShadowUpdater::OnEnable() {
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>())
        for (size_t i = 0; i < r->materials.size(); ++i) mats.push_back({r, i});
    WriteHeight();
}

void ShadowUpdater::Update() {
    if (IsUpdateShadow) WriteHeight();
}

void ShadowUpdater::WriteHeight() {
    float height = transform()->position().y + OffsetY;
    for (const MaterialSlot& slot : mats)
        if (engine::Material* m = slot.get()) m->SetFloat(PlaneHeight, height);
}

void ShadowUpdater::Visit(engine::FieldVisitor& v) {
    v.Field("IsUpdateShadow", IsUpdateShadow);
    v.Field("OffsetY", OffsetY);
}

}  // namespace Tarvel
