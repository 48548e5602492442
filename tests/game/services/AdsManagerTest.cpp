/*
 * Drives AdsManager through a recording ad client: a test asks for an ad, plays the network's part
 * by firing events on the client, and runs frames until the manager answers. Rewarded videos and
 * interstitials share one cooldown, timeShowInter, which a finished ad of either kind restarts.
 * Answers to a shown ad arrive in a later frame, not inside the event, while a refused ad answers
 * within the call. Remote switches need WithRemote to run before the ad is requested.
 */
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/RecordingAdClient.h"
#include "engine/platform/RecordingAnalyticsClient.h"
#include "engine/platform/RecordingRemoteConfigClient.h"
#include "game/services/FirebaseManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarvel {
namespace {

class AdsManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ads = Add<AdsManager>(client);
        // The hook reads the fixture's field on each call, so a test can change the level after
        // the manager has been created.
        ads->sources.playingLevel = [this] { return playingLevel; };
        // A counted video reaches the game as a REWARD item. Summing the amounts lets the tests
        // tell a missing reward from a double one.
        ads->sources.earnItem = [this](ItemID id, int32_t n, ItemSourceEarn source) {
            EXPECT_EQ(id, ItemID::REWARD);
            EXPECT_EQ(source, ItemSourceEarn::WatchVideoAds);
            rewards += n;
        };
        // The manager configures the client during this frame. Tests that compare the list of
        // client calls therefore clear it first or expect these entries.
        Frames(1);
    }
    // Analytics (ready) with the given remote values in force.
    void WithRemote(std::map<std::string, std::string> values) {
        // The values and the successful fetch status must be set before FirebaseManager is added,
        // because it works through its start-up in the frames that follow.
        remoteClient->values = std::move(values);
        remoteClient->info.lastFetchStatus = engine::FetchStatus::Success;
        Add<FirebaseManager>(analytics, remoteClient);
        Frames(4);
        ASSERT_TRUE(FirebaseManager::Instance()->remote.IsInit);
    }
    void Show() {
        // Results are collected in a list rather than a single flag, so that a second callback for
        // the same show would be noticed.
        ads->ShowRewardBasedVideo("PopupSpin", [this](bool ok) { results.push_back(ok); });
    }

    std::shared_ptr<engine::RecordingAdClient>           client = std::make_shared<engine::RecordingAdClient>();
    std::shared_ptr<engine::RecordingAnalyticsClient>    analytics = std::make_shared<engine::RecordingAnalyticsClient>();
    std::shared_ptr<engine::RecordingRemoteConfigClient> remoteClient = std::make_shared<engine::RecordingRemoteConfigClient>();
    AdsManager*       ads = nullptr;
    int32_t           playingLevel = 10;
    int               rewards = 0;
    std::vector<bool> results;
};

TEST_F(AdsManagerTest, StartConfiguresTheClientWithTheKeyFromTheSettings) {
    // An assertion that stops the test is needed here, because the lines below index the first
    // five calls.
    ASSERT_GE(client->calls.size(), 5u);
    EXPECT_EQ(client->calls[0], "callbacks on");
    EXPECT_EQ(client->calls[1], "advertiser id");
    // Only the prefix is compared; the test leaves the id itself open.
    EXPECT_EQ(client->calls[2].substr(0, 8), "user id ");
    EXPECT_EQ(client->calls[3], "init tarvel-local-ads");
    EXPECT_EQ(client->calls[4], "validate");
    EXPECT_TRUE(log_.Has(engine::LogLevel::Info, "AdsManager init"));
}

