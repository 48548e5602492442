/*
 * Runs the splash as one coroutine that ends in a single hand-over. The routine sets up the
 * version text, the player data and the notifications, waits, and then compares build numbers.
 * OnNext follows at once, or from a popup callback when an update is offered. OnNext publishes the
 * loaded state before it picks the tutorial or the menu.
 */
#include "game/menus/SplashScene.h"

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameRoot.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/SplashServices.h"
#include "game/menus/TutorialRunner.h"
#include "game/menus/UiCanvas.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/services/ThisPlatform.h"
#include "game/startup/UserData.h"

namespace Tarvel {

void SplashScene::Visit(engine::FieldVisitor& v) {
    BaseScene::Visit(v);
    v.Field("tfBGLoading", tfBGLoading);
    v.Field("txtVersion", txtVersion);
    v.Field("version_device", version_device);
}

// The base is named because this class's own StartRoutine, which takes no argument, hides the one
// that runs a coroutine.
void SplashScene::Start() { Component::StartRoutine(StartRoutine()); }

engine::Routine SplashScene::StartRoutine() {
    // The frame rate is the main loop's 60 a second, and a desktop screen does not sleep while a window runs.
    if (ThisPlatform::IsTablet() && tfBGLoading) tfBGLoading->SetLocalScale({1.2f, 1.0f, 1.0f});
    version() = "v " + std::string(ApplicationVersion) + "." + std::to_string(version_device);
    if (txtVersion) txtVersion->text = version();
    if (auto* userData = UserData::Instance()) userData->Init();
    else engine::Log::Error("SplashScene: no player data in the scene");
    if (auto* notifications = GameNotificationsManager::Instance()) notifications->Init();
    co_await engine::WaitSeconds{2.0f};
    auto* analytics = FirebaseManager::Instance();
    // Read only after the wait. Without a manager the answer is 0, which is not above a build
    // number of 1, so no update is offered.
    int32_t remoteVersion = analytics ? analytics->remote.GetVersion() : 0;
    SplashServices* services = GameScope().Find<SplashServices>();
    bool mobile = services && services->isMobilePlatform();
    if (version_device < remoteVersion && mobile) {
        std::string url = std::string(StorePagePrefix) + (analytics ? analytics->remote.GetAppID() : std::string());
        // The popup can outlive this scene object, so its callback holds a checked reference
        // instead of a bare `this`.
        engine::Ref<SplashScene> self(this);
        // Only the last callback calls OnNext; neither the update callback nor the null one moves
        // the game on.
        PopupMessage::Show(
            "New Version", "A new client version is available.Please update your game!",
            [url] {
                // The service is looked up again at the tap, not captured.
                if (SplashServices* s = GameScope().Find<SplashServices>()) s->openURL(url);
                else engine::Log::Info("Open " + url);
            },
            nullptr, "UPDATE", "No",
            [self] {
                if (self) self->OnNext();
            });
    } else {
        OnNext();
    }
}

void SplashScene::OnNext() {
    // Set before the event fires, so a listener that reads isLoaded() already sees true.
    isLoaded() = true;
    OnLoadingDone().Invoke();
    TutorialRunner* tutorial = GameScope().Find<TutorialRunner>();
    if (tutorial && tutorial->mustPlayTutorial()) {
        if (FirebaseManager* analytics = FirebaseManager::Instance()) {
            analytics->tutorial_begin();
            analytics->LogEvent("play_level_0");
        }
        tutorial->playNextTutorial();
        // Returning here keeps the menu from loading over the tutorial.
        return;
    }
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
}

void SplashScene::Build(engine::Scene& scene) {
    engine::GameObject* canvas = MenuUi::Node(nullptr, "SplashCanvas", {0, 0}, MenuUi::ScreenSize, &scene);
    UiCanvas::MakeCanvas(canvas, 0);
    engine::Image* bg = MenuUi::Panel(canvas->transform(), "BGLoading", {683, 384}, MenuUi::ScreenSize, "SplashBG",
                                      engine::Color::white());
    MenuUi::Label(bg->transform(), "Title", {0, 60}, {900, 120}, "TARVEL");
    engine::Text* versionText = MenuUi::Label(bg->transform(), "Version", {560, -360}, {220, 40}, "");
    auto* splash = engine::GameObject::Create("SplashScene", &scene)->AddComponent<SplashScene>();
    splash->sceneName = SceneName::SplashScene;
    splash->tfBGLoading = bg->transform();
    splash->txtVersion = versionText;
}

}  // namespace Tarvel
