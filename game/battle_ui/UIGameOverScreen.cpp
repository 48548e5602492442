/*
 * Runs an end-of-battle screen through static Show and Hide, which reach the one instance kept in
 * the battle's scoped state. OnCreate registers that instance and OnDestroy removes it; without
 * one, both calls do nothing.
 */
#include "game/battle_ui/UIGameOverScreen.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/GameControl.h"
#include "game/data/GameRoot.h"

namespace Dravik {

UIGameOverScreen::State& UIGameOverScreen::S() { return Tarvel::BattleScope().State<State>(); }

void UIGameOverScreen::Start() {
    buttonContinue.Init();
    buttonRestart.Init();
    buttonMainMenu.Init();
    buttonContinue.SetCallback(nullptr, nullptr, PressAction(&GameControl::NextLevel), nullptr);
    buttonRestart.SetCallback(nullptr, nullptr, PressAction(&GameControl::RestartLevel), nullptr);
    buttonMainMenu.SetCallback(nullptr, nullptr, PressAction(&GameControl::MainMenu), nullptr);
    // A zero duration hides the screen without the fade that Hide uses.
    HideScreen(0, true);
}

void UIGameOverScreen::OnDestroy() {
    // Only the registered screen clears the entry, so destroying an older one leaves its successor
    // reachable.
    if (S().instance.get() == this) S().instance.Reset();
}

void UIGameOverScreen::Show(bool playerWon) {
    UIGameOverScreen* s = S().instance.get();
    if (!s) return;
    if (engine::Text* t = s->lbGameOverMsg.get()) t->text = playerWon ? "Level Completed" : "Game Over";
    s->ShowScreen(FadeDuration);
}

void UIGameOverScreen::Hide() {
    UIGameOverScreen* s = S().instance.get();
    // An inactive screen is left alone, so no fade starts on something already hidden.
    if (s && s->gameObject()->activeSelf()) s->HideScreen(FadeDuration);
}

void UIGameOverScreen::Visit(engine::FieldVisitor& v) {
    v.Field("lbGameOverMsg", lbGameOverMsg);
    v.Field("buttonContinue", buttonContinue.rootObj);
    v.Field("buttonRestart", buttonRestart.rootObj);
    v.Field("buttonMainMenu", buttonMainMenu.rootObj);
}

}  // namespace Dravik
