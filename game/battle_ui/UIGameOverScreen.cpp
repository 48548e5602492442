#include "game/battle_ui/UIGameOverScreen.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/BattleExits.h"

namespace Dravik {

void UIGameOverScreen::Start() {
    buttonContinue.Init();
    buttonRestart.Init();
    buttonMainMenu.Init();
    buttonContinue.SetCallback(nullptr, nullptr, PressAction(&BattleExits::NextLevel), nullptr);
    buttonRestart.SetCallback(nullptr, nullptr, PressAction(&BattleExits::RestartLevel), nullptr);
    buttonMainMenu.SetCallback(nullptr, nullptr, PressAction(&BattleExits::MainMenu), nullptr);
    _Hide(0, true);
}

void UIGameOverScreen::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void UIGameOverScreen::Show(bool playerWon) {
    UIGameOverScreen* s = instance.get();
    if (!s) return;
    if (engine::Text* t = s->lbGameOverMsg.get()) t->text = playerWon ? "Level Completed" : "Game Over";
    s->_Show(FadeDuration);
}

void UIGameOverScreen::Hide() {
    UIGameOverScreen* s = instance.get();
    if (s && s->gameObject()->activeSelf()) s->_Hide(FadeDuration);
}

void UIGameOverScreen::Visit(engine::FieldVisitor& v) {
    v.Field("lbGameOverMsg", lbGameOverMsg);
    v.Field("buttonContinue", buttonContinue.rootObj);
    v.Field("buttonRestart", buttonRestart.rootObj);
    v.Field("buttonMainMenu", buttonMainMenu.rootObj);
}

}  // namespace Dravik
