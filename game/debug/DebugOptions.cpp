/*
 * Changes the player's progress, the tutorial record, the running battle and the active scene on
 * demand. Actions on player data look up their manager at the moment they run, through small
 * helpers that give null while there is no user data, so a press in a scene without one is ignored
 * or logged. Item grants and tower levels are changed in memory first and then saved. The tutorial
 * actions write the tutorial file and then load the menu. Values an action needs, such as TowerID
 * and TowerLevel, are fields to be set before it is called.
 */
#include "game/debug/DebugOptions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/UIControl.h"
#include "game/data/GameRoot.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemType.h"
#include "game/data/Loader.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/RecordFile.h"
#include "game/progress/ScheduleID.h"
#include "game/progress/TimeSchedule.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

namespace {

constexpr RecordFile<TutorialData> TutorialFile{"Tutorial.quor"};

// The helpers below return null both when there is no user data and when the manager itself is not
// made yet, so callers test a single pointer. The pointers are borrowed from UserData and are
// fetched again for each action, not kept.
UserData* User() { return UserData::Instance(); }
ItemManager* Items() { return User() ? User()->itemManager.get() : nullptr; }
TowerDataManager* Towers() { return User() ? User()->towerDataManager.get() : nullptr; }
LevelDataManager* Levels() { return User() ? User()->levelDataManager.get() : nullptr; }

void LoadMenu() {
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
    else engine::SceneManager::LoadScene(std::string(ToString(SceneName::MenuScene)));
}

// Shared by the card and booster actions. The grant is marked as a cheat by its source, and the
// save follows at once so it is not left in memory only.
void Earn(ItemID id, int32_t count) {
    ItemManager* items = Items();
    if (!items) {
        engine::Log::Error("DebugOptions: no player items to change");
        return;
    }
    items->EarnItem(id, count, ItemSourceEarn::Cheat);
    items->Save();
}

}  // namespace

DebugOptions& DebugOptions::Current() { return GameScope().State<DebugOptions>(); }

// Starts the unlock counter at the player's highest level, so the page's "+10" step counts on from
// real progress. Without level data it stays 0.
DebugOptions::DebugOptions() {
    if (LevelDataManager* levels = Levels()) unlockLevel = levels->highestLevel();
}

// The flag is held in the battle's run state and not in this object, so it lasts as long as that
// state does.
bool DebugOptions::NeverDie() const { return Dravik::GameControl::Run().NeverDie; }
void DebugOptions::NeverDie(bool value) { Dravik::GameControl::Run().NeverDie = value; }

bool DebugOptions::SkipInter() const {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->EnableInter();
}
void DebugOptions::SkipInter(bool value) {
    if (AdsManager* ads = AdsManager::Instance()) ads->SetEnableInter(value);
}

bool DebugOptions::SkipVideo() const {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->EnableVideo();
}
void DebugOptions::SkipVideo(bool value) {
    if (AdsManager* ads = AdsManager::Instance()) ads->SetEnableVideo(value);
}

// Finds the active scene by comparing names. A scene outside the three listed, such as a demo
// level, or no scene at all, reads as SplashScene.
SceneName DebugOptions::scene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    for (SceneName n : {SceneName::SplashScene, SceneName::MenuScene, SceneName::GameScene})
        if (s && s->name() == ToString(n)) return n;
    return SceneName::SplashScene;
}

// Through the loader, so the time scale and the popups are reset as on every other scene change.
void DebugOptions::scene(SceneName value) {
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(value)), true);
    else engine::SceneManager::LoadScene(std::string(ToString(value)));
}

// Levels count from 0 and `value` itself is not included: 10 makes data for levels 0 to 9. The
// loop also stops after MaxLevel, but the number is remembered as given, even when there is no
// level data to change.
void DebugOptions::UnlockToLevel(int32_t value) {
    if (LevelDataManager* levels = Levels())
        for (int32_t level = 0; level < value && level <= LevelDataManager::MaxLevel; ++level) levels->NewLevelData(level);
    unlockLevel = value;
}

void DebugOptions::AllTowerLevel(int32_t value) {
    // Remembered before the manager is looked up, so the page's label follows the request even
    // when no towers are loaded.
    allTowerLevel = value;
    TowerDataManager* towers = Towers();
    if (!towers) return;
    for (const std::vector<ItemID>* family :
         {&ItemType::MGs, &ItemType::Acids, &ItemType::Ices, &ItemType::Cannons, &ItemType::Thunders})
        for (ItemID id : *family)
            if (TowerData* data = towers->GetTowerDataById(id)) data->_level = value;  // no event, no mission
    towers->Save();
}

