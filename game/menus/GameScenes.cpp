/*
 * Gives the scene manager one builder function per scene name, so a scene's objects are made in
 * code when its builder runs. Register also registers the popup and map templates, and does so
 * before the first scene. The splash builder sets up the managers and the popup manager ahead of
 * its own content, while the menu builder makes the screen, the tip layer and the component that
 * feeds it events.
 */
#include "game/menus/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/data/SceneName.h"
#include "game/menus/GameTipLayer.h"
#include "game/menus/GameTipMenuSources.h"
#include "game/menus/MenuScene.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/SplashScene.h"
#include "game/menus/WorldMap.h"
#include "game/startup/GameManagers.h"

namespace Tarvel {

void GameScenes::Register() {
    MenuPopupTemplates::Register();
    MapCreator::RegisterTemplates();
    engine::SceneManager::RegisterScene(std::string(ToString(SceneName::SplashScene)), [](engine::Scene& scene) {
        GameManagers::Build();
        PopupManager::GetOrCreate();
        SplashScene::Build(scene);
    });
    engine::SceneManager::RegisterScene(std::string(ToString(SceneName::MenuScene)),
                                        [](engine::Scene& scene) {
                                            MenuScene::Build(scene);
                                            GameTipLayer::Build(scene);
                                            engine::GameObject::Create("GameTipMenuSources", &scene)
                                                ->AddComponent<GameTipMenuSources>();
                                        });
    // The battle scene comes with the battle itself; until then a load of it reaches an empty scene.
    const std::string battle(ToString(SceneName::GameScene));
    // A battle builder registered before this call is kept. The placeholder only fills the name
    // when it is still free, so the battle has to register first for this test to see it.
    if (!engine::SceneManager::HasScene(battle))
        engine::SceneManager::RegisterScene(battle, [](engine::Scene&) {
            engine::Log::Info("GameScene: the battle is not built yet; this scene is a placeholder");
        });
}

}  // namespace Tarvel
