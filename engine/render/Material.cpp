/*
 * Looks up material properties by name, with fallbacks for unknown ones, and hands fields to a
 * visitor.
 */
#include "engine/render/Material.h"

#include "engine/core/Field.h"

namespace engine {

const std::string& Material::GetTexture(std::string_view property) const {
    // Static because the result is a reference, which must outlive the call.
    static const std::string none;
    return property == "_MainTex" ? mainTexture : none;
}

float Material::GetFloat(std::string_view property) const {
    // Unlike operator[], find adds no entry for an unset name.
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

void Material::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("shader", shader);
    v.Field("color", color);
    v.Field("mainTexture", mainTexture);
}

}  // namespace engine
