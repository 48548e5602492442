/*
 * Shows and hides the pause menu and holds the battle's time scale at 0 in between. The static
 * Show and Hide reach the screen through the instance in the battle scope and do nothing when
 * there is none. Both one-argument overrides ignore the duration they are given and fade over
 * FadeDuration.
 */
#include "game/battle_ui/UIPauseScreen.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/battle/GameControl.h"
#include "game/data/GameRoot.h"

namespace Dravik {

UIPauseScreen::State& UIPauseScreen::S() { return Tarvel::BattleScope().State<State>(); }

void UIPauseScreen::Start() {
    buttonResume.Init();
    buttonRestart.Init();
    buttonMainMenu.Init();
    buttonResume.SetCallback(nullptr, nullptr, PressAction(&UIPauseScreen::Hide), nullptr);
    buttonRestart.SetCallback(nullptr, nullptr, PressAction(&GameControl::RestartLevel), nullptr);
    buttonMainMenu.SetCallback(nullptr, nullptr, PressAction(&GameControl::MainMenu), nullptr);
    HideScreen(0, true);
}

// The hold is released here too, so a screen destroyed while shown does not leave the battle
// paused. The instance is cleared only if it is this screen, which keeps a newer one registered.
void UIPauseScreen::OnDestroy() {
    pause_.Release();
    if (S().instance.get() == this) S().instance.Reset();
}

void UIPauseScreen::Show() {
    if (UIPauseScreen* s = S().instance.get()) s->ShowScreen(FadeDuration);
}

void UIPauseScreen::Hide() {
    if (UIPauseScreen* s = S().instance.get()) s->HideScreen(FadeDuration);
}

void UIPauseScreen::ShowScreen(float) {
    cachedTimeScale = engine::Time::timeScale();
    pause_.Hold(0);
    UIScreen::ShowScreen(FadeDuration, false);
}

void UIPauseScreen::HideScreen(float) {
    pause_.Release();
    UIScreen::HideScreen(FadeDuration, false);
}

void UIPauseScreen::Visit(engine::FieldVisitor& v) {
    v.Field("buttonResume", buttonResume.rootObj);
    v.Field("buttonRestart", buttonRestart.rootObj);
    v.Field("buttonMainMenu", buttonMainMenu.rootObj);
}

}  // namespace Dravik
