/*
 * Checks the remote config client that reads its values from remote_config.json in the data
 * folder. Values come from defaults set in code and from the file, but fetched ones stay out of
 * GetValue until Activate makes them active. Requests are finished by Poll, so a test polls after
 * Fetch and again after Activate.
 */
#include "engine/platform/LocalRemoteConfigClient.h"

#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class LocalRemoteConfigClientTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        client_.SetDefaults({{"show_inter", int64_t(1)}, {"time_show_inter", int64_t(90)}, {"appid_ios", std::string()}});
        // Polling here leaves no request from the setup open when a test starts its own.
        client_.Poll();
    }
    // Activates only after a completed fetch and returns the fetch's task, so a test can tell from
    // its state whether the new values are in use.
    TaskHandle FetchAndActivate() {
        TaskHandle fetch = client_.Fetch(TimeSpan{});
        client_.Poll();
        if (fetch->State() == TaskState::Completed) {
            client_.Activate();
            client_.Poll();
        }
        return fetch;
    }
    LocalRemoteConfigClient client_;
};

TEST_F(LocalRemoteConfigClientTest, FetchWithoutAFileFaultsAndLeavesTheDefaults) {
    TaskHandle fetch = client_.Fetch(TimeSpan{});
    // Until Poll the fetch is only pending; the missing file comes to light there and not in
    // Fetch.
    EXPECT_EQ(fetch->State(), TaskState::Running);
    EXPECT_EQ(client_.Info().lastFetchStatus, FetchStatus::Pending);
    client_.Poll();
    EXPECT_EQ(fetch->State(), TaskState::Faulted);
    EXPECT_EQ(client_.Info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(client_.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(client_.GetValue("show_inter").LongValue(), 1);
    EXPECT_EQ(client_.GetValue("time_show_inter").LongValue(), 90);
    EXPECT_FALSE(client_.GetValue("unknown").HasValue());
}

TEST_F(LocalRemoteConfigClientTest, FetchedValuesTakeEffectOnlyAfterActivation) {
    // The file changes show_inter from 1 to 2, adds a key without a default and leaves out
    // time_show_inter, so the reads after activation show an override, a new value and a kept
    // default.
    WriteFileAtomic(Data("remote_config.json"), std::string_view(R"({"show_inter": 2, "appid_android": "com.x.y"})"));
    TaskHandle fetch = client_.Fetch(TimeSpan{});
    client_.Poll();
    EXPECT_EQ(fetch->State(), TaskState::Completed);
    EXPECT_EQ(client_.Info().lastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(client_.Info().fetchTime, DeviceClock::UtcNow());
    EXPECT_EQ(client_.GetValue("show_inter").LongValue(), 1);  // not active yet

    TaskHandle activate = client_.Activate();
    client_.Poll();
    EXPECT_EQ(activate->State(), TaskState::Completed);
    EXPECT_EQ(client_.GetValue("show_inter").LongValue(), 2);
    EXPECT_EQ(client_.GetValue("appid_android").StringValue(), "com.x.y");
    // A default that the fetch did not send is still there.
    EXPECT_EQ(client_.GetValue("time_show_inter").LongValue(), 90);
}

TEST_F(LocalRemoteConfigClientTest, ReadsValuesAsTheAskedTypeOrNotAtAll) {
    WriteFileAtomic(Data("remote_config.json"), std::string_view(
        R"({"int": 5, "big": 9000000000, "neg": -3, "float": 2.5, "text": "abc", "numtext": "12",
            "yes": true, "no": false, "spaced": " 7", "empty": ""})"));
    ASSERT_EQ(FetchAndActivate()->State(), TaskState::Completed);
    struct Case {
        const char* key;
        std::optional<int64_t> asLong;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
    };
    // nullopt means the value does not read as that type, and nothing is forced: 2.5 is not cut to
    // 2, 5 is not true, and " 7" is refused for its leading space, while the text "12" does read
    // as a number. big is above 4294967295, so it needs more than 32 bits.
    for (const auto& c : std::vector<Case>{{"int", 5, 5.0, std::nullopt},
                                           {"big", 9000000000, 9e9, std::nullopt},
                                           {"neg", -3, -3.0, std::nullopt},
                                           {"float", std::nullopt, 2.5, std::nullopt},
                                           {"text", std::nullopt, std::nullopt, std::nullopt},
                                           {"numtext", 12, 12.0, std::nullopt},
                                           {"yes", std::nullopt, std::nullopt, true},
                                           {"no", std::nullopt, std::nullopt, false},
                                           {"spaced", std::nullopt, std::nullopt, std::nullopt},
                                           {"empty", std::nullopt, std::nullopt, std::nullopt}}) {
        RemoteConfigValue v = client_.GetValue(c.key);
        EXPECT_EQ(v.LongValue(), c.asLong) << c.key;
        EXPECT_EQ(v.DoubleValue(), c.asDouble) << c.key;
        EXPECT_EQ(v.BooleanValue(), c.asBool) << c.key;
    }
    // The text 1 does count as true, unlike the 5 above.
    EXPECT_EQ(RemoteConfigValue("1").BooleanValue(), true);
    EXPECT_EQ(client_.GetValue("text").StringValue(), "abc");
}

TEST_F(LocalRemoteConfigClientTest, ADamagedFileFaultsTheFetchWithALogLine) {
    // One text is cut off, one is valid JSON but an array, and one is no JSON at all; the fetch
    // faults alike for all three.
    for (const char* text : {"{\"show_inter\": ", "[1, 2]", "not json"}) {
        WriteFileAtomic(Data("remote_config.json"), std::string_view(text));
        // Cleared so that each text has to produce its own log line.
        log_.Clear();
        EXPECT_EQ(FetchAndActivate()->State(), TaskState::Faulted) << text;
        EXPECT_EQ(client_.Info().lastFetchStatus, FetchStatus::Failure);
        EXPECT_TRUE(log_.Contains("is not a JSON object")) << text;
        EXPECT_EQ(client_.GetValue("show_inter").LongValue(), 1);
    }
}

}  // namespace
}  // namespace engine
