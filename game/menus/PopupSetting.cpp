/*
 * Runs the settings popup and its sliding switches. PopupSetting::OnShow fills the texts, binds
 * each switch to its stored value and wires the buttons. A press on a switch only starts a slide;
 * ToggleController::Update carries it on frame by frame, and at its end the bound listener stores
 * the new state. Login, backup and restore end in callbacks that may come late, so those hold a
 * Ref to the popup and test it before touching its widgets. BindSoundSwitches is static and takes
 * its switches as arguments, so another screen can use it without a PopupSetting.
 */
#include "game/menus/PopupSetting.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/SplashScene.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/SettingManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// The screen's name in the analytics events, both for the popup being shown and for its button
// presses.
constexpr const char* Location = "PopupSetting";

// Null without a UserData instance or while it has no setting manager, so callers test the result.
// The switch listeners ask again at each change instead of keeping the pointer from the time of
// binding.
SettingManager* Settings() {
    UserData* u = UserData::Instance();
    return u ? u->settingManager.get() : nullptr;
}

void Press(FirebaseManager::BtnID id) {
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->buttonPress(Location, id);
}

// A missing FacebookManager counts as not logged in.
bool LoggedIn() {
    FacebookManager* login = FacebookManager::Instance();
    return login && login->IsLoggedIn();
}

}  // namespace

// ---- ToggleController

void ToggleController::Visit(engine::FieldVisitor& v) {
    // The end positions, handleTransform, handleSize and the slide's progress are left out, since
    // Init derives or resets them; OnSwitched comes from BindSwitch.
    v.Field("isOn", isOn);
    v.Field("toggleBgImage", toggleBgImage);
    v.Field("toggle", toggle);
    v.Field("handle", handle);
    v.Field("handleOn", handleOn);
    v.Field("handleOff", handleOff);
    v.Field("handleOffset", handleOffset);
    v.Field("onIcon", onIcon);
    v.Field("speed", speed);
}

// Must run before the first slide, as both end positions are 0 until then. It puts the switch at
// rest in the given state without calling OnSwitched, and drops a slide that was still under way.
void ToggleController::Init(bool _isOn) {
    handleTransform = handle ? handle->GetComponent<engine::RectTransform>() : nullptr;
    handleSize = handleTransform ? handleTransform->size.x : 0;
    float trackWidth = toggle ? toggle->size.x : 0;
    // The handle's centre stops handleOffset short of the point where its edge would meet the
    // track's edge. With the sizes from Build, a track of 120, a handle of 44 and an offset of 4,
    // that is 60 - 22 - 4 = 34, so the handle rests at 34 when on and at -34 when off.
    onPosX = trackWidth / 2 - handleSize / 2 - handleOffset;
    offPosX = -onPosX;
    isOn = _isOn;
    switching = false;
    t = 0;
    if (handle) handle->transform()->SetLocalPosition({isOn ? onPosX : offPosX, 0, 0});
    if (onIcon) UiCanvas::SetGroupAlpha(onIcon.get(), isOn ? 1.0f : 0.0f, false);
    ShowHandle(isOn);
}

void ToggleController::Switching() { switching = true; }

void ToggleController::Update() {
    if (switching) Toggle(isOn);
}

// One frame of the slide away from toggleStatus, which Update passes as the current isOn. The fade
// has to come before SmoothMove, because SmoothMove may end the slide and set t back to 0, and the
// last fade step would then start over.
void ToggleController::Toggle(bool toggleStatus) {
    isOn = toggleStatus;
    // An icon that was left inactive would hide the fade, so it is switched on first.
    if (onIcon && !onIcon->activeSelf()) onIcon->SetActive(true);
    float x = 0;
    if (isOn) {
        Transparency(onIcon.get(), 1, 0);
        x = SmoothMove(onPosX, offPosX);
        // The handle wears the look of the state it is heading for from the first frame of the
        // slide.
        ShowHandle(false);
    } else {
        Transparency(onIcon.get(), 0, 1);
        x = SmoothMove(offPosX, onPosX);
        ShowHandle(true);
    }
    if (handle) handle->transform()->SetLocalPosition({x, 0, 0});
}

