/*
 * Spawns an effect's template from the object pool, with a lifetime of -1 when it does not destroy
 * itself.
 */
#include "game/combat/VisualObject.h"

#include "game/data/ObjectPoolManager.h"

namespace Dravik {

engine::GameObject* VisualObject::Spawn(engine::Vector3 pos, engine::Quaternion rot) const {
    engine::GameObject* o = obj.get();
    if (!o) return nullptr;
    return Tarvel::ObjectPoolManager::Spawn(o, pos, rot, autoDestroy ? duration : -1.0f);
}

}  // namespace Dravik
