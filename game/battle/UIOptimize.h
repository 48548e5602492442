#pragma once
// Lets a panel that is out of sight stop the per-frame refresh of what it holds: `SetActive(false)` tells every
// listed component that implements I_UIOptimize to stop, `SetActive(true)` to resume.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvel {

class I_UIOptimize {
public:
    virtual ~I_UIOptimize() = default;
    virtual void setUpdate(bool isUpdate) = 0;
};

class UIOptimize : public engine::Component {
public:
    // Lists every component at or below the object that implements I_UIOptimize (done once, when the panel is
    // authored).
    void Collect();
    void SetActive(bool isActive);

    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<engine::Component>> components;
};

// A marker for objects that keep their own shader; nothing reads it.
class DontApplyUniformShader : public engine::Component {};

}  // namespace Tarvel
