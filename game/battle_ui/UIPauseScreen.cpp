#include "game/battle_ui/UIPauseScreen.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/battle_ui/BattleExits.h"

namespace Dravik {

void UIPauseScreen::Start() {
    buttonResume.Init();
    buttonRestart.Init();
    buttonMainMenu.Init();
    buttonResume.SetCallback(nullptr, nullptr, PressAction(&UIPauseScreen::Hide), nullptr);
    buttonRestart.SetCallback(nullptr, nullptr, PressAction(&BattleExits::RestartLevel), nullptr);
    buttonMainMenu.SetCallback(nullptr, nullptr, PressAction(&BattleExits::MainMenu), nullptr);
    _Hide(0, true);
}

void UIPauseScreen::OnDestroy() {
    pause_.Release();
    if (instance.get() == this) instance.Reset();
}

void UIPauseScreen::Show() {
    if (UIPauseScreen* s = instance.get()) s->_Show(FadeDuration);
}

void UIPauseScreen::Hide() {
    if (UIPauseScreen* s = instance.get()) s->_Hide(FadeDuration);
}

void UIPauseScreen::_Show(float) {
    cachedTimeScale = engine::Time::timeScale();
    pause_.Hold(0);
    UIScreen::_Show(FadeDuration, false);
}

void UIPauseScreen::_Hide(float) {
    pause_.Release();
    UIScreen::_Hide(FadeDuration, false);
}

void UIPauseScreen::Visit(engine::FieldVisitor& v) {
    v.Field("buttonResume", buttonResume.rootObj);
    v.Field("buttonRestart", buttonRestart.rootObj);
    v.Field("buttonMainMenu", buttonMainMenu.rootObj);
}

}  // namespace Dravik
