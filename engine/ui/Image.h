#pragma once
// A picture of the interface: a sprite by name (none: a flat rectangle of its colour), tinted, drawn filled
// from 0 to `fillAmount` along `fillMethod` when its type is Filled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/Math.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    void Visit(FieldVisitor& v) override;

    std::string sprite;
    Color color;
    bool raycastTarget = true;  // takes pointers (and hides what lies under it from them)
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;         // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top

private:
    float fillAmount_ = 1;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, "ImageType", Simple, Filled);
ENGINE_ENUM_NAMES(engine::FillMethod, "FillMethod", Horizontal, Vertical, Radial360);
