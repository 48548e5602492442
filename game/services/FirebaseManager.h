/*
 * Lets game code report what happens through typed methods, while LogEvent and OnSetProperty take
 * any name for the cases that have no method of their own. Start asks for the dependency check and
 * Update moves the pending work of the clients on, so readiness arrives some time after
 * construction and depends on both being run. The player's figures come in through the functions
 * in sources, which spares this class any include of the progress managers. The remote switches
 * are read through the public member remote, which shares the same Update.
 */
#pragma once
// The one way the game reports analytics: named events with ordered parameters, and user properties. Nothing
// is sent (or queued) before the analytics client has reported that it is ready. Owns the remote
// configuration and starts its one fetch once analytics is ready.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsClient.h"
#include "game/data/GameMode.h"
#include "game/data/ItemID.h"
#include "game/data/Singleton.h"
#include "game/services/FirebaseRemote.h"

namespace Tarvel {

class FirebaseManager : public Singleton<FirebaseManager> {
public:
    // The values follow from position: None is 0, Menu is 1, PopupUpgradeTower is 2. An insertion
    // in the middle shifts the value of each later entry, so new places belong at the end. The
    // name list at the bottom of this header repeats the entries and needs the same edit.
    enum class ELocation : int32_t {
        None, Menu, PopupUpgradeTower, PopupUpgradeTowerDetail, PopupRevive, PopupAirDrop, PopupSpin, IdleReward,
        DailyReward, DailyRewardDetail, Achievement, PopupDailyMission, PopupOpenChest, PopupShop, PopupSpine,
        StarChest, PopupSpecialOffers, PopupGameWin, PopupAtkX2, PopupRate, PopupMessage, PopupSetting,
        PopupGameLose, PopupSettingInGame, PopupSelectTower, X2Speed, PopupBoosterInGame, PopupEndLevel,
        PopupBoosterInfo, PopupShopGoldInGame, PopupRandomReward, PopupBuyPlayTicket, PopupUpgradeDroid,
        PopupRefreshQuest, RefreshAutoShield,
    };
    // Close is 0 and there is no None entry, so a value-initialised BtnID means Close and cannot
    // stand for "no button".
    enum class BtnID : int32_t {
        Close, Free, Video, Coin, Gem, Next, Menu, Restart, Quit, Login, UpStar, UpLevel, Claim, HotDeal, Daily,
        Weekly, X2Gold, Evolve,
    };
    // The text is what identifies an event, not the identifier in front of it. The two agree
    // except for tutorial, whose text is "play_tut"; tutorial_begin and tutorial_complete are
    // separate events with texts of their own.
    struct EventName {
        static constexpr std::string_view open_shop = "open_shop", open_mission = "open_mission",
            open_event = "open_event", buttonPress = "buttonPress", menuShowUp = "menuShowUp",
            btnShowUp = "btnShowUp", videoAds = "videoAds", dailyQuestAdd = "dailyQuestAdd",
            dailyQuestCompleted = "dailyQuestCompleted", unlock_achievement = "unlock_achievement",
            achievementClaimed = "achievementClaimed", present_offer = "present_offer",
            earn_virtual_currency = "earn_virtual_currency", spend_virtual_currency = "spend_virtual_currency",
            login = "login", winrate = "winrate", eventMode = "eventMode", level_up = "level_up",
            tutorial_begin = "tutorial_begin", tutorial_complete = "tutorial_complete", show_video = "show_video",
            show_inter = "show_inter", eventShowOff = "eventShowOff", mg_tower_profile = "mg_tower_profile",
            acid_tower_profile = "acid_tower_profile", ice_tower_profile = "ice_tower_profile",
            cannon_tower_profile = "cannon_tower_profile", thunder_tower_profile = "thunder_tower_profile",
            play_level = "play_level", complete_level = "complete_level", play_event = "play_event",
            quit_level = "quit_level", tutorial = "play_tut", open_idle_reward = "open_idle_reward",
            open_chest_basic = "open_chest_basic", open_chest_rare = "open_chest_rare",
            open_chest_epic = "open_chest_epic", open_chest_star = "open_chest_star",
            open_shop_gold_ingame = "open_shop_gold_ingame", open_spin_menu = "open_spin_menu",
            open_spin_game = "open_spin_game", open_up_tower = "open_up_tower";
    };
    // gameMode and game_mode are two different parameters, as their texts differ. Exchanging one
    // for the other compiles, but puts the value under another name.
    struct EventParameter {
        static constexpr std::string_view wave_index = "wave_index", day_login = "day_login",
            gameMode = "gameMode", prvLocation = "prvLocation", location = "location", btnID = "btnID",
            btnStatus = "btnStatus", adsType = "adsType", adsStatus = "adsStatus", questType = "questType",
            questID = "questID", completeMethod = "completeMethod", achievement_id = "achievement_id",
            achievementLevel = "achievementLevel", item_id = "item_id", item_name = "item_name",
            item_category = "item_category", action = "action", virtual_currency_name = "virtual_currency_name",
            value = "value", itemsType = "itemsType", itemsID = "itemsID", SNSid = "SNSid", method = "method",
            eventType = "eventType", level = "level", status = "status", spend_coin_ingame = "spend_coin_ingame",
            earn_coin_ingame = "earn_coin_ingame", score = "score", hp = "hp", revive_total = "revive_total",
            firstWinCount = "firstWinCount", percent_complete = "percent_complete",
            type_tower_machingun = "type_tower_machingun", type_tower_acid = "type_tower_acid",
            type_tower_frozen = "type_tower_frozen", type_tower_rocket = "type_tower_rocket",
            type_tower_thunder = "type_tower_thunder", game_mode = "game_mode";
    };
    // The text of totalRewardPerDay is "totalRewardperDay", with a small p. Respelling it to match
    // the identifier would start a new property beside the one already reported.
    struct UserProperty {
        static constexpr std::string_view currentLevel = "currentLevel", currentCoin = "currentCoin",
            currentGem = "currentGem", currentPlayCard = "currentPlayCard", currentChip = "currentChip",
            currentDroidChip = "currentDroidChip", totalTurrets = "totalTurrets", totalDayLogin = "totalDayLogin",
            totalReward = "totalReward", totalRewardPerDay = "totalRewardperDay";
    };
    // The end-of-level statistics of one battle, filled by the end-of-level popups.
    struct WinrateParams {
        // Starts at -1 so that a level nobody filled in stays distinct from level 0.
        int32_t level = -1;
        bool    isWin = false;
        // From here to revive_total the fields start at 0, so an unfilled figure cannot be told
        // from a real zero.
        int32_t spend_coin_ingame = 0;
        int32_t earn_coin_ingame = 0;
        int32_t score = 0;
        int32_t hp = 0;
        int32_t percent_complete = 0;
        int32_t firstWinCount = 0;
        int32_t revive_total = 0;
        // The five tower fields start at -1 like level: a popup that leaves one alone yields -1,
        // while a 0 was written on purpose.
        int32_t type_tower_machingun = -1;
        int32_t type_tower_acid = -1;
        int32_t type_tower_frozen = -1;
        int32_t type_tower_rocket = -1;
        int32_t type_tower_thunder = -1;
    };
    // What the events read of the player's progress; an unset source reads 0 (Campaign for the mode).
    struct Sources {
        // These are functions instead of numbers, so a call reads the progress of that moment, not
        // a copy from when the struct was filled. Calling an empty std::function throws, so each
        // one has to be tested before use to give the 0 or Campaign described above.
        std::function<int32_t()>       playingLevel;        // LevelDataManager.playingLevel
        std::function<int32_t()>       highestLevel;        // LevelDataManager.highestLevel
        std::function<GameMode()>      playingMode;         // LevelDataManager.PlayingMode
        // Takes the item as an argument, so one source can serve coins, gems, cards and chips
        // alike.
        std::function<int32_t(ItemID)> itemCount;           // ItemManager.Item
        std::function<int32_t(ItemID)> towerLevel;          // TowerDataManager.GetTowerDataById(id).level
        std::function<int32_t()>       unlockedTowerCount;  // TowerDataManager.GetUnlockedTowerDatas().size()
        std::function<int32_t()>       playDay;             // UserProfileManager.userProfile.day
    };
    static constexpr std::string_view FirstSessionSetting = "first_session";

