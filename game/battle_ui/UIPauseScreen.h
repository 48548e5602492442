#pragma once
// The framework's own pause screen: resume, restart and main menu. It pauses the battle through its own
// time-scale request while shown. The game pauses through its settings popup instead; nothing opens this one.
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle_ui/UIButton.h"
#include "game/battle_ui/UIScreen.h"

namespace Dravik {

class UIPauseScreen : public UIScreen {
public:
    static constexpr float FadeDuration = 0.25f;

    static void Show();
    static void Hide();
    void ShowScreen(float duration) override;
    void HideScreen(float duration) override;
    using UIScreen::ShowScreen;
    using UIScreen::HideScreen;

    void Start() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;


    UIButton buttonResume;
    UIButton buttonRestart;
    UIButton buttonMainMenu;
    float cachedTimeScale = 1;

protected:
    void OnCreate() override { S().instance = this; }

private:
    // The battle's UIPauseScreen, when one exists.
    struct State {
        engine::Ref<UIPauseScreen> instance;
    };
    static State& S();
    engine::TimeScaleRequest pause_;
};

}  // namespace Dravik
