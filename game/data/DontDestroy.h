#pragma once
// Placed on a scene object to keep it, with its whole tree, across scene loads from its start on.
#include "engine/core/Component.h"

namespace Tarvel {

class DontDestroy : public engine::Component {
public:
    void Start() override;
};

}  // namespace Tarvel
