/*
 * Adapts the menu, player-data, audio, notification and cloud classes to the interfaces that
 * earlier subsystems call. Most adapters hold no state: they look up the manager they need at the
 * moment of the call and fall back to a null, zero, false or empty answer when it is absent.
 * WireGame puts one adapter per interface into the game scope, where it stays for the life of the
 * root. Required then names the slots that the splash, menu and battle scenes each depend on.
 */
#include "game/composition/WiringParts.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelCampaignManager.h"
#include "game/battle/LevelQuestManager.h"
#include "game/data/BossLevels.h"
#include "game/data/RemoteTableSettings.h"
#include "game/data/SceneName.h"
#include "game/menus/BaseScene.h"
#include "game/menus/BattlePause.h"
#include "game/menus/FxClaimOverlay.h"
#include "game/menus/PopupDailyMission.h"
#include "game/menus/PopupEvents.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupStarChest.h"
#include "game/menus/PopupUnlock.h"
#include "game/menus/QuestLevels.h"
#include "game/menus/RewardCells.h"
#include "game/menus/SplashServices.h"
#include "game/menus/TowerBadges.h"
#include "game/menus/TutorialRunner.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/ProgressScreens.h"
#include "game/progress/ProgressServices.h"
#include "game/progress/RewardSources.h"
#include "game/rewards/RewardPresentation.h"
#include "game/rewards/RewardServices.h"
#include "game/services/AudioManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/FirebaseStorageManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/startup/CurrentPopup.h"
#include "game/startup/UserData.h"

