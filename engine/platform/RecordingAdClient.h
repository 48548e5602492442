/*
 * Turns ad calls into lines of text in one ordered log, so a test can compare whole sequences.
 * Readiness queries are answered from public flags that the test sets and are not logged. No call
 * here changes those flags or raises an event.
 */
#pragma once
// A fake ad client for tests: records the calls; tests raise the events themselves, in any order.
#include <vector>

#include "engine/platform/AdClient.h"

namespace engine {

class RecordingAdClient : public AdClient {
public:
    void        SetClientSideCallbacks(bool enabled) override { calls.push_back(enabled ? "callbacks on" : "callbacks off"); }
    std::string AdvertiserId() override { calls.push_back("advertiser id"); return {}; }
    void        SetUserId(std::string_view id) override { calls.push_back("user id " + std::string(id)); }
    void        Init(std::string_view appKey) override { calls.push_back("init " + std::string(appKey)); }
    void        ValidateIntegration() override { calls.push_back("validate"); }
    void        OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }

    // Loading leaves interstitialReady as it was; a test sets the flag itself to imitate a
    // finished load.
    void LoadInterstitial() override { calls.push_back("load interstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    // Logged whatever the flag says, so a show without a ready ad is visible to the test.
    void ShowInterstitial() override { calls.push_back("show interstitial"); }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo(std::string_view placement) override { calls.push_back("show rewarded " + std::string(placement)); }
    void Update(float) override {}

    bool                     interstitialReady = false;
    bool                     rewardedAvailable = true;
    std::vector<std::string> calls;
};

}  // namespace engine
