#include "game/services/FirebaseManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/LocalAnalyticsClient.h"
#include "engine/store/Settings.h"
#include "game/services/AppInstallId.h"
#include "game/services/EnumName.h"

namespace Tarvel {

namespace {
using Param = engine::AnalyticsParameter;
using P = FirebaseManager::EventParameter;

Param Text(std::string_view key, std::string value) { return Param{std::string(key), std::move(value)}; }
Param Number(std::string_view key, int64_t value) { return Param{std::string(key), std::to_string(value)}; }

std::string DependencyStatusName(int status) {
    static constexpr std::string_view Names[] = {"Available", "UnavailableDisabled", "UnavailableInvalid",
                                                 "UnavailableMissing", "UnavailablePermission",
                                                 "UnavailableUpdaterequired", "UnavailableUpdating",
                                                 "UnavailableOther"};
    if (status >= 0 && status < int(std::size(Names))) return std::string(Names[status]);
    return std::to_string(status);
}

int32_t Read(const std::function<int32_t()>& source) { return source ? source() : 0; }
int32_t Read(const std::function<int32_t(ItemID)>& source, ItemID id) { return source ? source(id) : 0; }
}  // namespace

FirebaseManager::FirebaseManager(std::shared_ptr<engine::AnalyticsClient> analytics,
                                 std::shared_ptr<engine::RemoteConfigClient> remoteClient)
    : remote(std::move(remoteClient)), client_(std::move(analytics)) {}

engine::AnalyticsClient& FirebaseManager::Client() {
    if (!client_) client_ = std::make_shared<engine::LocalAnalyticsClient>();
    return *client_;
}

void FirebaseManager::Start() {
    engine::Ref<FirebaseManager> self(this);
    Client().CheckAndFixDependencies([self](int status) {
        if (!self) return;
        self->dependencyStatus = status;
        if (status == engine::AnalyticsClient::DependencyAvailable)
            self->InitializeFirebase();
        else
            engine::Log::Error("Could not resolve all Firebase dependencies: " + DependencyStatusName(status));
    });
}

void FirebaseManager::Update() {
    if (client_) client_->Poll();
    remote.Poll();
}

void FirebaseManager::InitializeFirebase() {
    if (firebaseInitialized_) return;
    engine::Log::Info("----------------Init FIREBASE------------------");
    auto& c = Client();
    c.SetAnalyticsCollectionEnabled(true);
    c.SetUserProperty(engine::AnalyticsClient::SignUpMethodProperty, "Google");
    c.SetUserId(AppInstallId::Get());
    c.SetSessionTimeout(engine::TimeSpan::FromMinutes(30));
    c.LogLogin();
    firebaseInitialized_ = true;
    remote.FetchDataAsync();
}

void FirebaseManager::LogEvent(std::string_view name) {
    if (firebaseInitialized_) Client().LogEvent(name);
}

void FirebaseManager::LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& parameters) {
    if (firebaseInitialized_) Client().LogEvent(name, parameters);
}

void FirebaseManager::OnSetProperty(std::string_view key, int64_t value) {
    if (!firebaseInitialized_) return;
    try {
        Client().SetUserProperty(key, std::to_string(value));
    } catch (const std::exception& e) {
        engine::Log::Warning("OnSetProperty " + std::string(key) + ": " + e.what());
    }
}

std::string FirebaseManager::LocationName(ELocation location) { return EnumName(location); }
std::string FirebaseManager::BtnName(BtnID btn) { return EnumName(btn); }
std::string FirebaseManager::PlayingLevelText() const { return std::to_string(Read(sources.playingLevel)); }

void FirebaseManager::buttonPress(std::string_view location, BtnID btnID) {
    LogEvent(EventName::buttonPress, {Text(P::location, std::string(location)), Text(P::btnID, BtnName(btnID)),
                                      Text(P::level, PlayingLevelText())});
}

