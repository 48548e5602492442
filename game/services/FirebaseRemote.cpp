/*
 * Fetches remote settings and answers typed questions about them, falling back to built-in values.
 * The constructor fills the table of defaults, FetchDataAsync hands it to the client and starts
 * the fetch, and FetchComplete activates the result and raises IsInit. Until that flag is up the
 * getters do not ask the client at all. The named getters at the end are thin layers over
 * GetIntValue and GetStringValue that pass the matching built-in value as fallback.
 */
#include "game/services/FirebaseRemote.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/LocalRemoteConfigClient.h"
#include "engine/store/Settings.h"

namespace Tarvel {

namespace {
bool IsPackageName(std::string_view id) {
    if (id.empty()) return false;
    // The cast matters: std::isalnum has undefined behaviour for a negative char, which a
    // non-ASCII byte becomes where char is signed.
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    return true;
}
}  // namespace

std::string FirebaseRemote::BuiltInAppId() { return engine::Settings::GetString(StoreIdSetting, DefaultStoreId); }

FirebaseRemote::FirebaseRemote(std::shared_ptr<engine::RemoteConfigClient> client) : client_(std::move(client)) {
    using K = KeyRemote;
    using V = ValueRemote;
    // The conversion to int64_t fixes which kind of default is stored, matching the whole-number
    // read in GetIntValue. The keys become std::string because a string_view does not convert to
    // one implicitly.
    defaults[std::string(K::LevelShowInter)] = int64_t(V::LevelShowInter);
    defaults[std::string(K::ShowInter)] = int64_t(V::ShowInter);
    defaults[std::string(K::ShowVideo)] = int64_t(V::ShowVideo);
    defaults[std::string(K::VersionGame)] = int64_t(V::VersionGame);
    defaults[std::string(K::TimeShowInter)] = int64_t(V::TimeShowInter);
    // Unlike its neighbours this default comes from the build's settings, not from ValueRemote.
    defaults[std::string(K::appid_android)] = BuiltInAppId();
    defaults[std::string(K::appid_ios)] = std::string(V::appid_ios);
    defaults[std::string(K::DragDropTower)] = int64_t(V::DragDropTower);
    defaults[std::string(K::RequireCardLv5)] = int64_t(V::RequireCardLv5);
    defaults[std::string(K::BtnSpeed_Enable)] = int64_t(V::BtnSpeed_Enable);
    defaults[std::string(K::SkipTutorialEnable)] = int64_t(V::SkipTutorialEnable);
}

engine::RemoteConfigClient& FirebaseRemote::Client() {
    // Made on first need. Poll and the getters test client_ themselves, so they work without a
    // client and do not create one.
    if (!client_) client_ = std::make_shared<engine::LocalRemoteConfigClient>();
    return *client_;
}

void FirebaseRemote::Poll() {
    if (client_) client_->Poll();
}

engine::TaskHandle FirebaseRemote::FetchDataAsync() {
    // Done before the fetch starts, so the client already knows the defaults when results arrive.
    Client().SetDefaults(defaults);
    // A second task, separate from the fetch: it finishes only after FetchComplete has run, so
    // whoever waits on it finds IsInit settled. It ends as Completed even when the fetch failed;
    // the outcome is in IsInit.
    auto done = std::make_shared<engine::PlatformTask>();
    engine::TaskHandle fetch = Client().Fetch(engine::TimeSpan{0});
    // Captures this as a plain pointer, so the object must outlive the fetch. The shared pointer
    // keeps done alive.
    fetch->ContinueWith([this, done](const engine::PlatformTask& task) {
        FetchComplete(task);
        done->Finish(engine::TaskState::Completed);
    });
    return done;
}

void FirebaseRemote::FetchComplete(const engine::PlatformTask& fetchTask) {
    // This switch only logs how the task ended. The decision to activate rests on the client's own
    // fetch status below.
    switch (fetchTask.State()) {
        case engine::TaskState::Cancelled: engine::Log::Info("Fetch canceled."); break;
        case engine::TaskState::Faulted: engine::Log::Info("Fetch encountered an error."); break;
        case engine::TaskState::Completed: engine::Log::Info("Fetch completed successfully!"); break;
        case engine::TaskState::Running: break;
    }
    engine::FetchInfo info = Client().Info();
    switch (info.lastFetchStatus) {
        case engine::FetchStatus::Success:
            Client().Activate();
            // Set after Activate, so a getter that sees true reads activated values. Nothing here
            // clears it, so a later failed fetch leaves the earlier values in use.
            IsInit = true;
            engine::Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToRoundTripString() +
                              ").");
            engine::Log::Info("Remote config activated.");
            break;
        case engine::FetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + info.throttledEndTime.ToRoundTripString());
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case engine::FetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
    }
}

