#include "engine/render/Renderer.h"

#include "engine/core/Field.h"

namespace engine {

Material& Renderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void Renderer::Visit(FieldVisitor& v) {
    v.Field("materials", materials);
    v.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