void ToggleController::Transparency(engine::GameObject* alphaObj, float startAlpha, float endAlpha) {
    // This step and the one in SmoothMove both advance t, so a frame adds 2 * speed * dt, with or
    // without an icon. At speed 4 and 60 frames a second that is about 0.133 a frame: t passes 1
    // in the eighth frame, after roughly 0.13 seconds.
    t += speed * engine::Time::unscaledDeltaTime();
    if (alphaObj) UiCanvas::SetGroupAlpha(alphaObj, engine::Mathf::Lerp(startAlpha, endAlpha, t), false);
}

// Advances t and may finish the slide. The position is worked out before StopSwitching, which
// resets t; OnSwitched therefore runs before Toggle has placed the handle for this frame.
float ToggleController::SmoothMove(float startPosX, float endPosX) {
    t += speed * engine::Time::unscaledDeltaTime();
    float x = engine::Mathf::Lerp(startPosX, endPosX, t);
    StopSwitching();
    return x;
}

void ToggleController::StopSwitching() {
    // Exactly 1 is not yet the end. Past it, the flags are reset and isOn is flipped before the
    // listener is called, so the listener finds the switch at rest in its new state.
    if (t <= 1) return;
    switching = false;
    t = 0;
    isOn = !isOn;
    if (OnSwitched) OnSwitched(isOn);
}

void ToggleController::ShowHandle(bool on) {
    auto* img = handle ? handle->GetComponent<engine::Image>() : nullptr;
    if (img) img->sprite = on ? handleOn : handleOff;
}

// Only creates the parts and links them. The switch has no end positions and no listener until
// BindSwitch is called on it.
ToggleController* ToggleController::Build(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    constexpr engine::Vector2 track{120, 50};
    engine::Image* bg = MenuUi::Panel(parent, std::move(name), pos, track, "ToggleTrack", {0.35f, 0.35f, 0.4f, 1});
    bg->gameObject()->AddComponent<engine::Button>();
    // The off text sits right of centre and the on text left of it, each opposite the handle's
    // resting place: at -34 the handle covers -56 to -12, at 34 it covers 12 to 56.
    MenuUi::Label(bg->transform(), "Off", {24, 0}, {60, 40}, "OFF", {0.85f, 0.85f, 0.85f, 1});
    engine::Image* on = MenuUi::Panel(bg->transform(), "OnIcon", {0, 0}, track, "ToggleOn", {0.2f, 0.65f, 0.3f, 1});
    // The decoration and the handle ignore touches, so that a press anywhere on the track reaches
    // the track's own Button.
    on->raycastTarget = false;
    MenuUi::Label(on->transform(), "On", {-22, 0}, {60, 40}, "ON");
    engine::Image* knob = MenuUi::Panel(bg->transform(), "Handle", {0, 0}, {44, 42}, "ToggleHandleOff",
                                        {0.95f, 0.95f, 0.95f, 1});
    knob->raycastTarget = false;
    auto* sw = bg->gameObject()->AddComponent<ToggleController>();
    sw->toggleBgImage = bg;
    sw->toggle = bg->gameObject()->GetComponent<engine::RectTransform>();
    sw->handle = knob->gameObject();
    sw->onIcon = on->gameObject();
    return sw;
}

// ---- PopupSetting

void PopupSetting::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("toggleDigit", toggleDigit);
    v.Field("toggleSound", toggleSound);
    v.Field("toggleMusic", toggleMusic);
    v.Field("toggleNotification", toggleNotification);
    v.Field("btnClose", btnClose);
    v.Field("btnLogin", btnLogin);
    v.Field("btnBackup", btnBackup);
    v.Field("btnRestore", btnRestore);
    v.Field("txtVersion", txtVersion);
    v.Field("txtCloud", txtCloud);
}

// Init comes first, so showing the stored state never reports a change. The press holds a Ref and
// tests it, as the button's callback must not reach a switch that is gone.
void PopupSetting::BindSwitch(const engine::Ref<ToggleController>& sw, bool state, std::function<void(bool)> onSwitched) {
    if (!sw) return;
    sw->Init(state);
    sw->OnSwitched = std::move(onSwitched);
    engine::Ref<ToggleController> ref(sw.get());
    MenuUi::Rewire(sw->gameObject()->GetComponent<engine::Button>(), [ref] {
        if (ref) ref->Switching();
    });
}