    // Without a client the local ones (files in the data folder) are made when the component starts.
    explicit FirebaseManager(std::shared_ptr<engine::AnalyticsClient> analytics = nullptr,
                             std::shared_ptr<engine::RemoteConfigClient> remoteClient = nullptr);

    void Start() override;   // asks the client for its dependency check
    void Update() override;  // moves the clients' pending work on

    // Only the class itself can change the flag behind this; outside code can merely ask.
    bool firebaseInitialized() const { return firebaseInitialized_; }

    void LogEvent(std::string_view name);
    // A vector keeps the parameters in the order the caller lists them, and repeated names are not
    // merged as they would be in a map.
    void LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& parameters);
    void OnSetProperty(std::string_view key, int64_t value);
    // The body is empty, so nothing is logged. The argument is still evaluated, so text assembled
    // for the call is built and thrown away.
    void DebugLog(std::string_view) {}

    // The location is text here, while btnShowUp takes the enum; LocationName turns an ELocation
    // into text for this call.
    void buttonPress(std::string_view location, BtnID btnID);
    void menuShowUp(std::string_view location);
    // The previous place comes first, then the current one. Both have the same type, so swapping
    // them compiles without complaint. The button is free text here, not a BtnID.
    void btnShowUp(ELocation prvLocation, ELocation location, std::string_view btnID, std::string_view btnStatus);
    void videoAds(std::string_view location);
    // The flag comes before the number. An int converts to bool and a bool to int, so reversed
    // arguments would still compile.
    void dailyQuestAdd(bool isSecret, int32_t questID);
    void dailyQuestCompleted(bool isSecret, int32_t questID);
    // Three texts in a row: category, then id, then name. The compiler cannot notice a mix-up.
    void present_offer(std::string_view item_category, std::string_view item_id, std::string_view item_name);
    void earn_virtual_currency(ItemID itemID, int32_t value, std::string_view location);
    void spend_virtual_currency(ItemID itemID, int32_t value, std::string_view location);
    void winrate(const WinrateParams* p);
    void level_up();
    void tower_mg_profile(ItemID id);
    void tower_acid_profile(ItemID id);
    void tower_ice_profile(ItemID id);
    void tower_cannon_profile(ItemID id);
    void tower_thunder_profile(ItemID id);
    void play_level_campaign(int32_t lvl);
    void play_event(GameMode mode);
    void tutorial_begin();
    void tutorial_complete();
    void WinLevel();
    void LoseLevel(int32_t waveIdx);

