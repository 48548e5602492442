#pragma once
// The framework's own end-of-battle screen: the result, continue, restart and main menu. The game shows its
// win and lose popups instead; nothing opens this one.
#include "game/battle_ui/UIButton.h"
#include "game/battle_ui/UIScreen.h"

namespace Dravik {

class UIGameOverScreen : public UIScreen {
public:
    static constexpr float FadeDuration = 0.25f;

    static void Show(bool playerWon);
    static void Hide();

    void Start() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;


    engine::Ref<engine::Text> lbGameOverMsg;
    UIButton buttonContinue;
    UIButton buttonRestart;
    UIButton buttonMainMenu;

protected:
    void OnCreate() override { S().instance = this; }

private:
    // The battle's UIGameOverScreen, when one exists.
    struct State {
        engine::Ref<UIGameOverScreen> instance;
    };
    static State& S();
};

}  // namespace Dravik
