#include "engine/platform/LocalAnalyticsClient.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class LocalAnalyticsClientTest : public PlatformFixture {
protected:
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::istringstream in(ReadText(Data("analytics.jsonl")));
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
            out.push_back(j);
        }
        return out;
    }
};

TEST_F(LocalAnalyticsClientTest, DependencyCheckAnswersAvailableOnlyWhenPolled) {
    LocalAnalyticsClient client;
    std::vector<int> answers;
    client.CheckAndFixDependencies([&](int status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());
    client.Poll();
    EXPECT_EQ(answers, std::vector<int>{AnalyticsClient::DependencyAvailable});
    client.Poll();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(LocalAnalyticsClientTest, WritesEachEventAndPropertyAsOneJsonLineOfTheExactShape) {
    LocalAnalyticsClient client;
    client.SetUserId("device-1");
    client.LogLogin();
    std::vector<AnalyticsParameter> params = {{"location", std::string("Menu \"main\"")}, {"btnID", std::string("Close")},
                                              {"level", int64_t(5)}};
    client.LogEvent("buttonPress", params);
    client.LogEvent("WinLevel", "WinLevel", 12);
    client.SetUserProperty("currentLevel", "7");

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) {
        EXPECT_EQ(l["time"], "2026-12-26T08:15:00.0000000Z");
        EXPECT_EQ(l["user"], "device-1");
        EXPECT_EQ(l["session"], 1798272900);  // the UTC second the session began
    }
    EXPECT_EQ(lines[0]["event"], "login");
    EXPECT_EQ(lines[0]["params"], nlohmann::json::array());
    // Parameters keep their order and their type.
    EXPECT_EQ(lines[1]["event"], "buttonPress");
    EXPECT_EQ(lines[1]["params"], nlohmann::json::parse(R"([{"key":"location","text":"Menu \"main\""},
        {"key":"btnID","text":"Close"},{"key":"level","int":5}])"));
    EXPECT_EQ(lines[2]["params"], nlohmann::json::parse(R"([{"key":"WinLevel","int":12}])"));
    EXPECT_EQ(lines[3]["property"], "currentLevel");
    EXPECT_EQ(lines[3]["value"], "7");
    EXPECT_FALSE(lines[3].contains("event"));
}

TEST_F(LocalAnalyticsClientTest, ALongerGapThanTheSessionTimeoutStartsANewSession) {
    LocalAnalyticsClient client;
    client.SetSessionTimeout(TimeSpan::FromMinutes(30));
    client.LogEvent("a");
    DeviceClock::Advance(TimeSpan::FromMinutes(29));
    client.LogEvent("b");  // still the first session
    DeviceClock::Advance(TimeSpan::FromMinutes(31));
    client.LogEvent("c");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
    EXPECT_EQ(lines[2]["session"].get<int64_t>(), lines[0]["session"].get<int64_t>() + 60 * 60);
}

TEST_F(LocalAnalyticsClientTest, WritesNothingWhileCollectionIsOff) {
    LocalAnalyticsClient client;
    client.SetAnalyticsCollectionEnabled(false);
    client.LogEvent("hidden");
    client.SetAnalyticsCollectionEnabled(true);
    client.LogEvent("shown");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "shown");
}

TEST_F(LocalAnalyticsClientTest, AFailedAppendIsLoggedAndNeverThrown) {
    LocalAnalyticsClient client;
    WriteFileAtomic(tmp_ / "file", std::string_view("x"));
    DataFolder::SetRoot(tmp_ / "file" / "data");  // a file where the data folder should be: nothing can go there
    EXPECT_NO_THROW(client.LogEvent("lost"));
    EXPECT_TRUE(log_.Contains("Analytics: cannot append to"));
}

TEST_F(LocalAnalyticsClientTest, AFolderWhereTheLogBelongsIsMovedAsideAndTheLogGoesOn) {
    LocalAnalyticsClient client;
    std::filesystem::create_directories(Data("analytics.jsonl") / "inside");
    client.LogEvent("kept");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["event"], "kept");
    EXPECT_TRUE(std::filesystem::is_directory(Data("analytics.jsonl.damaged-20261226-101500") / "inside"));
}

}  // namespace
}  // namespace engine
