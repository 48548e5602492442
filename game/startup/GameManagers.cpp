/*
 * Builds the run's managers as children of one root object and hands the finished tree back to the
 * caller. The root stays inactive while children are added, some copied from templates and some
 * made with a plain component, and a single activation at the end wakes them together. Five of the
 * managers are stored in the UserData component, which later links and loads them; the code that
 * needs the rest looks them up by their instance. Sound clips are gathered from the resource roots
 * and handed to the audio manager before it wakes.
 */
#include "game/startup/GameManagers.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ClipLibrary.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MapDataManager.h"
#include "game/progress/PlayTicketManager.h"
#include "game/progress/ProgressComponents.h"
#include "game/progress/SettingManager.h"
#include "game/progress/SpecialOffersManager.h"
#include "game/progress/TimeSchedule.h"
#include "game/progress/TowerDataManager.h"
#include "game/progress/UserProfileManager.h"
#include "game/progress/WeeklyMissionManager.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseStorageManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {
namespace {

// The child is created in the root's own scene and then parented to it, so it shares the root's
// active state and its survival across scene loads.
engine::GameObject* Child(engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, root->scene());
    go->transform()->SetParent(root->transform(), false);
    return go;
}

// A manager from its template (its designer values), or with the values of the code when there is none.
template <class T>
T* FromTemplate(engine::GameObject* root, const char* name, std::string_view path) {
    // The copy is instantiated straight under the root, so while the root is inactive the copied
    // manager does not wake early. A missing template and a template without the wanted component
    // both log an error and fall through to the last line, which makes a plain child with a new
    // component. The caller therefore gets a component to link in either case.
    if (engine::GameObject* tpl = engine::Templates::Load(path)) {
        engine::GameObject* copy = engine::Instantiate(tpl, root->transform(), false);
        copy->SetName(name);
        if (T* t = copy->GetComponent<T>()) return t;
        engine::Log::Error(std::string("The template ") + std::string(path) + " has no " + name);
    } else {
        engine::Log::Error(std::string("The template ") + std::string(path) + " is missing; " + name +
                           " starts with built-in values");
    }
    return Child(root, name)->AddComponent<T>();
}

// The game's clips from the packaged "Sounds" folder: every clip is a named sound, and the music tracks
// are the menu's and one per campaign map.
void LoadAudio(AudioManager& audio) {
    // One library collects the clips of all resource roots. The directory test takes an error
    // code, so a root without a "Sounds" folder, or one that cannot be examined, is skipped
    // without an exception.
    engine::ClipLibrary clips;
    for (auto& root : engine::Resources::Roots()) {
        std::error_code ec;
        if (std::filesystem::is_directory(root / "Sounds", ec)) clips.LoadFolder(root / "Sounds");
    }
    auto clip = [&](std::string_view name) { return clips.Find(name); };
    // Each clip becomes a sound under its own name, with a list that holds just that clip.
    for (auto& [name, c] : clips.All()) audio.sounds.push_back({name, {c}});
    struct Track { const char* name; const char* clip; };
    // The track name is what the game asks for and the clip name is what the folder holds, and the
    // two count differently: "battle_map_0" plays "battle_1", "battle_map_1" plays "battle_2" and
    // "battle_map_2" plays "battle_boss". A track whose clip is not found is left out, so the list
    // can be shorter than four.
    for (auto t : {Track{"main_menu", "main_menu"}, Track{"battle_map_0", "battle_1"}, Track{"battle_map_1", "battle_2"},
                   Track{"battle_map_2", "battle_boss"}})
        if (auto c = clip(t.clip)) audio.musics.push_back({t.name, {c}});
    // Unlike the tracks, these are assigned without a test: a name that no folder holds leaves its
    // field with the empty result of the lookup.
    audio.playerWon = clip("PlayerWon");
    audio.playerLost = clip("PlayerLost");
    audio.lostLife = clip("LostLife");
    audio.newWave = clip("NewWave");
    audio.waveCleared = clip("WaveCleared");
    audio.buildStart = clip("BuildStart");
    audio.buildComplete = clip("BuildComplete");
    audio.upgradeStart = clip("UpgradeStart");
    audio.upgradeComplete = clip("UpgradeComplete");
    audio.towerSold = clip("TowerSold");
    audio.perkPurchased = clip("PerkPurchased");
    audio.invalidAction = clip("InvalidAction");
}

}  // namespace

// Runs before the first template is loaded, because a template names its components by these
// registered names.
void GameManagers::RegisterComponentTypes() {
    ProgressComponents::Register();
    TowerDataManager::RegisterType();
    engine::ComponentRegistry::Register<ItemManager>("ItemManager");
}

engine::GameObject* GameManagers::Build() {
    // The object's name is the guard against a second set: a later call finds the first root and
    // returns before it registers or creates anything.
    if (engine::GameObject* existing = engine::GameObject::Find(ObjectName)) return existing;
    RegisterComponentTypes();
    // Built inactive, so that every manager wakes only once all of them exist and are linked.
    engine::GameObject* root = engine::GameObject::Create(ObjectName);
    root->SetActive(false);

    // Made first because the next lines store the five data managers in its fields.
    // UserData::Connect reads those fields once, on the first Init, so they must be filled by
    // then.
    auto* userData = Child(root, "UserData")->AddComponent<UserData>();
    userData->itemManager = FromTemplate<ItemManager>(root, "ItemManager", "Managers/ItemManager");
    userData->towerDataManager = FromTemplate<TowerDataManager>(root, "TowerDataManager", TowerDataManager::TemplatePath);
    userData->levelDataManager = Child(root, "LevelDataManager")->AddComponent<LevelDataManager>();
    userData->mapDataManager = Child(root, "MapDataManager")->AddComponent<MapDataManager>();
    userData->settingManager = Child(root, "SettingManager")->AddComponent<SettingManager>();
    Child(root, "UserProfileManager")->AddComponent<UserProfileManager>();
    FromTemplate<TimeSchedule>(root, "TimeSchedule", TimeSchedule::AssetPath);
    FromTemplate<DailyRewardManager>(root, "DailyRewardManager", DailyRewardManager::AssetPath);
    FromTemplate<DailyMissionManager>(root, "DailyMissionManager", DailyMissionManager::AssetPath);
    FromTemplate<WeeklyMissionManager>(root, "WeeklyMissionManager", WeeklyMissionManager::AssetPath);
    FromTemplate<AchievementManager>(root, "AchievementManager", AchievementManager::AssetPath);
    FromTemplate<SpecialOffersManager>(root, "SpecialOffersManager", SpecialOffersManager::AssetPath);
    Child(root, "PlayTicketManager")->AddComponent<PlayTicketManager>();
    Child(root, "FxClaimItemManager")->AddComponent<FxClaimItemManager>();

    // The clip lists are filled while the root is still inactive, so the audio manager has them
    // when it wakes.
    LoadAudio(*Child(root, "AudioManager")->AddComponent<AudioManager>());
    Child(root, "FirebaseManager")->AddComponent<FirebaseManager>();
    Child(root, "FirebaseStorageManager")->AddComponent<FirebaseStorageManager>();
    Child(root, "FacebookManager")->AddComponent<FacebookManager>();
    Child(root, "AdsManager")->AddComponent<AdsManager>();
    Child(root, "GameNotificationsManager")->AddComponent<GameNotificationsManager>();

    // The root is marked to survive scene loads before its managers wake. The activation that
    // follows is what wakes them; loading the player's records is left to UserData::Init.
    engine::SceneManager::DontDestroyOnLoad(root);
    root->SetActive(true);
    return root;
}

}  // namespace Tarvel
