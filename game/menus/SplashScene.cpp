#include "game/menus/SplashScene.h"

#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/services/ThisPlatform.h"
#include "game/startup/UserData.h"

namespace Tarvel {

void SplashScene::Visit(engine::FieldVisitor& v) {
    v.Field("tfBGLoading", tfBGLoading);
    v.Field("txtVersion", txtVersion);
    v.Field("version_device", version_device);
}

void SplashScene::Start() { Component::StartRoutine(StartRoutine()); }

engine::Routine SplashScene::StartRoutine() {
    if (ThisPlatform::IsTablet() && tfBGLoading) tfBGLoading->SetLocalScale({1.2f, 1.0f, 1.0f});
    version = "v " + std::string(ApplicationVersion) + "." + std::to_string(version_device);
    if (txtVersion) txtVersion->text = version;
    if (auto* userData = UserData::Instance()) userData->Init();
    else engine::Log::Error("SplashScene: no player data in the scene");
    if (auto* notifications = GameNotificationsManager::Instance()) notifications->Init();
    co_await engine::WaitSeconds{2.0f};
    // A newer build is only offered on phones; this build runs on desktops.
    auto* analytics = FirebaseManager::Instance();
    int32_t remoteVersion = analytics ? analytics->remote.GetVersion() : 0;
    if (remoteVersion > version_device) engine::Log::Info("A newer build " + std::to_string(remoteVersion) + " is announced");
    OnNext();
}

void SplashScene::OnNext() {
    isLoaded = true;
    OnLoadingDone.Invoke();
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
}

}  // namespace Tarvel