void PopupSetting::BindSoundSwitches(const engine::Ref<ToggleController>& toggleDigit,
                                     const engine::Ref<ToggleController>& toggleSound,
                                     const engine::Ref<ToggleController>& toggleMusic) {
    SettingManager* settings = Settings();
    // Without settings the three switches are still bound and shown as on.
    if (!settings) engine::Log::Error("PopupSetting: no player settings; the switches change nothing");
    // The setters share their names with the getters: enableDigit() reads the value,
    // enableDigit(state) stores it.
    BindSwitch(toggleDigit, settings ? settings->enableDigit() : true, [](bool state) {
        MenuUi::Sound("BtnClick");
        if (SettingManager* s = Settings()) s->enableDigit(state);
    });
    // The click plays before the change: still heard when the sounds go off, not yet heard when they come on.
    BindSwitch(toggleSound, settings ? settings->enableSoundFx() : true, [](bool state) {
        MenuUi::Sound("BtnClick");
        if (SettingManager* s = Settings()) s->enableSoundFx(state);
        if (AudioManager* audio = AudioManager::Instance()) audio->EnableSoundFx(state);
    });
    BindSwitch(toggleMusic, settings ? settings->enableMusic() : true, [](bool state) {
        MenuUi::Sound("BtnClick");
        // The setting keeps the choice, while AudioManager is told separately so that the current
        // playback follows it.
        if (SettingManager* s = Settings()) s->enableMusic(state);
        if (AudioManager* audio = AudioManager::Instance()) audio->EnableMusic(state);
    });
}

void PopupSetting::OnShow() {
    Popup::OnShow();
    if (txtVersion) txtVersion->text = SplashScene::version();
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp(Location);
    BindSoundSwitches(toggleDigit, toggleSound, toggleMusic);
    BindSwitch(toggleNotification, GameNotificationsManager::IsEnableNotification(), [](bool state) {
        MenuUi::Sound("BtnClick");
        if (GameNotificationsManager* notices = GameNotificationsManager::Instance())
            notices->SetEnableNotification(state);
        else
            engine::Log::Error("PopupSetting: no notifications manager; the reminders switch is not saved");
    });
    MenuUi::Rewire(btnClose.get(), [this] {
        MenuUi::Sound("BtnClose");
        Press(FirebaseManager::BtnID::Close);
        Close();
    });
    MenuUi::Rewire(btnLogin.get(), [this] { OnLoginFacebook(); });
    MenuUi::Rewire(btnBackup.get(), [this] { OnBackup(); });
    MenuUi::Rewire(btnRestore.get(), [this] { OnRestore(); });
    // Cleared before RefreshCloud, which writes its login hint only into an empty text; the
    // outcome of an earlier showing would otherwise stay. SetCloudBusy(false) likewise frees
    // buttons that an earlier showing left disabled.
    if (txtCloud) txtCloud->text = "";
    SetCloudBusy(false);
    RefreshCloud();
}

void PopupSetting::RefreshCloud() {
    FacebookManager* login = FacebookManager::Instance();
    // The login button appears only when a login is possible: the manager exists, is initialized
    // and has nobody logged in. Backup and restore stay in view and answer a press with a hint
    // instead.
    if (btnLogin) btnLogin->gameObject()->SetActive(login && login->IsInitialized() && !login->IsLoggedIn());
    if (txtCloud && txtCloud->text.empty() && !LoggedIn()) txtCloud->text = "Log in to back up your progress";
}

// Blocks both buttons together, so a backup and a restore can't be started from here side by side.
void PopupSetting::SetCloudBusy(bool busy) {
    if (btnBackup) btnBackup->interactable = !busy;
    if (btnRestore) btnRestore->interactable = !busy;
}