void FirebaseManager::menuShowUp(std::string_view location) {
    LogEvent(EventName::menuShowUp, {Text(P::location, std::string(location))});
}

void FirebaseManager::btnShowUp(ELocation prvLocation, ELocation location, std::string_view btnID,
                                std::string_view btnStatus) {
    LogEvent(EventName::btnShowUp, {Text(P::prvLocation, LocationName(prvLocation)),
                                    Text(P::location, LocationName(location)), Text(P::btnID, std::string(btnID)),
                                    Text(P::btnStatus, std::string(btnStatus))});
}

void FirebaseManager::videoAds(std::string_view location) {
    LogEvent(EventName::videoAds, {Text(P::location, std::string(location)), Text(P::level, PlayingLevelText())});
}

void FirebaseManager::dailyQuestAdd(bool isSecret, int32_t questID) {
    LogEvent(EventName::dailyQuestAdd, {Text(P::questType, isSecret ? "secret" : "normal"), Number(P::questID, questID)});
}

void FirebaseManager::dailyQuestCompleted(bool isSecret, int32_t questID) {
    LogEvent(EventName::dailyQuestCompleted,
             {Text(P::questType, isSecret ? "secret" : "normal"), Number(P::questID, questID)});
}

void FirebaseManager::present_offer(std::string_view item_category, std::string_view item_id,
                                    std::string_view item_name) {
    LogEvent(EventName::present_offer, {Text(P::item_category, std::string(item_category)),
                                        Text(P::item_id, std::string(item_id)),
                                        Text(P::item_name, std::string(item_name))});
}

void FirebaseManager::VirtualCurrency(std::string_view event, ItemID itemID, int32_t value, std::string_view location) {
    std::string name = EnumName(itemID);
    LogEvent(event, {Text(P::item_name, name), Text(P::item_id, name), Text(P::virtual_currency_name, name),
                     Number(P::value, value), Text(P::location, std::string(location)),
                     Text(P::level, PlayingLevelText())});
}

void FirebaseManager::earn_virtual_currency(ItemID itemID, int32_t value, std::string_view location) {
    VirtualCurrency(EventName::earn_virtual_currency, itemID, value, location);
}

void FirebaseManager::spend_virtual_currency(ItemID itemID, int32_t value, std::string_view location) {
    VirtualCurrency(EventName::spend_virtual_currency, itemID, value, location);
}

void FirebaseManager::winrate(const WinrateParams* p) {
    if (!p) return;
    LogEvent(EventName::winrate,
             {Number(P::level, p->level), Text(P::status, p->isWin ? "Completed" : "Failed"),
              Number(P::spend_coin_ingame, p->spend_coin_ingame), Number(P::earn_coin_ingame, p->earn_coin_ingame),
              Number(P::score, p->score), Number(P::hp, p->hp), Number(P::percent_complete, p->percent_complete),
              Number(P::firstWinCount, p->firstWinCount), Number(P::revive_total, p->revive_total),
              Number(P::type_tower_machingun, p->type_tower_machingun),
              Number(P::type_tower_acid, p->type_tower_acid), Number(P::type_tower_frozen, p->type_tower_frozen),
              Number(P::type_tower_rocket, p->type_tower_rocket),
              Number(P::type_tower_thunder, p->type_tower_thunder)});
}

void FirebaseManager::level_up() {
    std::string level = PlayingLevelText();
    engine::Log::Info("level_up: " + level);
    LogEvent(EventName::level_up, {Text(P::level, level)});
}

void FirebaseManager::TowerProfile(std::string_view event, ItemID id) {
    if (id == ItemID::None) return;
    LogEvent(event, {Text(P::level, PlayingLevelText()), Number(EnumName(id), Read(sources.towerLevel, id))});
}

