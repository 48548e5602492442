#pragma once
// The settings popup: switches for floating damage numbers, sound effects, music and reminders, each saved at
// the press; the game's version; the social login; and the backup of the player's progress to the cloud folder
// and its restore from there (both need the login).
//
// ToggleController is the sliding on/off switch of the settings screens: a press slides the handle across in
// real time (so it works while a battle is paused), and at the end the new state is reported.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
}

namespace Tarvel {

class ToggleController : public engine::Component {
public:
    void Init(bool _isOn);
    // The switch's own press: starts sliding; a press during a slide changes nothing.
    void Switching();
    void Update() override;
    void Toggle(bool toggleStatus);
    void Transparency(engine::GameObject* alphaObj, float startAlpha, float endAlpha);
    float SmoothMove(float startPosX, float endPosX);
    void StopSwitching();

    // The switch of a settings row: a track with its handle and "on" decoration, pressed as a whole.
    static ToggleController* Build(engine::Transform* parent, std::string name, engine::Vector2 pos);

    void Visit(engine::FieldVisitor& v) override;

    bool                               isOn = false;  // during a slide, the state being left
    engine::Ref<engine::Image>         toggleBgImage;
    engine::Ref<engine::RectTransform> toggle;
    engine::Ref<engine::GameObject>    handle;
    std::string                        handleOn = "ToggleHandleOn";
    std::string                        handleOff = "ToggleHandleOff";
    engine::Ref<engine::RectTransform> handleTransform;
    float                              handleSize = 0;
    float                              onPosX = 0;
    float                              offPosX = 0;
    float                              handleOffset = 4;
    engine::Ref<engine::GameObject>    onIcon;
    float                              speed = 4;
    float                              t = 0;
    bool                               switching = false;
    std::function<void(bool)>          OnSwitched;  // one listener, replaced by each owner

private:
    void ShowHandle(bool on);
};

class PopupSetting : public Popup {
public:
    // The damage-number, sound and music switches bound to the player's settings (each saved as its slide ends),
    // as this screen and the battle's pause menu show them.
    static void BindSoundSwitches(const engine::Ref<ToggleController>& toggleDigit,
                                  const engine::Ref<ToggleController>& toggleSound,
                                  const engine::Ref<ToggleController>& toggleMusic);
    // A switch shown in `state`, its press sliding it and `onSwitched` hearing the new state as the slide ends.
    static void BindSwitch(const engine::Ref<ToggleController>& sw, bool state, std::function<void(bool)> onSwitched);

    void OnShow() override;
    void OnLoginFacebook();
    void OnBackup();
    void OnRestore();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<ToggleController> toggleDigit;
    engine::Ref<ToggleController> toggleSound;
    engine::Ref<ToggleController> toggleMusic;
    engine::Ref<ToggleController> toggleNotification;
    engine::Ref<engine::Button>   btnClose;
    engine::Ref<engine::Button>   btnLogin;
    engine::Ref<engine::Button>   btnBackup;
    engine::Ref<engine::Button>   btnRestore;
    engine::Ref<engine::Text>     txtVersion;
    engine::Ref<engine::Text>     txtCloud;  // the last backup or restore's outcome, or why it cannot run

private:
    void RefreshCloud();
    void SetCloudBusy(bool busy);
};

}  // namespace Tarvel
