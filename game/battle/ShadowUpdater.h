#pragma once
// Tells the shaders of everything under the object where its shadow plane lies: the float "_PlaneHeight" of
// each material is the object's world height plus `OffsetY`, written when it is enabled and, while
// `IsUpdateShadow` is on, every frame.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Tarvel {

class ShadowUpdater : public engine::Component {
public:
    static constexpr const char* PlaneHeight = "_PlaneHeight";

    // A material by its renderer and place, so a renderer that swaps its materials leaves no dangling one.
    struct MaterialSlot {
        engine::Ref<engine::Renderer> renderer;
        size_t index = 0;
        engine::Material* get() const;
    };

    void SetUpdateShadow(bool on) { IsUpdateShadow = on; }

    void OnEnable() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    bool IsUpdateShadow = false;
    float OffsetY = 0;
    // Grows at each enabling: a material is listed once for every time the object was enabled.
    std::vector<MaterialSlot> mats;

private:
    void WriteHeight();
};

}  // namespace Tarvel
