#pragma once
// A flashing interface element: the opacity of the object's group runs from `max` down to `min` (or up, when
// `inverse`) by a counter of game time that wraps every 1 / `frequency` seconds. The counter is the blend factor
// in seconds, so above a frequency of 1 the fade never reaches its far end before it wraps.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvel {

class UI_Flashing : public engine::Component {
public:
    // Takes the object's group, adding one when there is none.
    void Awake() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    bool inverse = false;
    float min = 0;
    float max = 1;
    float frequency = 1;
    float counter = 0;
    engine::Ref<engine::CanvasGroup> canvasG;
};

}  // namespace Tarvel