void FirebaseManager::tower_mg_profile(ItemID id) { TowerProfile(EventName::mg_tower_profile, id); }
void FirebaseManager::tower_acid_profile(ItemID id) { TowerProfile(EventName::acid_tower_profile, id); }
void FirebaseManager::tower_ice_profile(ItemID id) { TowerProfile(EventName::ice_tower_profile, id); }
void FirebaseManager::tower_cannon_profile(ItemID id) { TowerProfile(EventName::cannon_tower_profile, id); }
void FirebaseManager::tower_thunder_profile(ItemID id) { TowerProfile(EventName::thunder_tower_profile, id); }

void FirebaseManager::play_level_campaign(int32_t lvl) {
    engine::Log::Info("play_level: " + std::to_string(lvl));
    LogEvent(EventName::play_level, {Number(P::level, lvl)});
}

void FirebaseManager::play_event(GameMode mode) {
    std::string name = EnumName(mode);
    engine::Log::Info("play_event: " + name);
    LogEvent(EventName::play_event, {Text(P::game_mode, name)});
}

void FirebaseManager::tutorial_begin() { LogEvent(EventName::tutorial_begin); }
void FirebaseManager::tutorial_complete() { LogEvent(EventName::tutorial_complete); }

void FirebaseManager::WinLevel() {
    if (firebaseInitialized_) Client().LogEvent("WinLevel", "WinLevel", Read(sources.playingLevel));
}

void FirebaseManager::LoseLevel(int32_t waveIdx) {
    if (!firebaseInitialized_) return;
    GameMode mode = sources.playingMode ? sources.playingMode() : GameMode::Campaign;
    std::vector<Param> parameters{Text(P::game_mode, EnumName(mode)),
                                  Param{std::string(P::level), int64_t(Read(sources.playingLevel))},
                                  Param{std::string(P::wave_index), int64_t(waveIdx)}};
    Client().LogEvent("LoseLevel", parameters);
}

void FirebaseManager::Property_Level() { OnSetProperty(UserProperty::currentLevel, Read(sources.highestLevel)); }
void FirebaseManager::Property_Coin() { OnSetProperty(UserProperty::currentCoin, Read(sources.itemCount, ItemID::Coin)); }
void FirebaseManager::Property_Gem() { OnSetProperty(UserProperty::currentGem, Read(sources.itemCount, ItemID::Gem)); }
void FirebaseManager::Property_totalDayLogin() { OnSetProperty(UserProperty::totalDayLogin, Read(sources.playDay)); }
void FirebaseManager::Property_totalRewardPerDay() {
    OnSetProperty(UserProperty::totalRewardPerDay, Read(sources.itemCount, ItemID::REWARD));
}
void FirebaseManager::Property_totalTurrets() {
    OnSetProperty(UserProperty::totalTurrets, Read(sources.unlockedTowerCount));
}
void FirebaseManager::Property_PlayCard() {
    OnSetProperty(UserProperty::currentPlayCard, Read(sources.itemCount, ItemID::PlayTicket));
}
void FirebaseManager::Property_Chip() { OnSetProperty(UserProperty::currentChip, Read(sources.itemCount, ItemID::Chip)); }
void FirebaseManager::Property_DroidChip() {
    OnSetProperty(UserProperty::currentDroidChip, Read(sources.itemCount, ItemID::DroidChip));
}

void FirebaseManager::PropertyUpdateAll() {
    Property_Level();
    Property_Coin();
    Property_Gem();
    Property_totalDayLogin();
    Property_totalRewardPerDay();
    Property_totalTurrets();
}

void FirebaseManager::FirstSession(std::string_view actionName) {
    if (std::find(firstSessionActions.begin(), firstSessionActions.end(), actionName) != firstSessionActions.end())
        return;
    firstSessionActions.emplace_back(actionName);
    if (engine::Settings::GetInt(FirstSessionSetting, 0) != 0 || actionName.empty()) return;
    std::string name = "s0_" + std::string(actionName);
    engine::Log::Info("FirstSession: " + name);
    LogEvent(name);
}

}  // namespace Tarvel
