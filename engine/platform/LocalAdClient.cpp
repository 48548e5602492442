/*
 * Plays out placeholder ads as a small state machine. A load or show request mostly changes state
 * at once but posts its events to a queue, which Update pumps before it counts the shown ad down.
 * When the countdown is over, Finish raises the closing events directly from inside Update. An
 * interstitial has to be loaded before each show, while a rewarded video needs only Init and a
 * script that allows it.
 */
#include "engine/platform/LocalAdClient.h"

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace engine {

std::optional<AdScript> LocalAdClient::ParseScript(std::string_view text) {
    if (text == "reward") return AdScript::Reward;
    if (text == "reward_late") return AdScript::RewardLate;
    if (text == "close_early") return AdScript::CloseEarly;
    if (text == "fail") return AdScript::Fail;
    if (text == "unavailable") return AdScript::Unavailable;
    return std::nullopt;
}

AdScript LocalAdClient::Script() const {
    if (script_) return *script_;
    std::string text = Settings::GetString(ScriptSetting);
    if (text.empty()) return AdScript::Reward;
    if (auto parsed = ParseScript(text)) return *parsed;
    Log::Warning("Ads: unknown " + std::string(ScriptSetting) + " \"" + text + "\"; using reward");
    return AdScript::Reward;
}

void LocalAdClient::Init(std::string_view appKey) {
    if (appKey.empty()) {
        Log::Error("Ads: no application key (setting " + std::string(AppKeySetting) + "); ads stay off");
        return;
    }
    float configured = Settings::GetFloat(DurationSetting, 0.0f);
    if (configured > 0.0f) duration = configured;
    initialized_ = true;
    // Read after initialized_ is set, since availability depends on it; the listener gets this
    // captured value on a later pump.
    bool available = IsRewardedVideoAvailable();
    queue_.Post([this, available] { RewardedVideoAvailabilityChanged(available); });
}

void LocalAdClient::ValidateIntegration() {
    Log::Info(initialized_ ? "Ads: local placeholder ads, integration ok" : "Ads: not initialised");
}

bool LocalAdClient::IsRewardedVideoAvailable() const {
    return initialized_ && showing_ == Showing::None && Script() != AdScript::Unavailable;
}

void LocalAdClient::LoadInterstitial() {
    if (!initialized_ || interstitialReady_ || loading_) return;
    loading_ = true;
    queue_.Post([this] {
        // Cleared before the events are raised, so a handler told of a failed load can ask for
        // another at once. Until then the flag turns repeated requests away, giving one answer per
        // load.
        loading_ = false;
        AdScript s = Script();
        if (s == AdScript::Unavailable || s == AdScript::Fail) {
            InterstitialLoadFailed(AdError{509, "No ads to show"});
            return;
        }
        interstitialReady_ = true;
        InterstitialReady();
    });
}

void LocalAdClient::ShowInterstitial() {
    if (IsShowing() || !interstitialReady_) {
        queue_.Post([this] { InterstitialShowFailed(AdError{509, "No ads to show"}); });
        return;
    }
    // The loaded ad is used up even if the script then fails the show, so another load is needed
    // either way.
    interstitialReady_ = false;
    if (Script() == AdScript::Fail) {
        queue_.Post([this] { InterstitialShowFailed(AdError{520, "Show failed"}); });
        return;
    }
    showing_ = Showing::Interstitial;
    remaining_ = duration;
    closeAt_ = 0.0f;
    queue_.Post([this] {
        InterstitialOpened();
        InterstitialShowSucceeded();
    });
}

void LocalAdClient::ShowRewardedVideo(std::string_view placement) {
    AdScript s = Script();
    if (!IsRewardedVideoAvailable() || s == AdScript::Fail) {
        // A Fail script reports 520 even when no video was available for another reason, such as a
        // missing Init.
        AdError e = s == AdScript::Fail ? AdError{520, "Show failed"} : AdError{509, "No ads to show"};
        queue_.Post([this, e] { RewardedVideoShowFailed(e); });
        return;
    }
    placement_ = placement;
    showing_ = Showing::RewardedVideo;
    remaining_ = duration;
    // With a duration of 5, CloseEarly closes when 2.5 seconds remain; the other scripts run down
    // to 0.
    closeAt_ = s == AdScript::CloseEarly ? duration * 0.5f : 0.0f;
    queue_.Post([this] {
        RewardedVideoOpened();
        RewardedVideoStarted();
    });
}

void LocalAdClient::Click() {
    if (showing_ == Showing::Interstitial) queue_.Post([this] { InterstitialClicked(); });
}

void LocalAdClient::Update(float realDt) {
    // Pumped ahead of the pause check, so queued events still arrive while paused, and ahead of
    // the countdown, so an ad already shown reports its opening before a long frame can close it.
    queue_.Pump();
    // While the application is paused the placeholder stands still.
    if (!IsShowing() || paused_ || realDt <= 0.0f) return;
    remaining_ -= realDt;
    if (remaining_ <= closeAt_) Finish();
}

void LocalAdClient::Finish() {
    Showing was = showing_;
    bool playedOut = closeAt_ <= 0.0f;
    // Reset before any event is raised, so a handler can show the next ad straight away. That
    // would overwrite closeAt_ and placement_, which is why playedOut and the reward are taken
    // first.
    showing_ = Showing::None;
    remaining_ = 0.0f;
    if (was == Showing::Interstitial) {
        InterstitialClosed();
        return;
    }
    AdScript s = Script();
    AdReward reward{placement_, "Reward", 1};
    if (playedOut) RewardedVideoEnded();
    if (playedOut && s != AdScript::RewardLate) RewardedVideoRewarded(reward);
    RewardedVideoClosed();
    if (playedOut && s == AdScript::RewardLate) RewardedVideoRewarded(reward);
}

}  // namespace engine
