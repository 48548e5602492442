/*
 * Checks the placeholder ad client by listening to its events and stepping its time by hand. The
 * fixture writes what it hears into one list of strings, so a test can compare both which events
 * came and in what order. Init comes before any show or load, and Update then moves a running
 * placeholder on.
 */
#include "engine/platform/LocalAdClient.h"

#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class LocalAdClientTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // add serves the events without a payload. The handler copies the name pointer, which
        // stays valid because each name passed is a string literal. Events with a payload
        // subscribe on their own so that their values can go into the text.
        auto add = [&](Event<>& e, const char* name) { e.Subscribe([this, name] { events_.push_back(name); }); };
        add(ads_.RewardedVideoOpened, "opened");
        add(ads_.RewardedVideoClosed, "closed");
        add(ads_.RewardedVideoStarted, "started");
        add(ads_.RewardedVideoEnded, "ended");
        ads_.RewardedVideoAvailabilityChanged.Subscribe(
            [this](bool a) { events_.push_back(a ? "available" : "unavailable"); });
        ads_.RewardedVideoRewarded.Subscribe([this](const AdReward& r) {
            events_.push_back("rewarded " + r.placementName + " " + std::to_string(r.rewardAmount));
        });
        ads_.RewardedVideoShowFailed.Subscribe(
            [this](const AdError& e) { events_.push_back("show failed " + std::to_string(e.code)); });
        add(ads_.InterstitialReady, "inter ready");
        add(ads_.InterstitialShowSucceeded, "inter shown");
        add(ads_.InterstitialClicked, "inter clicked");
        add(ads_.InterstitialOpened, "inter opened");
        add(ads_.InterstitialClosed, "inter closed");
        ads_.InterstitialLoadFailed.Subscribe([this](const AdError&) { events_.push_back("inter load failed"); });
        ads_.InterstitialShowFailed.Subscribe([this](const AdError&) { events_.push_back("inter show failed"); });
    }
    // Frames of 0.25 s for 20 s: far past any placeholder.
    void RunFrames() {
        // 80 steps of 0.25 make 20, and 0.25 is exact in a float, so no rounding builds up.
        for (int i = 0; i < 80; ++i) ads_.Update(0.25f);
    }
    LocalAdClient            ads_;
    std::vector<std::string> events_;
};

TEST_F(LocalAdClientTest, EachRewardedOutcomeRaisesItsEventsOnceInItsOrder) {
    struct Case { AdScript script; std::vector<std::string> events; };
    // Reward and RewardLate raise the same five events and differ only in whether the reward comes
    // before or after the close. The two failing scripts raise one event with its code and nothing
    // is opened.
    for (const auto& c : std::vector<Case>{
             {AdScript::Reward, {"opened", "started", "ended", "rewarded Shop 1", "closed"}},
             {AdScript::RewardLate, {"opened", "started", "ended", "closed", "rewarded Shop 1"}},
             {AdScript::CloseEarly, {"opened", "started", "closed"}},
             {AdScript::Fail, {"show failed 520"}},
             {AdScript::Unavailable, {"show failed 509"}}}) {
        ads_.SetScript(c.script);
        ads_.Init("key-from-settings");
        ads_.Update(0);
        // Init runs again in each round and may report availability; the clear drops that, so the
        // list holds only what the show raises.
        events_.clear();
        ads_.ShowRewardedVideo("Shop");
        RunFrames();
        EXPECT_EQ(events_, c.events) << int(c.script);
        EXPECT_FALSE(ads_.IsShowing());
    }
}

TEST_F(LocalAdClientTest, APlaceholderRunsForItsDurationOfRealTime) {
    ads_.Init("key");
    ads_.duration = 3.0f;
    ads_.ShowRewardedVideo("Revive");
    EXPECT_TRUE(ads_.IsShowing());
    EXPECT_EQ(ads_.ShowingKind(), LocalAdClient::Showing::RewardedVideo);
    EXPECT_FALSE(ads_.IsRewardedVideoAvailable());  // one at a time
    ads_.Update(1.0f);
    EXPECT_FLOAT_EQ(ads_.RemainingSeconds(), 2.0f);
    ads_.OnApplicationPause(true);
    ads_.Update(5.0f);  // a paused application does not move it on
    EXPECT_TRUE(ads_.IsShowing());
    ads_.OnApplicationPause(false);
    // 2.0 s were left before the pause, so this step leaves about 0.1 s and the next one of 0.2 s
    // ends the show.
    ads_.Update(1.9f);
    EXPECT_TRUE(ads_.IsShowing());
    ads_.Update(0.2f);
    EXPECT_FALSE(ads_.IsShowing());
    EXPECT_EQ(events_.back(), "closed");
}

TEST_F(LocalAdClientTest, InterstitialLoadsShowsAndCloses) {
    ads_.Init("key");
    EXPECT_FALSE(ads_.IsInterstitialReady());
    ads_.LoadInterstitial();
    ads_.Update(0);
    EXPECT_TRUE(ads_.IsInterstitialReady());
    ads_.ShowInterstitial();
    EXPECT_FALSE(ads_.IsInterstitialReady());  // shown once per load
    ads_.Update(0.1f);
    ads_.Click();
    RunFrames();
    EXPECT_EQ(events_, (std::vector<std::string>{"available", "inter ready", "inter opened", "inter shown",
                                                 "inter clicked", "inter closed"}));
    events_.clear();
    ads_.ShowInterstitial();  // nothing loaded
    RunFrames();
    EXPECT_EQ(events_, std::vector<std::string>{"inter show failed"});
}

TEST_F(LocalAdClientTest, TheScriptSettingAndTheAppKeyAreHonoured) {
    Settings::SetString(LocalAdClient::ScriptSetting, "unavailable");
    ads_.Init("key");
    EXPECT_FALSE(ads_.IsRewardedVideoAvailable());
    ads_.LoadInterstitial();
    ads_.Update(0);
    EXPECT_EQ(events_, (std::vector<std::string>{"unavailable", "inter load failed"}));

    // No Init follows this change, so Script() has to look at the setting when it is called. An
    // unknown name falls back to Reward and leaves a log line.
    Settings::SetString(LocalAdClient::ScriptSetting, "no such script");
    EXPECT_EQ(ads_.Script(), AdScript::Reward);
    EXPECT_TRUE(log_.Contains("unknown ads.script"));

    // The setting still holds the unknown name, which counts as Reward, so it is the empty key
    // that makes the video unavailable here.
    LocalAdClient noKey;
    noKey.Init("");
    EXPECT_FALSE(noKey.IsRewardedVideoAvailable());
    EXPECT_TRUE(log_.Contains("no application key"));
}

}  // namespace
}  // namespace engine
