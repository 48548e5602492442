#pragma once
// Ads as timed placeholders on this machine. A shown ad covers the screen for `duration` seconds of real
// time (the renderer draws it while IsShowing(); the game's Update moves it on), then closes. What
// happens is the script: set by a test, else by the setting "ads.script", else Reward:
//   Reward       the video plays out: started, then at its end ended, rewarded and closed
//   RewardLate   as Reward, but the rewarded event comes after the close (some networks do so)
//   CloseEarly   the player closes it half way: no ended, no reward
//   Fail         the show fails (show failed event), nothing is opened
//   Unavailable  nothing is ever available or ready; a show fails
// Interstitials follow the same script: Fail and Unavailable fail the load or the show, the others show
// for `duration` and close. Nothing is available before Init with a non-empty application key.
#include <optional>

#include "engine/platform/AdClient.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

enum class AdScript { Reward, RewardLate, CloseEarly, Fail, Unavailable };

class LocalAdClient : public AdClient {
public:
    static constexpr std::string_view ScriptSetting = "ads.script";    // "reward", "reward_late", ...
    static constexpr std::string_view DurationSetting = "ads.duration"; // seconds, a float

    void        SetClientSideCallbacks(bool) override {}
    std::string AdvertiserId() override { return {}; }
    void        SetUserId(std::string_view id) override { userId_ = id; }
    void        Init(std::string_view appKey) override;
    void        ValidateIntegration() override;
    void        OnApplicationPause(bool paused) override { paused_ = paused; }

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(std::string_view placement) override;
    void Update(float realDt) override;

    // For the renderer: the placeholder on screen and how long it has left.
    enum class Showing { None, RewardedVideo, Interstitial };
    bool    IsShowing() const { return showing_ != Showing::None; }
    Showing ShowingKind() const { return showing_; }
    float   RemainingSeconds() const { return IsShowing() ? remaining_ : 0.0f; }
    // The player taps the interstitial placeholder.
    void Click();

    void     SetScript(std::optional<AdScript> script) { script_ = script; }  // nullopt: the setting again
    AdScript Script() const;
    static std::optional<AdScript> ParseScript(std::string_view text);

    float duration = 5.0f;  // from the setting at Init when it holds a positive value

private:
    void Finish();

    MainThreadQueue         queue_;  // events due on the next Update
    std::optional<AdScript> script_;
    std::string             userId_;
    std::string             placement_;
    bool                    initialized_ = false;
    bool                    paused_ = false;
    bool                    interstitialReady_ = false;
    bool                    loading_ = false;
    Showing                 showing_ = Showing::None;
    float                   remaining_ = 0.0f;
    float                   closeAt_ = 0.0f;  // remaining time at which CloseEarly closes
};

}  // namespace engine
