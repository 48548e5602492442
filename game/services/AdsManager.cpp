/*
 * Runs the ad client and turns its events into one callback for the screen that asked for an ad.
 * Start subscribes to the events, and the two show methods store the callback before opening an
 * ad. A close event starts a routine that waits for the game's focus and then finishes the show,
 * while a failed show finishes at once. FinishVideo and FinishInter are the places where the
 * stored callbacks run, so new ways for an ad to end should go through them.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalAdClient.h"
#include "engine/store/Settings.h"
#include "engine/time/Time.h"
#include "game/services/AppInstallId.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {
// The stored function keeps a reference to the event, so the event's owner must live until
// OnDestroy has run it. Here client_ holds that owner.
template <class... Args, class Fn>
void ListenTo(std::vector<std::function<void()>>& unsubscribe, engine::Event<Args...>& event, Fn fn) {
    engine::EventToken token = event.Subscribe(std::move(fn));
    unsubscribe.push_back([&event, token]() mutable { event.Unsubscribe(token); });
}

std::string ErrorText(const engine::AdError& e) { return std::to_string(e.code) + " " + e.description; }
}  // namespace

AdsManager::AdsManager(std::shared_ptr<engine::AdClient> client)
    : ANDROID_KEY(engine::Settings::GetString(engine::AdClient::AppKeySetting, DefaultAppKey)),
      client_(std::move(client)) {}

// Creates the local client on first use, so code that calls this needs no null check, unlike code
// that reads client_ directly.
engine::AdClient& AdsManager::Client() {
    if (!client_) client_ = std::make_shared<engine::LocalAdClient>();
    return *client_;
}

// Without a FirebaseManager the gates fall back to a default-built FirebaseRemote, so callers get
// a usable reference either way.
const FirebaseRemote& AdsManager::Remote() {
    if (FirebaseManager* analytics = FirebaseManager::Instance()) return analytics->remote;
    static const FirebaseRemote defaultsOnly;
    return defaultsOnly;
}

void AdsManager::Awake() {
    Singleton<AdsManager>::Awake();
    Client();
}

void AdsManager::Start() {
    auto& c = Client();
    auto Listen = [this](auto& event, auto fn) { ListenTo(unsubscribe_, event, std::move(fn)); };
    c.SetClientSideCallbacks(true);
    c.AdvertiserId();
    c.SetUserId(AppInstallId::Get());
    c.Init(ANDROID_KEY);
    c.ValidateIntegration();

    Listen(c.InterstitialReady, [] { engine::Log::Info("Ads: interstitial ready"); });
    Listen(c.InterstitialLoadFailed,
        [](const engine::AdError& e) { engine::Log::Info("Ads: interstitial load failed " + ErrorText(e)); });
    Listen(c.InterstitialShowSucceeded, [] { engine::Log::Info("Ads: interstitial shown"); });
    // A failed show still continues the caller's flow, but leaves the cooldown as it was.
    Listen(c.InterstitialShowFailed, [this](const engine::AdError& e) {
        engine::Log::Info("Ads: interstitial show failed " + ErrorText(e));
        FinishInter();
    });
    Listen(c.InterstitialClicked, [] { engine::Log::Info("Ads: interstitial clicked"); });
    Listen(c.InterstitialOpened, [] { engine::Log::Info("Ads: interstitial opened"); });
    Listen(c.InterstitialClosed, [this] { OnInterstitialClosed(); });

    Listen(c.RewardedVideoOpened, [] { engine::Log::Info("Ads: video opened"); });
    Listen(c.RewardedVideoClosed, [this] { OnRewardedClosed(); });
    Listen(c.RewardedVideoAvailabilityChanged,
        [](bool available) { engine::Log::Info(std::string("Ads: video available ") + (available ? "true" : "false")); });
    Listen(c.RewardedVideoStarted, [] { engine::Log::Info("Ads: video started"); });
    // Either the ended or the rewarded event is enough to earn the reward. Both just set the flag;
    // the result is handed over after the close event.
    Listen(c.RewardedVideoEnded, [this] {
        engine::Log::Info("Ads: video ended");
        isRewarded = true;
    });
    Listen(c.RewardedVideoRewarded, [this](const engine::AdReward& r) {
        engine::Log::Info("Ads: video rewarded " + std::to_string(r.rewardAmount) + " " + r.rewardName);
        isRewarded = true;
    });
    Listen(c.RewardedVideoShowFailed, [this](const engine::AdError& e) {
        engine::Log::Info("Ads: video show failed " + ErrorText(e));
        FinishVideo(false);
    });
    engine::Log::Info("AdsManager init");
}

// The handlers capture this object, while the client is shared and may outlive it, so they must be
// removed here.
void AdsManager::OnDestroy() {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
    Singleton<AdsManager>::OnDestroy();
}

void AdsManager::Update() {
    float realDt = engine::Time::unscaledDeltaTime();
    // The value may end slightly below zero, which CanShowInterstitial accepts as run out.
    if (timeShowInter > 0.0f) timeShowInter -= realDt;
    if (client_) client_->Update(realDt);
}

void AdsManager::OnApplicationPause(bool paused) { Client().OnApplicationPause(paused); }

void AdsManager::OnApplicationQuit() { engine::Settings::SetInt(FirebaseManager::FirstSessionSetting, 1); }

// Hands the result to the stored callback once and forgets it, so no later or repeated event of the same show
// can call it again.
void AdsManager::FinishVideo(bool result) {
    videoOpen_ = false;
    auto callback = std::move(OnVideoClosed);
    // The members are cleared before the call because the callback may start another show, whose
    // own callback would otherwise be wiped. A moved-from std::function is not certain to be
    // empty, hence the explicit null.
    OnVideoClosed = nullptr;
    if (callback) callback(result);
}

void AdsManager::FinishInter() {
    auto callback = std::move(OnCloseInter);
    OnCloseInter = nullptr;
    if (callback) callback();
}

void AdsManager::ShowRewardBasedVideo(std::string_view location, std::function<void(bool)> onVideoClosed) {
#ifdef TARVEL_DEBUG
    if (isCheatVideo) {
        engine::Log::Info("Video Ad Complete");
        if (onVideoClosed) onVideoClosed(true);
        return;
    }
#endif
    // A show still waiting for its result ends unrewarded; its callback runs now, once.
    FinishVideo(false);
    // Reset for the new show, so a reward from the previous one cannot carry over.
    isRewarded = false;
    // A close routine still waiting for an earlier show holds the old number. If show 4 has closed
    // and show 5 starts before its routine resumes, that routine sees 4 against 5 and stops.
    ++videoShow_;
    OnVideoClosed = std::move(onVideoClosed);
    // The caller gets false before this method returns, so it must be ready for its callback to
    // run inside the call.
    if (!IsVideoReady()) {
        FinishVideo(false);
        return;
    }
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        analytics->videoAds(location);
        analytics->LogEvent(FirebaseManager::EventName::show_video);
    }
    // Set before the client is called, because a failure reported during that call clears it again
    // through FinishVideo.
    videoOpen_ = true;
    Client().ShowRewardedVideo("DefaultRewardedVideo");
}

// Also false while no client exists or when the remote switch turns video ads off.
bool AdsManager::IsVideoReady() const {
    return client_ && client_->IsRewardedVideoAvailable() && Remote().isShowVideoAds();
}

void AdsManager::OnRewardedClosed() {
    engine::Log::Info("Ads: video closed");
    isCloseVideo = true;
    StartRoutine(VideoClosedRoutine(videoShow_));
}

// Waits at least one frame, so a reward event that the network sends right after the close still counts, and
// then until the game has the focus again, so the result never runs while the ad covers the game.
engine::Routine AdsManager::VideoClosedRoutine(uint64_t show) {
    do {
        co_await engine::WaitNextFrame{};
    } while (!engine::Engine::hasFocus());
    // A show that already ended (failed, or closed before) counts nothing more.
    if (show != videoShow_ || !videoOpen_) co_return;
    bool rewarded = isRewarded;
    if (rewarded) {
        engine::Log::Info("Video Ad Complete");
        // The watched video is counted and the interstitial cooldown restarted before the screen's
        // callback runs, so the callback already sees both.
        if (sources.earnItem) sources.earnItem(ItemID::REWARD, 1, ItemSourceEarn::WatchVideoAds);
        ResetTimeInter();
    }
    FinishVideo(rewarded);
}

void AdsManager::RequestInterstitial() {
    if (!Client().IsInterstitialReady() && Remote().isShowInterAds() && !isCheatInter) Client().LoadInterstitial();
}

// Without a playingLevel source the level counts as 0. The gate level itself passes: with a gate
// of 5, level 4 is refused and level 5 allowed. Setting isCheatInter closes the gate.
bool AdsManager::CanShowInterstitial() const {
    const FirebaseRemote& remote = Remote();
    int32_t levelGate = remote.GetIntValue(LevelShowInterKey, FirebaseRemote::ValueRemote::LevelShowInter);
    int32_t playing = sources.playingLevel ? sources.playingLevel() : 0;
    return remote.isShowInterAds() && !isCheatInter && playing >= levelGate && timeShowInter <= 0.0f;
}

// The callback runs in either case: after the ad closes or fails, or at once when no ad can be
// shown. Screens can therefore put their next step in it without checking first.
void AdsManager::ShowInterstitial(std::function<void()> onCloseInter) {
    FinishInter();  // a request still open continues its flow now
    OnCloseInter = std::move(onCloseInter);
    if (CanShowInterstitial() && Client().IsInterstitialReady())
        Client().ShowInterstitial();
    else
        FinishInter();
}

void AdsManager::OnInterstitialClosed() {
    engine::Log::Info("Ads: interstitial closed");
    StartRoutine(InterClosedRoutine());
}

// With the focus already back this continues without waiting a frame, unlike the video routine, as
// no reward event has to be awaited.
engine::Routine AdsManager::InterClosedRoutine() {
    while (!engine::Engine::hasFocus()) co_await engine::WaitNextFrame{};
    FinishInter();
    timeTryRequestInter = 0.0f;
    // The cooldown counts from the return to the game, so time spent in the ad does not shorten
    // it.
    timeShowInter = Remote().GetTimeShowInter();
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->LogEvent(FirebaseManager::EventName::show_inter);
}

void AdsManager::ResetTimeInter() { timeShowInter = Remote().GetTimeShowInter(); }

}  // namespace Tarvel
