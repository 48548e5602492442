#pragma once
// Puts the renderer on its object at a fixed drawing order when the object is made.
#include "engine/core/Component.h"

namespace Tarvel {

class MeshRendererOrder : public engine::Component {
public:
    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;

    int sortingOrder = 0;
};

}  // namespace Tarvel
