#pragma once
// A wrapped template button: besides the main image and text, the rich texts "TextAlt" and "TextAlt2", the
// images "ImageAlt", "Hovered", "Disabled" and "Highlight", and the engine button on the root. Its press
// callback runs on the pointer going down, and only while the engine button is interactable.
#include "game/battle_ui/UIObject.h"

namespace Dravik {

class UIButton : public UIObject {
public:
    UIButton() = default;
    explicit UIButton(engine::GameObject* root);

    void Init() override;
    void SetCallback(Callback enter, Callback exit, CallbackInputDependent down, CallbackInputDependent up) override;
    void SetInteractable(bool on);

    UIButton Clone(std::string_view name, engine::Vector3 offset = {}) const;

    engine::Ref<engine::Text> lbAlt;
    engine::Ref<engine::Text> lbAlt2;
    engine::Ref<engine::Image> imgAlt;
    engine::Ref<engine::Image> imgHovered;
    engine::Ref<engine::Image> imgDisabled;
    engine::Ref<engine::Image> imgHighlight;
    engine::Ref<engine::Button> button;
};

}  // namespace Dravik
