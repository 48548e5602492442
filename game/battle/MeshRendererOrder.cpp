/*
 * Copies the visited `sortingOrder` to the object's renderer once, in Awake; later changes to the
 * field do not reach it.
 */
#include "game/battle/MeshRendererOrder.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Tarvel {

void MeshRendererOrder::Awake() {
    if (auto* r = GetComponent<engine::Renderer>()) r->sortingOrder = sortingOrder;
}

void MeshRendererOrder::Visit(engine::FieldVisitor& v) { v.Field("sortingOrder", sortingOrder); }

}  // namespace Tarvel
