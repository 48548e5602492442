#pragma once
// A picture of the interface: a sprite by name, tinted, drawn filled from 0 to `fillAmount`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Image : public Component {
public:
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    void Visit(FieldVisitor& v) override;

    std::string sprite;
    Color color;

private:
    float fillAmount_ = 1;
};

}  // namespace engine
