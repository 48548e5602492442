/*
 * Turns a fixed id into its template: Get asks Instance for the loaded asset, then GetPrefab scans
 * the list from the front.
 */
#include "game/data/PrefabDictionary.h"

#include "engine/assets/Templates.h"

namespace Tarvel {

void PrefabDictionary::PrefabWithId::Visit(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("obj", obj);
}

PrefabDictionary* PrefabDictionary::Instance() {
    engine::Ref<PrefabDictionary>& instance = Registered();
    // A failed load leaves this reference empty, so the next call tries again.
    if (!instance) {
        // Registered before the load, because the asset's data names this component type.
        engine::ComponentRegistry::Register<PrefabDictionary>("PrefabDictionary");
        engine::GameObject* asset = engine::Templates::Load(AssetPath);
        instance = asset ? asset->GetComponent<PrefabDictionary>() : nullptr;
    }
    return instance.get();
}

engine::GameObject* PrefabDictionary::Get(PrefabId id) {
    PrefabDictionary* dictionary = Instance();
    return dictionary ? dictionary->GetPrefab(id) : nullptr;
}

engine::GameObject* PrefabDictionary::GetPrefab(PrefabId id) const {
    for (const PrefabWithId& entry : PrefabList)
        if (entry.id == id) return entry.obj.get();
    return nullptr;
}

void PrefabDictionary::Visit(engine::FieldVisitor& v) { v.Field("PrefabList", PrefabList); }

}  // namespace Tarvel