void PopupSetting::OnLoginFacebook() {
    MenuUi::Sound("BtnClick");
    // Disabled until the reply, so a second press can't start another login meanwhile.
    if (btnLogin) btnLogin->interactable = false;
    Press(FirebaseManager::BtnID::Login);
    FacebookManager* login = FacebookManager::Instance();
    engine::Ref<PopupSetting> self(this);
    auto done = [self](bool success) {
        if (!self) return;
        if (success) {
            if (self->btnLogin) self->btnLogin->gameObject()->SetActive(false);
            if (self->txtCloud) self->txtCloud->text = "";
        } else {
            PopupMessage::Show("Login false", "Please check internet connection and try again", nullptr, nullptr,
                               "Yes", "No");
        }
        if (self->btnLogin) self->btnLogin->interactable = true;
    };
    // Without a login manager the same callback runs with false, which shows the failure message
    // and enables the button again.
    if (login) login->Login(done);
    else done(false);
}

void PopupSetting::OnBackup() {
    MenuUi::Sound("BtnClick");
    UserData* u = UserData::Instance();
    if (!LoggedIn() || !u) {
        if (txtCloud) txtCloud->text = "Log in to back up your progress";
        return;
    }
    // Set before the request, so that a reply arriving within the call itself would not have its
    // outcome overwritten by the busy state.
    SetCloudBusy(true);
    if (txtCloud) txtCloud->text = "Backing up...";
    engine::Ref<PopupSetting> self(this);
    u->BackupToServer([self](bool ok) {
        if (!self) return;
        self->SetCloudBusy(false);
        if (self->txtCloud)
            self->txtCloud->text = ok ? "Progress backed up" : "Backup failed. Please check internet connection";
    });
}

void PopupSetting::OnRestore() {
    MenuUi::Sound("BtnClick");
    if (!LoggedIn() || !UserData::Instance()) {
        if (txtCloud) txtCloud->text = "Log in to restore your progress";
        return;
    }
    engine::Ref<PopupSetting> self(this);
    // The restore replaces this device's progress as a whole, so the player confirms it first.
    PopupMessage::Show("Restore progress", "Replace the progress on this device with the cloud backup?", [self] {
        // Looked up again, since time passes between the press and the answer. The restore goes
        // ahead even if this popup is gone by then; only the busy display depends on it.
        UserData* u = UserData::Instance();
        if (!u) return;
        if (self) {
            self->SetCloudBusy(true);
            if (self->txtCloud) self->txtCloud->text = "Restoring...";
        }
        // A restore reloads the menu with the restored progress; a failed one leaves every local file as it was.
        u->RestoreFromServer([](bool ok) {
            if (!ok) engine::Log::Warning("PopupSetting: the restore failed; the local progress is kept");
        });
    }, [] {}, "Yes", "No");
}

engine::GameObject* PopupSetting::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupSetting>(scene, PopupID::PopupSetting, {720, 600}, &box);
    MenuUi::Label(box, "Title", {0, 255}, {500, 60}, "Settings");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {325, 265}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    const char* labels[4] = {"Damage numbers", "Sound effects", "Music", "Reminders"};
    // Pointers to the popup's own fields, in the order of the labels. A new row needs an entry in
    // both arrays and a higher loop bound.
    engine::Ref<ToggleController>* toggles[4] = {&p->toggleDigit, &p->toggleSound, &p->toggleMusic,
                                                 &p->toggleNotification};
    for (int i = 0; i < 4; ++i) {
        // Rows run downwards 75 apart: 170, 95, 20 and -55, which leaves the space below for the
        // cloud buttons at -145.
        float y = 170.0f - 75.0f * float(i);
        engine::Text* label = MenuUi::Label(box, std::string("Label") + std::to_string(i), {-110, y}, {380, 50}, labels[i]);
        label->fontSize = 26;
        *toggles[i] = ToggleController::Build(box, std::string("Toggle") + std::to_string(i), {200, y});
    }
    p->btnLogin = MenuUi::MakeButton(box, "BtnLogin", {-230, -145}, {200, 70}, "Log in");
    p->btnBackup = MenuUi::MakeButton(box, "BtnBackup", {0, -145}, {200, 70}, "Back up");
    p->btnRestore = MenuUi::MakeButton(box, "BtnRestore", {230, -145}, {200, 70}, "Restore");
    p->txtCloud = MenuUi::Label(box, "Cloud", {0, -210}, {660, 40}, "");
    p->txtCloud->fontSize = 20;
    p->txtVersion = MenuUi::Label(box, "Version", {0, -265}, {400, 36}, "");
    p->txtVersion->fontSize = 18;
    return p->gameObject();
}

}  // namespace Tarvel