// Every order in which a network may report a show ends in exactly one result.
TEST_F(AdsManagerTest, ARewardedVideoCallsBackExactlyOnceWhateverTheOrderOfEvents) {
    struct Case {
        const char*              name;
        std::vector<std::string> steps;
        bool                     result;
    };
    // A close alone does not settle the result. In "close then reward" the reward comes after the
    // close but before the next frame and still counts, while in "closed early" it comes two
    // frames later, when false has already been delivered. In "ended without reward event" a video
    // played to its end counts as watched. Events after the result, as in the sixth case, belong
    // to no show and are ignored.
    std::vector<Case> cases{
        {"reward then close", {"rewarded", "closed", "frame", "frame"}, true},
        {"close then reward", {"closed", "rewarded", "frame", "frame"}, true},
        {"ended without reward event", {"started", "ended", "closed", "frame"}, true},
        {"closed early", {"started", "closed", "frame", "frame", "rewarded", "frame"}, false},
        {"show failed", {"failed", "closed", "frame", "frame"}, false},
        {"failed after a reward and close", {"rewarded", "closed", "frame", "failed", "closed", "frame"}, true},
        {"closed twice", {"ended", "closed", "closed", "frame", "frame"}, true},
    };
    for (auto& c : cases) {
        // One manager serves the whole table, so a case also checks that the one before left no
        // pending show behind.
        results.clear();
        rewards = 0;
        Show();
        for (auto& s : c.steps) {
            if (s == "rewarded") client->RewardedVideoRewarded(engine::AdReward{"DefaultRewardedVideo", "Gem", 1});
            if (s == "ended") client->RewardedVideoEnded();
            if (s == "started") client->RewardedVideoStarted();
            if (s == "closed") client->RewardedVideoClosed();
            if (s == "failed") client->RewardedVideoShowFailed(engine::AdError{509, "No ads"});
            if (s == "frame") Frames(1);
        }
        // Comparing with a list of one value checks the number of callbacks and their result
        // together.
        EXPECT_EQ(results, std::vector<bool>{c.result}) << c.name;
        EXPECT_EQ(rewards, c.result ? 1 : 0) << c.name;
    }
}

TEST_F(AdsManagerTest, WithNoVideoAvailableTheCallbackGetsFalseAtOnceAndNoAdIsShown) {
    client->rewardedAvailable = false;
    client->calls.clear();
    Show();
    EXPECT_EQ(results, std::vector<bool>{false});
    // The manager asks the client whether a video is available but must not tell it to show one.
    EXPECT_TRUE(client->calls.empty());
    // A close with no show pending must not produce a second result.
    client->RewardedVideoClosed();
    Frames(2);
    EXPECT_EQ(results.size(), 1u);
    ads->ShowRewardBasedVideo("PopupSpin", nullptr);  // a none callback is simply not called
}

TEST_F(AdsManagerTest, ARemoteSwitchOtherThanOneReportsVideosUnavailable) {
    // The value 2 is neither off nor on, which shows that the switch is not read as "anything but
    // 0". With no remote value at all, as in the tests that pass an empty map, videos are allowed.
    WithRemote({{"show_video", "2"}});
    EXPECT_FALSE(ads->IsVideoReady());
    Show();
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdsManagerTest, TheResultWaitsUntilTheGameHasTheFocusAgain) {
    Show();
    // The focus is lost before the events arrive, as when an ad covers the game. Both events are
    // kept over five frames, and the first frame after the focus returns delivers them as one
    // result.
    engine::Engine::SendApplicationFocus(false);
    client->RewardedVideoRewarded({});
    client->RewardedVideoClosed();
    Frames(5);
    EXPECT_TRUE(results.empty());
    engine::Engine::SendApplicationFocus(true);
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdsManagerTest, AWatchedVideoIsReportedAndRestartsTheInterstitialCooldown) {
    WithRemote({});
    // Start-up may record events of its own, so the list is emptied to leave just those of this
    // video.
    analytics->records.clear();
    Show();
    client->RewardedVideoRewarded({});
    client->RewardedVideoClosed();
    Frames(2);
    std::vector<std::string> names;
    for (auto& e : analytics->Events()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"videoAds", "show_video"}));
    // The cooldown is set to 90 s and has already run down by 0.02 s when it is read here.
    EXPECT_FLOAT_EQ(ads->timeShowInter, 90.0f - 0.02f);

    // With an interstitial loaded, a missing one must not be the reason for the refusal below.
    client->interstitialReady = true;
    bool closed = false;
    ads->ShowInterstitial([&] { closed = true; });
    EXPECT_TRUE(closed) << "no interstitial during the cooldown: the callback runs at once";
    EXPECT_EQ(std::count(client->calls.begin(), client->calls.end(), "show interstitial"), 0);
}

// A screen that passes no callback still has its watched video counted and the cooldown restarted.
TEST_F(AdsManagerTest, AWatchedVideoWithoutACallbackStillCountsAndRestartsTheCooldown) {
    WithRemote({});
    ads->ShowRewardBasedVideo("PopupSpin", nullptr);
    client->RewardedVideoRewarded({});
    client->RewardedVideoClosed();
    Frames(2);
    // The reward and the cooldown do not hang on the callback: a null callback skips the call, not
    // the bookkeeping.
    EXPECT_EQ(rewards, 1);
    EXPECT_GT(ads->timeShowInter, 0.0f);

    client->RewardedVideoClosed();  // a repeated close of the same show counts nothing more
    Frames(2);
    EXPECT_EQ(rewards, 1);
}

