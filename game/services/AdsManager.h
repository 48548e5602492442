#pragma once
// Full-screen ads: rewarded videos, whose result a screen receives through a callback (at most once per
// show, whatever order the client's events come in), and interstitials between screens under a level gate
// and a real-time cooldown. Counts the rewarded videos watched (the item REWARD) and marks the end of the
// first run for the analytics first-session rule.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AdClient.h"
#include "engine/routine/Routine.h"
#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/Singleton.h"

namespace Tarvel {

class FirebaseRemote;

class AdsManager : public Singleton<AdsManager> {
public:
    // The ad network's application key is a setting; this is its built-in value.
    static constexpr std::string_view DefaultAppKey = "tarvel-local-ads";
    static constexpr std::string_view LevelShowInterKey = "level_show_inter";

    // What the ads read of and do to the player's progress.
    struct Sources {
        std::function<int32_t()>                              playingLevel;  // LevelDataManager.playingLevel
        std::function<void(ItemID, int32_t, ItemSourceEarn)> earnItem;      // ItemManager.EarnItem
    };

    // Without a client the local one (timed placeholders) is made when the component wakes.
    explicit AdsManager(std::shared_ptr<engine::AdClient> client = nullptr);

    void Awake() override;
    void Start() override;   // configures the client and listens to its events
    void Update() override;  // the interstitial cooldown runs in real time, also while the game is paused
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void ShowRewardBasedVideo(std::string_view location, std::function<void(bool)> OnVideoClosed);
    bool IsVideoReady() const;
    void RequestInterstitial();
    void ShowInterstitial(std::function<void()> OnCloseInter);
    void ResetTimeInter();
    // Whether the interstitial gate is open now (remote switch, debug switch, level gate, cooldown).
    bool CanShowInterstitial() const;

#ifdef TARVEL_DEBUG
    // Debug builds only: rewarded videos succeed at once without an ad.
    bool EnableVideo() const { return isCheatVideo; }
    void SetEnableVideo(bool on) { isCheatVideo = on; }
    bool isCheatVideo = false;
#endif
    bool EnableInter() const { return isCheatInter; }
    void SetEnableInter(bool on) { isCheatInter = on; }

    std::function<void(bool)> OnVideoClosed;
    std::function<void()>     OnCloseInter;
    std::string               ANDROID_KEY;
    std::string               IOS_Key;
    bool                      isRewarded = false;
    float                     timeTryRequestInter = 0.0f;
    bool                      isCloseVideo = false;
    bool                      isCheatInter = false;
    float                     timeShowInter = 0.0f;
    Sources                   sources;

private:
    static const FirebaseRemote& Remote();
    void FinishVideo(bool result);
    void FinishInter();
    void OnRewardedClosed();
    void OnInterstitialClosed();
    engine::Routine VideoClosedRoutine(uint64_t show);
    engine::Routine InterClosedRoutine();
    engine::AdClient& Client();

    std::shared_ptr<engine::AdClient> client_;
    std::vector<std::function<void()>> unsubscribe_;  // one per client event listened to
    uint64_t                          videoShow_ = 0;  // counts the shows, so a late close finds its own
    bool                              videoOpen_ = false;  // a show is waiting for its result (callback or not)
};

}  // namespace Tarvel
