/*
 * Checks which values a FirebaseRemote reads before a fetch, after failed fetches and after a
 * successful one. Fetch() scripts the client's answer, starts the fetch and polls until the values
 * are settled. Readings and Defaults are parallel tables that state every listed getter as text,
 * so one loop can check them all after each failure.
 */
#include "game/services/FirebaseRemote.h"

#include <gtest/gtest.h>

#include "engine/platform/RecordingRemoteConfigClient.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarvel {
namespace {

using engine::FetchFailureReason;
using engine::FetchStatus;
using engine::TaskState;

class FirebaseRemoteTest : public ServicesFixture {
protected:
    // Fetches with the scripted outcome and lets the client finish the fetch and the activation.
    void Fetch(TaskState outcome, FetchStatus status, FetchFailureReason reason = FetchFailureReason::None) {
        // The outcome and the fetch info are scripted before the fetch starts, so that the whole
        // run sees one consistent answer.
        client->fetchOutcome = outcome;
        client->info.lastFetchStatus = status;
        client->info.lastFetchFailureReason = reason;
        remote.FetchDataAsync();
        remote.Poll();
        remote.Poll();
    }

    // Must stay declared before remote: members are initialised in declaration order, and remote
    // is built from this pointer.
    std::shared_ptr<engine::RecordingRemoteConfigClient> client = std::make_shared<engine::RecordingRemoteConfigClient>();
    FirebaseRemote remote{client};
};

// Turning each reading into text lets getters for flags, numbers and strings share one table; what
// is the label printed on a mismatch.
struct Reading {
    const char* what;
    std::function<std::string(const FirebaseRemote&)> read;
};
std::string B(bool b) { return b ? "true" : "false"; }
// The order must match Defaults entry by entry. The lambdas receive a const FirebaseRemote, so a
// getter has to be const to be listed here.
const std::vector<Reading> Readings{
    {"isShowInterAds", [](auto& r) { return B(r.isShowInterAds()); }},
    {"isShowVideoAds", [](auto& r) { return B(r.isShowVideoAds()); }},
    {"GetTimeShowInter", [](auto& r) { return std::to_string(int(r.GetTimeShowInter())); }},
    {"level_show_inter", [](auto& r) { return std::to_string(r.GetIntValue("level_show_inter", 5)); }},
    {"GetVersion", [](auto& r) { return std::to_string(r.GetVersion()); }},
    {"isBtnSpeed_Enable", [](auto& r) { return B(r.isBtnSpeed_Enable()); }},
    {"isSkipTutorialEnable", [](auto& r) { return B(r.isSkipTutorialEnable()); }},
    {"isRequireCardLv5", [](auto& r) { return B(r.isRequireCardLv5()); }},
    {"isDragDropTower", [](auto& r) { return B(r.isDragDropTower()); }},
    {"GetAppID", [](auto& r) { return r.GetAppID(); }},
};
// Entry i is the text expected from Readings[i]. The loop runs over the size of Readings, so a new
// reading needs its default added here at the same position.
const std::vector<std::string> Defaults{"true", "true", "90", "5", "0", "false", "true", "false", "false", "com.tarvel.game"};

TEST_F(FirebaseRemoteTest, DefaultsHoldBeforeAFetchAndAfterEveryFailedOne) {
    // These service values all differ from the defaults, for example 30 against 90 seconds, so a
    // value that slipped through without a successful fetch would be seen.
    client->values = {{"show_inter", "0"}, {"time_show_inter", "30"}, {"btn_speed_enable", "1"}};
    auto expectDefaults = [&](const char* when) {
        for (size_t i = 0; i < Readings.size(); ++i)
            EXPECT_EQ(Readings[i].read(remote), Defaults[i]) << Readings[i].what << " " << when;
    };
    expectDefaults("before any fetch");

    // The log text is matched as a part of the message, since the throttled one goes on after
    // "until ". It also labels the round.
    struct Failure { TaskState outcome; FetchStatus status; FetchFailureReason reason; const char* log; };
    for (auto f : std::vector<Failure>{
             {TaskState::Faulted, FetchStatus::Failure, FetchFailureReason::Error, "Fetch failed for unknown reason"},
             {TaskState::Faulted, FetchStatus::Failure, FetchFailureReason::Throttled, "Fetch throttled until "},
             {TaskState::Cancelled, FetchStatus::Pending, FetchFailureReason::None, "Latest Fetch call still pending."}}) {
        // Without clearing, a message from an earlier round could satisfy the check below. The
        // remote itself is kept across rounds, so no failure may leave a trace in it.
        log_.Clear();
        Fetch(f.outcome, f.status, f.reason);
        EXPECT_FALSE(remote.IsInit);
        EXPECT_TRUE(log_.Contains(f.log)) << f.log;
        expectDefaults(f.log);
    }
}

TEST_F(FirebaseRemoteTest, ASuccessfulFetchHandsOverDefaultsAndActivatesTheServiceValues) {
    // Show_inter is "2" to show that it is not read as "not zero", and level_show_inter is a word
    // to exercise the fallback for text that is no number.
    client->values = {{"show_inter", "2"}, {"time_show_inter", "30"}, {"btn_speed_enable", "1"},
                      {"level_show_inter", "many"}, {"show_video", "0"}, {"appid_android", "com.other.game"}};
    Fetch(TaskState::Completed, FetchStatus::Success);
    EXPECT_TRUE(remote.IsInit);
    ASSERT_EQ(client->fetches.size(), 1u);
    EXPECT_EQ(client->fetches[0].ticks, 0) << "always asks afresh";
    EXPECT_EQ(client->defaults.size(), 11u);
    // Checks more than the 90: at() throws if the key was not handed over, and std::get throws if
    // it was stored as another kind than an integer.
    EXPECT_EQ(std::get<int64_t>(client->defaults.at("time_show_inter")), 90);
    EXPECT_TRUE(log_.Has(engine::LogLevel::Info, "Fetch completed successfully!"));

    EXPECT_FALSE(remote.isShowInterAds()) << "only exactly 1 allows";
    EXPECT_FALSE(remote.isShowVideoAds());
    EXPECT_EQ(remote.GetTimeShowInter(), 30.0f);
    EXPECT_TRUE(remote.isBtnSpeed_Enable());
    EXPECT_EQ(remote.GetIntValue("level_show_inter", 5), 5) << "a value that is no number gives the caller's default";
    EXPECT_EQ(remote.GetAppID(), "com.other.game");
    EXPECT_TRUE(remote.isSkipTutorialEnable()) << "keys the service lacks read their in-app default";
}

TEST_F(FirebaseRemoteTest, ARemoteStoreIdThatIsNoPackageNameFallsBackToTheBuiltInOne) {
    // In turn: a path, a query, an empty text and a space, none of which can be part of a package
    // name.
    for (const char* bad : {"com.evil/../x", "id?x=1", "", "a b"}) {
        client->values = {{"appid_android", bad}};
        // The same remote serves all four rounds, so the flag set by the round before is taken
        // back first.
        remote.IsInit = false;
        Fetch(TaskState::Completed, FetchStatus::Success);
        EXPECT_EQ(remote.GetAppID(), "com.tarvel.game") << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace Tarvel
