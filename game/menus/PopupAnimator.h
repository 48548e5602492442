#pragma once
// The open and close animation of a popup: "Open" grows the content from 0.85 to full size, "Close" shrinks it
// back, both in real time so they play while the battle is paused.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvel {

class PopupAnimator : public engine::Component {
public:
    static constexpr float OpenSeconds = 0.25f;
    static constexpr float CloseSeconds = 0.25f;
    static constexpr float SmallScale = 0.85f;

    // Plays a state by name; an unknown name is logged and changes nothing.
    void Play(std::string_view state);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Transform> target;  // the animated content; the popup's own object when none
    std::string_view lastState;
};

}  // namespace Tarvel