int32_t FirebaseRemote::GetIntValue(std::string_view key, int64_t valueDefault) const {
    if (!IsInit || !client_) return int32_t(valueDefault);
    // The read yields an optional: a value that cannot be given as a whole number falls back to
    // the caller's default instead of becoming 0.
    auto v = client_->GetValue(key).LongValue();
    return int32_t(v ? *v : valueDefault);
}

float FirebaseRemote::GetFloatValue(std::string_view key, double valueDefault) const {
    if (!IsInit || !client_) return float(valueDefault);
    auto v = client_->GetValue(key).DoubleValue();
    return float(v ? *v : valueDefault);
}

std::string FirebaseRemote::GetStringValue(std::string_view key, std::string_view valueDefault) const {
    if (!IsInit || !client_) return std::string(valueDefault);
    auto v = client_->GetValue(key).StringValue();
    return v ? *v : std::string(valueDefault);
}

bool FirebaseRemote::GetBooleanValue(std::string_view key, bool valueDefault) const {
    if (!IsInit || !client_) return valueDefault;
    auto v = client_->GetValue(key).BooleanValue();
    return v ? *v : valueDefault;
}

int32_t FirebaseRemote::GetVersion() const { return GetIntValue(KeyRemote::VersionGame, ValueRemote::VersionGame); }
float   FirebaseRemote::GetTimeShowInter() const {
    return float(GetIntValue(KeyRemote::TimeShowInter, ValueRemote::TimeShowInter));
}
// Exactly 1 means on; a remote 0 or 2 both mean off. The other switches below compare the same
// way.
bool FirebaseRemote::isShowVideoAds() const { return GetIntValue(KeyRemote::ShowVideo, ValueRemote::ShowVideo) == 1; }
bool FirebaseRemote::isShowInterAds() const { return GetIntValue(KeyRemote::ShowInter, ValueRemote::ShowInter) == 1; }

// A remote "my game" is refused because of the space, and an empty one too; both give a warning
// and the built-in id. Before a successful fetch the id tested is the built-in one itself.
std::string FirebaseRemote::GetAppID() const {
    std::string builtIn = BuiltInAppId();
    std::string id = GetStringValue(KeyRemote::appid_android, builtIn);
    if (IsPackageName(id)) return id;
    engine::Log::Warning("Remote appid_android \"" + id + "\" is not a package name; using the built-in id");
    return builtIn;
}

bool FirebaseRemote::isDragDropTower() const {
    return GetIntValue(KeyRemote::DragDropTower, ValueRemote::DragDropTower) == 1;
}
bool FirebaseRemote::isBtnSpeed_Enable() const {
    return GetIntValue(KeyRemote::BtnSpeed_Enable, ValueRemote::BtnSpeed_Enable) == 1;
}
bool FirebaseRemote::isRequireCardLv5() const {
    return GetIntValue(KeyRemote::RequireCardLv5, ValueRemote::RequireCardLv5) == 1;
}
// The built-in value is 1, so this is on until a fetch says otherwise, while the three switches
// above start off.
bool FirebaseRemote::isSkipTutorialEnable() const {
    return GetIntValue(KeyRemote::SkipTutorialEnable, ValueRemote::SkipTutorialEnable) == 1;
}

}  // namespace Tarvel