namespace Tarvel::wiring {

namespace {

// The player's items and campaign progress, as the player-data root holds them.
class UserDataAccess : public PlayerAccess {
public:
    // The pointer is borrowed from the player-data root, which owns the manager. It is null before
    // that root exists or while it has no item manager, so callers have to test it.
    ItemManager* items() override {
        UserData* u = UserData::Instance();
        return u ? u->itemManager.get() : nullptr;
    }
    TowerDataManager* towers() override {
        UserData* u = UserData::Instance();
        return u ? u->towerDataManager.get() : nullptr;
    }
    // Two objects may be absent, the player data and its level manager, and either gap reads as 0.
    // A caller cannot tell that from a player whose highest level is 0.
    int32_t highestLevel() override {
        UserData* u = UserData::Instance();
        LevelDataManager* levels = u ? u->levelDataManager.get() : nullptr;
        return levels ? levels->highestLevel() : 0;
    }
};

// The claim sound through the audio, the reminders through the local notifications, the record files through the
// cloud storage.
class GameProgressServices : public ProgressServices {
public:
    // Without an audio manager the sound is skipped silently; progress code can call this without
    // a test of its own.
    void PlaySound(std::string_view name) override {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
    }
    void RegisterDailyGiftNotification() override {
        if (auto* notifications = GameNotificationsManager::Instance()) notifications->RegisterDailyGiftNotification();
    }
    void RegisterIdleRewardNotification() override {
        if (auto* notifications = GameNotificationsManager::Instance()) notifications->RegisterIdleRewardNotification();
    }
    // The callback is answered on both paths as far as this adapter controls them. With no cloud
    // storage it gets false before this method returns, so the caller must be ready for it to run
    // inside the call. An empty callback is tested first, because calling an empty std::function
    // throws.
    void BackupToCloud(std::string_view key, std::function<void(bool)> done) override {
        if (auto* cloud = FirebaseStorageManager::Instance()) cloud->PushLocalFile(key, std::move(done));
        else if (done) done(false);
    }
    void RestoreFromCloud(std::string_view key, std::function<void(bool)> done) override {
        // The restore call takes a list of files, so the single key is copied into a list of one.
        // The key is a view, and the copy gives the list a string of its own.
        if (auto* cloud = FirebaseStorageManager::Instance()) cloud->RestoreFiles({std::string(key)}, std::move(done));
        else if (done) done(false);
    }
};

// The reward screens and the menu's tower badges, as the player-progress managers read them.
class GameRewardSources : public RewardSources {
public:
    bool OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& items, std::string_view location,
                    std::function<void()> done, bool tapToClose, std::function<void()> x2Reward, float delay,
                    int32_t chestID) override {
        // Both callbacks came in by value and are not used again here, so they are moved on, which
        // spares a copy of whatever they captured.
        return RewardServices::OnShowList(source, items, location, std::move(done), tapToClose, std::move(x2Reward),
                                          delay, chestID);
    }
    ItemID GetRandomBooster() override { return RewardServices::GetRandomBooster(); }
    std::optional<ShopFreeState> shopFreeState(NoticeID id) override { return RewardServices::shopFreeState(id); }
    bool spinVideoLeftInMenu() override { return RewardServices::spinVideoLeftInMenu(); }
    bool towerCanUpgrade(TowerGroupId groupId) override { return TowerBadges::CanUpgrade(groupId); }
    // Compares the current scene's name at each call, so the answer follows scene changes without
    // any notification.
    bool isMenuScene() override { return BaseScene::currentSceneName() == SceneName::MenuScene; }
};

// The events screen's quests, made by the battle's quest level maker.
class LevelQuestManagerQuests : public QuestLevels {
public:
    // Without the quest maker the answer is a default-constructed record, not an error, so the
    // events screen can be opened outside a running quest setup. The queries below likewise answer
    // with empty containers.
    LevelRecord GenerateLevelRecord(int32_t questLevel, int32_t exceptMapId) override {
        LevelQuestManager* quests = LevelQuestManager::Instance();
        return quests ? quests->GenerateLevelRecord(questLevel, exceptMapId) : LevelRecord{};
    }
    std::map<TowerGroupId, ItemID> GetTowersUsing() override {
        LevelQuestManager* quests = LevelQuestManager::Instance();
        return quests ? quests->GetTowersUsing() : std::map<TowerGroupId, ItemID>{};
    }
    std::vector<ItemValue> GenerateRewards(int32_t questLevel) override {
        LevelQuestManager* quests = LevelQuestManager::Instance();
        return quests ? quests->GenerateRewards(questLevel) : std::vector<ItemValue>{};
    }
    // Returns a copy of the manager's list: changing the result does not alter the quests, and it
    // stays usable if the manager goes away.
    std::vector<std::string> bossName() override {
        LevelQuestManager* quests = LevelQuestManager::Instance();
        return quests ? quests->bossName : std::vector<std::string>{};
    }
};

// The unlock notice of a tower, which has no button to fly to.
class PopupUnlockNotice : public UnlockNotice {
public:
    // The null is the button argument. It has to be passed explicitly, since this caller has none
    // to offer.
    void ShowUnlock(LevelUnlockID lockID) override { PopupUnlock::ShowUnlock(lockID, nullptr); }
};

class PopupManagerCurrentPopup : public CurrentPopup {
public:
    void CloseCurrentPopup() override {
        if (PopupManager* popups = PopupManager::Instance()) popups->CloseCurrentPopup();
    }
};

// This build runs on desktops: no store page opens (the address is logged).
class DesktopSplashServices : public SplashServices {
public:
    bool isMobilePlatform() override { return false; }
    // The call still counts as handled for the splash screen; it returns nothing, so the caller
    // gets no sign that no page opened.
    void openURL(const std::string& url) override { engine::Log::Info("Open " + url); }
};

class GameControlPause : public BattlePause {
public:
    // Forwards to static functions of the battle's game control, so menu code can ask about
    // pausing without including battle headers.
    bool IsGamePlaying() override { return Dravik::GameControl::IsGamePlaying(); }
    void UnpauseGame() override { Dravik::GameControl::UnpauseGame(); }
};

// The boss flag of the campaign's level-generation setups.
class CampaignBossLevels : public BossLevels {
public:
    // With no campaign manager no level counts as a boss level. The null test has to stay on the
    // left, since && then skips the call through the pointer.
    bool IsBossLevel(int32_t levelId) const override {
        LevelCampaignManager* campaign = LevelCampaignManager::Instance();
        return campaign && campaign->IsBossLevel(levelId);
    }
};

class FirebaseTableSettings : public RemoteTableSettings {
public:
    // The remote setting is off when there is no Firebase manager, so a build without the service
    // behaves as if the card rule were not switched on.
    bool isRequireCardLv5() const override {
        FirebaseManager* analytics = FirebaseManager::Instance();
        return analytics && analytics->remote.isRequireCardLv5();
    }
};

// Order does not matter among these lines. The adapters defined above look up their managers when
// called, so wiring can run before those managers exist and a manager replaced later is picked up
// without wiring again.
void WireGame(RootScope& game) {
    game.Wire<PlayerAccess>(std::make_unique<UserDataAccess>());
    game.Wire<ProgressServices>(std::make_unique<GameProgressServices>());
    game.Wire<RewardSources>(std::make_unique<GameRewardSources>());
    game.Wire<CurrentPopup>(std::make_unique<PopupManagerCurrentPopup>());
    game.Wire<BattlePause>(std::make_unique<GameControlPause>());
    game.Wire<BossLevels>(std::make_unique<CampaignBossLevels>());
    game.Wire<RemoteTableSettings>(std::make_unique<FirebaseTableSettings>());
    game.Wire<SplashServices>(std::make_unique<DesktopSplashServices>());
    game.Wire<UnlockNotice>(std::make_unique<PopupUnlockNotice>());
    game.Wire<IdleRewardPopup>(std::make_unique<IdleRewardPopupOpener>());
    game.Wire<EventsRefresh>(std::make_unique<PopupEventsRefresh>());
    game.Wire<QuestLevels>(std::make_unique<LevelQuestManagerQuests>());
    game.Wire<RewardPresentation>(std::make_unique<FxClaimPresentation>());
    game.Wire<RewardCells>(std::make_unique<MissionRewardCells>());
}

// Menus have nothing that belongs to one battle. A null pointer in the part would serve equally,
// as the caller tests for it.
void WireBattleScope(RootScope&) {}

void Required(std::string_view scene, std::vector<const RootSlot*>& game, std::vector<const RootSlot*>&) {
    // Scenes outside these three, such as a demo scene, ask for nothing from this part. The splash
    // scene ends with 9 slots (7 shared and 2 of its own), the menu with 12 (7 and 5) and the
    // battle with 8 (7 and 1).
    if (scene != "SplashScene" && scene != "MenuScene" && scene != "GameScene") return;
    // Every scene reads the player's progress and saves through the services.
    for (const RootSlot* s : {&SlotOf<PlayerAccess>(), &SlotOf<ProgressServices>(), &SlotOf<RewardSources>(),
                              &SlotOf<EventsRefresh>(), &SlotOf<UnlockNotice>(), &SlotOf<RewardPresentation>(),
                              &SlotOf<RemoteTableSettings>()})
        game.push_back(s);
    if (scene == "SplashScene") {
        game.push_back(&SlotOf<SplashServices>());
        // This slot is filled by the tutorial's part, not by this one. A scene's needs are
        // collected from all parts before the check, so a part may demand a seam that another one
        // wires.
        game.push_back(&SlotOf<TutorialRunner>());
    }
    if (scene == "MenuScene") {
        game.push_back(&SlotOf<IdleRewardPopup>());
        game.push_back(&SlotOf<BossLevels>());
        game.push_back(&SlotOf<CurrentPopup>());
        game.push_back(&SlotOf<RewardCells>());
        game.push_back(&SlotOf<QuestLevels>());
    }
    // Wired for the whole game but demanded only here, since this is the scene in which a battle
    // can be paused.
    if (scene == "GameScene") game.push_back(&SlotOf<BattlePause>());
}

}  // namespace

const WiringPart Menus{"Menus", WireGame, WireBattleScope, Required};

}  // namespace Tarvel::wiring