// Clears the stored settings, then the player's data, then the tutorial record. The tutorial step
// comes last because it also loads the menu.
void DebugOptions::ClearData() {
    engine::Settings::DeleteAll();
    engine::Settings::Save();
    if (UserData* user = User()) user->Clear();
    ClearTutorialData();
}

void DebugOptions::CheatMoney() {
    ItemManager* items = Items();
    if (!items) return;
    // Both grants are made before the single save.
    items->EarnItem(ItemID::Coin, 100000, ItemSourceEarn::Cheat);
    items->EarnItem(ItemID::Gem, 100000, ItemSourceEarn::Cheat);
    items->Save();
}

void DebugOptions::Set60Fps() { engine::Log::Info("DebugOptions: target frame rate 60"); }
void DebugOptions::Set30Fps() { engine::Log::Info("DebugOptions: target frame rate 30"); }

void DebugOptions::ClearLevel() {
    if (LevelDataManager* levels = Levels()) levels->Clear();
}

void DebugOptions::UnlockAllTowers() {
    if (TowerDataManager* towers = Towers()) towers->UnlockAllTowers();
}

void DebugOptions::ClearAllTowers() {
    if (TowerDataManager* towers = Towers()) towers->Clear();
}

void DebugOptions::UpgradeTower() {
    TowerDataManager* towers = Towers();
    if (!towers) return;
    TowerData* data = towers->GetTowerDataById(TowerID);
    if (!data) {
        engine::Log::Error("DebugOptions: no tower " + std::to_string(int32_t(TowerID)));
        return;
    }
    // Goes through the manager's own setter, where AllTowerLevel writes the field directly.
    towers->level(*data, TowerLevel);
    towers->Save();
}

// A tower's card has the tower's item number plus 10000: TowerId 3 earns item 10003, TowerIdCard
// times.
void DebugOptions::AddTowerCard() { Earn(ItemID(int32_t(TowerId) + 10000), TowerIdCard); }

void DebugOptions::AddBoosterToken() { Earn(BoosterId, BoosterIdToken); }

// Takes away as many lives as are left at this moment.
void DebugOptions::LoseGame() { Dravik::GameControl::LostLife(Dravik::GameControl::GetLife()); }

void DebugOptions::WinGame() { Dravik::GameControl::EndGame(); }

void DebugOptions::SkipAllTutorial() {
    // Only the file is written here; a tutorial manager that is already running is not told.
    TutorialFile.Save(TutorialData::GetFinishData());
    LoadMenu();
}

void DebugOptions::ClearTutorialData() {
    TutorialFile.Save(TutorialData{});
    LoadMenu();
}

void DebugOptions::PlayTutorialById() {
    TutorialManager* manager = TutorialManager::GetInstance();
    if (!manager) {
        engine::Log::Warning("Debug: no tutorial manager is running; no tutorial to replay");
        return;
    }
    manager->ClearCurrent();
    manager->PlayTutorial(TutorialToPlay);
}

// The battle's interface hidden, for clean pictures of the field; the gold is topped up so towers can be placed
// for the picture.
void DebugOptions::HideUIGame() {
    if (UIControl* ui = UIControl::Instance()) ui->HideUIGame();
    // A reference to the battle's own list, so the write below changes the real amount. The list
    // may be empty, hence the check before slot 0 is used.
    std::vector<int>& rsc = Dravik::RscManager::GetResourceList();
    if (!rsc.empty()) rsc[0] = 100000;
}

void DebugOptions::ShowUIGame() {
    if (UIControl* ui = UIControl::Instance()) ui->ShowUIGame();
}

void DebugOptions::ResetEventDailyQuest() {
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->DoTaskClock(ScheduleID::EventDailyQuest, true);
}

void DebugOptions::ResetEventFarm() {
    if (TimeSchedule* schedule = TimeSchedule::Instance()) {
        schedule->DoTaskClock(ScheduleID::EventTowerTrainee, true);
        schedule->DoTaskClock(ScheduleID::EventTechFarm, true);
    }
}

}  // namespace Tarvel