#ifdef TARVEL_DEBUG
TEST_F(AdsManagerTest, TheDebugCheatSucceedsAtOnceWithoutAnAdOrACount) {
    // The cheat answers inside the call, so no frame is run. The reward hook is not called either,
    // which keeps cheated videos out of the count.
    ads->SetEnableVideo(true);
    client->calls.clear();
    Show();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(client->calls.empty());
}
#endif

TEST_F(AdsManagerTest, InterstitialGateOfRemoteSwitchLevelCooldownAndReadiness) {
    struct Case {
        const char* name;
        int32_t     level;
        float       cooldown;
        bool        cheatInter;
        bool        ready;
        bool        shows;
    };
    // Each refused row breaks a single condition, so a failure points to the gate at fault. The
    // level gate lets 5 through and stops 4. The timer may run below zero, and -0.01 counts as
    // over just as 0 does.
    for (auto c : std::vector<Case>{{"all met", 5, 0.0f, false, true, true},
                                    {"below the level gate", 4, 0.0f, false, true, false},
                                    {"cooldown still running", 10, 12.0f, false, true, false},
                                    {"cooldown just over", 10, -0.01f, false, true, true},
                                    {"debug switch", 10, 0.0f, true, true, false},
                                    {"nothing loaded", 10, 0.0f, false, false, false}}) {
        playingLevel = c.level;
        // The cooldown is written anew for each case, because an interstitial shown in an earlier
        // case restarts it.
        ads->timeShowInter = c.cooldown;
        ads->isCheatInter = c.cheatInter;
        client->interstitialReady = c.ready;
        client->calls.clear();
        int called = 0;
        ads->ShowInterstitial([&] { ++called; });
        bool shown = std::count(client->calls.begin(), client->calls.end(), "show interstitial") == 1;
        EXPECT_EQ(shown, c.shows) << c.name;
        // A shown interstitial holds its callback back until it is closed and a frame has run.
        // Code that waits for the callback therefore goes on in both cases, at once or after the
        // ad.
        EXPECT_EQ(called, c.shows ? 0 : 1) << c.name << ": a refused interstitial continues the flow at once";
        if (shown) {
            client->InterstitialClosed();
            Frames(1);
            EXPECT_EQ(called, 1) << c.name;
        }
    }
}

TEST_F(AdsManagerTest, TheRemoteSwitchCanForbidInterstitials) {
    WithRemote({{"show_inter", "0"}});
    client->interstitialReady = true;
    client->calls.clear();
    // The switch blocks loading as well as showing, so neither call below may reach the client.
    // The caller still gets its callback and is not left waiting.
    int called = 0;
    ads->ShowInterstitial([&] { ++called; });
    ads->RequestInterstitial();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(client->calls.empty());
}

TEST_F(AdsManagerTest, TwoInterstitialsWithinTheCooldownShowOnceAndTheCooldownRunsInRealTime) {
    WithRemote({});
    client->interstitialReady = true;
    int called = 0;
    ads->ShowInterstitial([&] { ++called; });
    client->InterstitialShowFailed({520, "late failure"});  // a failure after the close changes nothing
    // The show failure and the close together must lead to one callback, not two.
    client->InterstitialClosed();
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(ads->timeShowInter, 90.0f - 0.02f);
    EXPECT_EQ(analytics->Events().back().name, "show_inter");

    engine::Time::SetTimeScale(0.0f);  // a paused game
    // The cooldown stood at 89.98 s, so 88 s leave 1.98 s and the next request is refused. The two
    // frames of 2 s further down take it below zero. With the time scale at 0, a countdown in game
    // time would not move at all.
    Frames(44, 2.0f);                   // 88 s more of real time
    client->calls.clear();
    ads->ShowInterstitial([&] { ++called; });
    EXPECT_EQ(called, 2) << "within 90 s: called back at once";
    EXPECT_TRUE(client->calls.empty());
    Frames(2, 2.0f);
    ads->ShowInterstitial([&] { ++called; });
    EXPECT_EQ(client->calls, std::vector<std::string>{"show interstitial"});
}

TEST_F(AdsManagerTest, QuittingEndsTheFirstSessionAndPauseIsPassedOn) {
    client->calls.clear();
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationPause(false);
    EXPECT_EQ(client->calls, (std::vector<std::string>{"pause", "resume"}));
    // Going to the background and back must not end the first session; the flag is written on
    // quitting.
    EXPECT_EQ(engine::Settings::GetInt("first_session", 0), 0);
    engine::Engine::SendApplicationQuit();
    EXPECT_EQ(engine::Settings::GetInt("first_session", 0), 1);
}

}  // namespace
}  // namespace Tarvel
