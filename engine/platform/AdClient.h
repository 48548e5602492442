#pragma once
// The ad-mediation service as the game uses it: set-up, rewarded videos and interstitials, and their
// events. Events are raised on the main thread, from Update().
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

struct AdError {
    int         code = 0;
    std::string description;
};

struct AdReward {
    std::string placementName;
    std::string rewardName;
    int         rewardAmount = 0;
};

class AdClient {
public:
    // The setting that holds the ad network's application key; the game passes its value to Init.
    static constexpr std::string_view AppKeySetting = "ads.app_key";

    virtual ~AdClient() = default;

    virtual void        SetClientSideCallbacks(bool enabled) = 0;
    virtual std::string AdvertiserId() = 0;
    virtual void        SetUserId(std::string_view id) = 0;
    virtual void        Init(std::string_view appKey) = 0;
    virtual void        ValidateIntegration() = 0;
    virtual void        OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(std::string_view placement = "DefaultRewardedVideo") = 0;

    // Moves a showing ad on by realDt seconds of real time; the game calls it once a frame.
    virtual void Update(float realDt) = 0;

    Event<>                RewardedVideoOpened;
    Event<>                RewardedVideoClosed;
    Event<bool>            RewardedVideoAvailabilityChanged;
    Event<>                RewardedVideoStarted;
    Event<>                RewardedVideoEnded;
    Event<const AdReward&> RewardedVideoRewarded;
    Event<const AdError&>  RewardedVideoShowFailed;

    Event<>               InterstitialReady;
    Event<const AdError&> InterstitialLoadFailed;
    Event<>               InterstitialShowSucceeded;
    Event<const AdError&> InterstitialShowFailed;
    Event<>               InterstitialClicked;
    Event<>               InterstitialOpened;
    Event<>               InterstitialClosed;
};

}  // namespace engine
