#include "game/menus/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/data/SceneName.h"
#include "game/menus/SplashScene.h"
#include "game/startup/GameManagers.h"

namespace Tarvel {

void GameScenes::Register() {
    engine::SceneManager::RegisterScene(std::string(ToString(SceneName::SplashScene)), [](engine::Scene& scene) {
        GameManagers::Build();
        engine::GameObject::Create("SplashScene", &scene)->AddComponent<SplashScene>();
    });
    // The menu's panels come with the menu itself; until then the scene is empty.
    engine::SceneManager::RegisterScene(std::string(ToString(SceneName::MenuScene)), [](engine::Scene&) {});
}

}  // namespace Tarvel