    void Property_Level();
    void Property_Coin();
    void Property_Gem();
    void Property_totalDayLogin();
    void Property_totalRewardPerDay();
    void Property_totalTurrets();
    void Property_PlayCard();
    void Property_Chip();
    void Property_DroidChip();
    void PropertyUpdateAll();

    // Sends "s0_" + actionName once per run, and only while the game has never been quit.
    void FirstSession(std::string_view actionName);

    // Returns a string by value. Passing the result straight to a string_view parameter is fine,
    // as the temporary lives until the call ends, but storing it in a string_view variable leaves
    // that view dangling.
    static std::string LocationName(ELocation location);
    static std::string BtnName(BtnID btn);

    // Held by value, so it lives exactly as long as the manager. Its atomic member makes it, and
    // with it this class, impossible to copy or move, which matters because the fetch continuation
    // keeps its address.
    FirebaseRemote           remote;
    std::string              url_db;
    int                      dependencyStatus = 7;
    // Lives in memory only, so a new run starts with an empty list, in line with the once-per-run
    // rule of FirstSession.
    std::vector<std::string> firstSessionActions;
    // Public so that outside code can assign the functions. Whatever they capture by reference
    // must stay alive as long as they can still be called.
    Sources                  sources;

private:
    void InitializeFirebase();
    // Takes the event name as an argument because earning and spending carry the same three values
    // and differ in the event alone.
    void VirtualCurrency(std::string_view event, ItemID itemID, int32_t value, std::string_view location);
    void TowerProfile(std::string_view event, ItemID id);
    std::string PlayingLevelText() const;
    engine::AnalyticsClient& Client();

    // May be null until the local client is made, so members should go through Client() or test it
    // first.
    std::shared_ptr<engine::AnalyticsClient> client_;
    bool                                     firebaseInitialized_ = false;
};

}  // namespace Tarvel

// Stands outside the namespace and therefore spells out the full type name. An entry added to the
// enum but not here would be absent from the name list.
ENGINE_ENUM_NAMES(Tarvel::FirebaseManager::ELocation, "Tarvel.FirebaseManager+ELocation",
    None, Menu, PopupUpgradeTower, PopupUpgradeTowerDetail, PopupRevive, PopupAirDrop, PopupSpin, IdleReward,
    DailyReward, DailyRewardDetail, Achievement, PopupDailyMission, PopupOpenChest, PopupShop, PopupSpine,
    StarChest, PopupSpecialOffers, PopupGameWin, PopupAtkX2, PopupRate, PopupMessage, PopupSetting,
    PopupGameLose, PopupSettingInGame, PopupSelectTower, X2Speed, PopupBoosterInGame, PopupEndLevel,
    PopupBoosterInfo, PopupShopGoldInGame, PopupRandomReward, PopupBuyPlayTicket, PopupUpgradeDroid,
    PopupRefreshQuest, RefreshAutoShield);
ENGINE_ENUM_NAMES(Tarvel::FirebaseManager::BtnID, "Tarvel.FirebaseManager+BtnID",
    Close, Free, Video, Coin, Gem, Next, Menu, Restart, Quit, Login, UpStar, UpLevel, Claim, HotDeal, Daily,
    Weekly, X2Gold, Evolve);
