/*
 * Links the managers of the player's progress to each other and to the services, then loads them
 * from one ordered list that also drives the deletion of their files. Init completes interrupted
 * saves, connects once and loads each owner in turn. Backup and restore run as routines that wait
 * for the cloud's callbacks through shared state; a restore ends by running Init again and
 * returning to the menu. Managers are null-checked where they are used, so one that is absent is
 * skipped or answered for with a default.
 */
#include "game/startup/UserData.h"

#include <memory>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "game/data/GameRoot.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MapDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayTicketManager.h"
#include "game/progress/SettingManager.h"
#include "game/progress/TimeSchedule.h"
#include "game/progress/TowerDataManager.h"
#include "game/progress/UserProfileManager.h"
#include "game/progress/WeeklyMissionManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseStorageManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/startup/CurrentPopup.h"

namespace Tarvel {

void UserData::Visit(engine::FieldVisitor& v) {
    v.Field("itemManager", itemManager);
    v.Field("towerDataManager", towerDataManager);
    v.Field("levelDataManager", levelDataManager);
    v.Field("mapDataManager", mapDataManager);
    v.Field("settingManager", settingManager);
}

void UserData::Connect() {
    // Init runs again after each restore. Without this flag the event subscriptions below would be
    // added a second time and each achievement or tower unlock would be handled twice. Links are
    // made only on the first call, so the manager fields and instances must exist by then.
    if (connected_) return;
    connected_ = true;
    if (towerDataManager) {
        towerDataManager->itemManager = itemManager;
        towerDataManager->levelDataManager = levelDataManager;
        towerDataManager->OnAchieve.Subscribe(&MissionManager::Achieve);
    }
    if (levelDataManager) {
        levelDataManager->mapDataManager = mapDataManager;
        // The schedule is looked up at each call, so the level manager holds no pointer to it and
        // the request is dropped when there is none.
        levelDataManager->doTaskClock = [](ScheduleID id, bool save) {
            if (auto* schedule = TimeSchedule::Instance()) schedule->DoTaskClock(id, save);
        };
    }
    if (mapDataManager) {
        mapDataManager->levelDataManager = levelDataManager;
        mapDataManager->OnAchieve.Subscribe(&MissionManager::Achieve);
    }
    if (itemManager) {
        // The subscriber keeps its own copy of the reference and tests it on every event, so it
        // does not depend on this object's field.
        engine::Ref<TowerDataManager> towers = towerDataManager;
        itemManager->OnUnlockTower.Subscribe([towers](ItemID id) {
            if (towers) towers->UnlockTower(id);
        });
        MissionManager::ListenTo(*itemManager);
    }
    if (auto* profile = UserProfileManager::Instance()) {
        // A missing schedule or task counts as not finished, so the profile does not take the play
        // day as over for lack of a timer.
        profile->isPlayDayFinished = [] {
            auto* schedule = TimeSchedule::Instance();
            ScheduleTask* task = schedule ? schedule->GetScheduleTask(ScheduleID::UserPlayDay) : nullptr;
            return task && task->IsFinished();
        };
        profile->restartPlayDay = [] {
            auto* schedule = TimeSchedule::Instance();
            if (ScheduleTask* task = schedule ? schedule->GetScheduleTask(ScheduleID::UserPlayDay) : nullptr) {
                // The task is started before the save, so that the saved schedule holds the
                // restarted day.
                task->Start();
                schedule->Save();
            }
        };
    }
    if (auto* audio = AudioManager::Instance()) {
        // Music and effects stay on when there is no settings manager; otherwise the setting is
        // read at each query, so a change needs no message to the audio.
        engine::Ref<SettingManager> settings = settingManager;
        audio->sources.enableMusic = [settings] { return !settings || settings->enableMusic(); };
        audio->sources.enableSoundFx = [settings] { return !settings || settings->enableSoundFx(); };
    }
    ConnectServices();
}

// The services are given functions and not values. Each query reads the manager's present state,
// so figures stay right after a restore without connecting again. An absent manager gives a
// neutral answer: 0 for numbers, Campaign for the mode, and no item earned.
void UserData::ConnectServices() {
    engine::Ref<ItemManager> items = itemManager;
    engine::Ref<LevelDataManager> levels = levelDataManager;
    engine::Ref<TowerDataManager> towers = towerDataManager;
    if (auto* analytics = FirebaseManager::Instance()) {
        auto& src = analytics->sources;
        src.playingLevel = [levels] { return levels ? levels->playingLevel() : 0; };
        src.highestLevel = [levels] { return levels ? levels->highestLevel() : 0; };
        src.playingMode = [levels] { return levels ? levels->PlayingMode : GameMode::Campaign; };
        src.itemCount = [items](ItemID id) { return items ? items->Item(id) : 0; };
        src.towerLevel = [towers](ItemID id) {
            // An id without tower data reports level 0.
            TowerData* t = towers ? towers->GetTowerDataById(id) : nullptr;
            return t ? t->_level : 0;
        };
        src.unlockedTowerCount = [towers] { return towers ? int32_t(towers->GetUnlockedTowerDatas().size()) : 0; };
        src.playDay = [] {
            auto* profile = UserProfileManager::Instance();
            return profile ? profile->userProfile.day : 0;
        };
    }
    if (auto* ads = AdsManager::Instance()) {
        ads->sources.playingLevel = [levels] { return levels ? levels->playingLevel() : 0; };
        ads->sources.earnItem = [items](ItemID id, int32_t count, ItemSourceEarn source) {
            if (items) items->EarnItem(id, count, source);
        };
    }
    if (auto* notifications = GameNotificationsManager::Instance()) {
        notifications->sources.scheduleNow = [] {
            // The schedule's own time comes first; the device clock stands in only while the
            // schedule has no time to give.
            auto now = TimeSchedule::GetTime();
            return now ? *now : engine::DeviceClock::Now();
        };
        notifications->sources.remainingSeconds = [](ScheduleID id) {
            auto* schedule = TimeSchedule::Instance();
            ScheduleTask* task = schedule ? schedule->GetScheduleTask(id) : nullptr;
            // An unknown task reads as 0 seconds left, the same as one whose time has run out.
            return task ? task->remainSeconds() : 0.0;
        };
    }
}

namespace {
// Every owner of the player's progress, in load order: how it loads, and how its files are deleted (none for the
// audio and the play tickets, which keep no file of their own).
struct Owner {
    std::function<void(UserData&)> load;
    std::function<void(UserData&)> clear;
};
// Wraps a manager's two member functions so that managers of different types fit in one list. The
// getter runs at each call and not when the list is built, so the list stores no manager and works
// for whichever UserData is passed in. A null manager is skipped, and a null clear function makes
// clearing do nothing.
template <class T, class Get>
Owner Of(Get get, void (T::*load)(), bool (T::*clear)()) {
    return {[get, load](UserData& u) {
                if (T* t = get(u)) (t->*load)();
            },
            [get, clear](UserData& u) {
                if (T* t = clear ? get(u) : nullptr) (t->*clear)();
            }};
}
// Ignores its argument; the parameter is there so that managers found by instance fit the same
// getter shape as those held in a field.
template <class T>
T* Single(UserData&) {
    return T::Instance();
}
const std::vector<Owner>& Owners() {
    // Built on first use and shared by Init and Clear, so an owner added here is both loaded and
    // cleared. Its place in the list is its place in the load order. The casts pick the Load
    // without parameters, as a bare name would be ambiguous for an overloaded function.
    static const std::vector<Owner> owners = {
        Of<ItemManager>([](UserData& u) { return u.itemManager.get(); }, &ItemManager::Load, &ItemManager::Clear),
        Of<LevelDataManager>([](UserData& u) { return u.levelDataManager.get(); }, &LevelDataManager::Load,
                             &LevelDataManager::Clear),
        Of<TowerDataManager>([](UserData& u) { return u.towerDataManager.get(); },
                             static_cast<void (TowerDataManager::*)()>(&TowerDataManager::Load),
                             &TowerDataManager::Clear),
        Of<MapDataManager>([](UserData& u) { return u.mapDataManager.get(); },
                           static_cast<void (MapDataManager::*)()>(&MapDataManager::Load), &MapDataManager::Clear),
        Of<SettingManager>([](UserData& u) { return u.settingManager.get(); }, &SettingManager::Load,
                           &SettingManager::Clear),
        Of<AudioManager>(&Single<AudioManager>, &AudioManager::Init, nullptr),
        Of<TimeSchedule>(&Single<TimeSchedule>, &TimeSchedule::Init, &TimeSchedule::Clear),
        Of<DailyRewardManager>(&Single<DailyRewardManager>, &DailyRewardManager::Init, &DailyRewardManager::Clear),
        Of<DailyMissionManager>(&Single<DailyMissionManager>, &DailyMissionManager::Load, &DailyMissionManager::Clear),
        Of<WeeklyMissionManager>(&Single<WeeklyMissionManager>, &WeeklyMissionManager::Load,
                                 &WeeklyMissionManager::Clear),
        Of<AchievementManager>(&Single<AchievementManager>, &AchievementManager::Load, &AchievementManager::Clear),
        Of<UserProfileManager>(&Single<UserProfileManager>, &UserProfileManager::Init, &UserProfileManager::Clear),
        Of<PlayTicketManager>(&Single<PlayTicketManager>, &PlayTicketManager::Init, nullptr),
    };
    return owners;
}
}  // namespace

void UserData::Init() {
    // Records a stop cut short while they were being saved together are completed before any is read.
    DataPersistent::FinishSavesTogether();
    // Comes before the loads, so that a manager that calls another one or raises an event while
    // loading finds its links in place.
    Connect();
    // Only reported: the list skips the missing manager and the others still load.
    if (!itemManager) engine::Log::Error("UserData: no item manager");
    for (const Owner& owner : Owners()) owner.load(*this);
}

void UserData::Clear() {
    for (const Owner& owner : Owners()) owner.clear(*this);
}

void UserData::BackupToServer(OnComplete onComplete) { StartRoutine(BackupRoutine(std::move(onComplete))); }

void UserData::RestoreFromServer(OnComplete onComplete) { StartRoutine(RestoreRoutine(std::move(onComplete))); }

// The callback is taken by value, so the routine's own frame keeps it alive across the wait.
engine::Routine UserData::BackupRoutine(OnComplete onComplete) {
    // The ten files go up at once; each reports finished and succeeded.
    const auto& keys = FirebaseStorageManager::BackupKeys();
    // Shared between the routine and the upload callbacks, so the flags live as long as either
    // still needs them. Two lists are kept because a failed upload must still count as finished,
    // or the wait below would not end.
    auto finished = std::make_shared<std::vector<bool>>(keys.size(), false);
    auto succeeded = std::make_shared<std::vector<bool>>(keys.size(), false);
    for (size_t i = 0; i < keys.size(); ++i)
        DataPersistent::BackupToCloud(keys[i], [finished, succeeded, i](bool ok) {
            (*finished)[i] = true;
            (*succeeded)[i] = ok;
        });
    engine::WaitUntil allFinished{[finished] {
        for (bool f : *finished)
            if (!f) return false;
        return true;
    }};
    co_await allFinished;
    bool all = true;
    // One failure fails the whole backup: results of true, false, true report false.
    for (bool ok : *succeeded) all = all && ok;
    if (onComplete) onComplete(all);
}

engine::Routine UserData::RestoreRoutine(OnComplete onComplete) {
    // All ten files or none: the cloud backup stages and checks every file before it replaces any.
    auto done = std::make_shared<int>(-1);
    std::vector<std::string> keys;
    for (auto k : FirebaseStorageManager::BackupKeys()) keys.emplace_back(k);
    // Without a storage manager the answer is set to failure here, so the wait ends and the steps
    // after it still run.
    if (auto* cloud = FirebaseStorageManager::Instance()) cloud->RestoreFiles(std::move(keys), [done](bool ok) { *done = ok; });
    else *done = 0;
    engine::WaitUntil answered{[done] { return *done >= 0; }};
    co_await answered;
    // The restored files replace every record whole, so an unfinished journal of older saves no longer applies.
    if (*done == 1) DataPersistent::DropSavesTogether();
    // The callback runs before the reload, so the managers it sees have not yet read the restored
    // files.
    if (onComplete) onComplete(*done == 1);
    if (CurrentPopup* popup = GameScope().Find<CurrentPopup>()) popup->CloseCurrentPopup();
    // Runs after a failed restore too, as do closing the popup and loading the menu: the managers
    // then read again the files that are on disk.
    Init();
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
}

}  // namespace Tarvel
