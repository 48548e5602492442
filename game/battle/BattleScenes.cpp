/*
 * Registers the function that builds the battle under the scene name, and starts a campaign level
 * without going through the menus. Opening a level makes the managers, checks the level number
 * against the map table, writes mode and level into the player's level data, and only then loads
 * the scene, whose build works from that data.
 */
#include "game/battle/BattleScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleWorld.h"
#include "game/data/SceneName.h"
#include "game/data/Tables.h"
#include "game/menus/PopupManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"

namespace Dravik {

void BattleScenes::Register() {
    BattleWorld::RegisterTypes();
    engine::SceneManager::RegisterScene(std::string(Tarvel::ToString(Tarvel::SceneName::GameScene)),
                                        [](engine::Scene& scene) { BattleWorld::Build(scene); });
}

bool BattleScenes::OpenCampaignLevel(int levelId, std::string& error) {
    // Asked before Build, which would otherwise make the object exist and the answer always false.
    const bool fresh = !engine::GameObject::Find(Tarvel::GameManagers::ObjectName);
    Tarvel::GameManagers::Build();
    Tarvel::PopupManager::GetOrCreate();
    // Checked before the play context is written, so an unknown level leaves the previous mode and
    // level as they were.
    if (!Tarvel::Tables::Instance().Map().GetLevel(levelId)) {
        error = "the map table has no campaign level " + std::to_string(levelId);
        return false;
    }
    Tarvel::UserData* user = Tarvel::UserData::Instance();
    // The player's data, loaded as the splash loads it when the managers are new (a later call keeps what the
    // run holds in memory).
    if (user && fresh) user->Init();
    Tarvel::LevelDataManager* data = user ? user->levelDataManager.get() : nullptr;
    if (!data) {
        error = "the player's level data is missing";
        return false;
    }
    data->PlayingMode = Tarvel::GameMode::Campaign;
    data->ControlMode = Tarvel::GameModeControl::Tower_Defense;
    data->playingLevel(levelId);
    engine::SceneManager::LoadScene(std::string(Tarvel::ToString(Tarvel::SceneName::GameScene)));
    return true;
}

}  // namespace Dravik
