/*
 * Checks the analytics client that appends events to analytics.jsonl in the data folder, one JSON
 * object per line. Most tests log through the client and read the file back with Lines(), so they
 * judge the stored form and not the client's own state. DeviceClock stands still unless a test
 * advances it, which makes timestamps and session ids exact. The rotation test reads the raw text
 * instead, since its filler is not JSON.
 */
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
            // With exceptions off, parse returns a discarded value for bad text, so a broken line
            // fails the check and is printed while the rest are still read.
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
    // The callback is kept until Poll and then called once: nothing arrives inside this call, and
    // a second Poll does not repeat the answer.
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
    // The short form with one name and number must give the same shape as a list with a single
    // parameter.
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
    // c comes 31 minutes after b, over the limit of 30, and opens a new session. The session id is
    // the second of its first event, and c is 29 + 31 = 60 minutes after a, hence the 60 * 60
    // below.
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
    // Events logged while collection is off are dropped, not held back for this moment.
    client.SetAnalyticsCollectionEnabled(true);
    client.LogEvent("shown");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "shown");
}

TEST_F(LocalAnalyticsClientTest, AFailedAppendIsLoggedAndNeverThrown) {
    LocalAnalyticsClient client;
    WriteFileAtomic(tmp_ / "file", std::string_view("x"));
    // The root changes after the client was built, so the path has to be worked out when the event
    // is logged.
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

namespace engine {
namespace {

// Past the size the log keeps exactly one older copy and starts afresh with the line being written; a line
// that fits stays in the current file, and a failed rotation still keeps the line.
TEST_F(LocalAnalyticsClientTest, TheLogRotatesPastItsSizeKeepingOneOlderCopyAndEveryLine) {
    struct Case {
        const char* name;
        int64_t room;         // bytes left below the size before the line (negative: already past it)
        bool olderCopy;       // an older rotated copy is there before
        bool copyIsAFolder;   // the rotated name is taken by a folder, so the rename fails
        bool rotates;
    };
    const Case cases[] = {
        {"ample room", 4096, false, false, false},
        {"no room for the line", 10, false, false, true},
        {"already past the size", -4096, false, false, true},
        {"the older copy is replaced", 10, true, false, true},
        {"a rotation that fails keeps the line", 10, false, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from nothing, since the one before leaves a log and perhaps a rotated
        // copy.
        std::filesystem::remove_all(Data("analytics.jsonl"));
        std::filesystem::remove_all(Data("analytics.jsonl.1"));
        // With room 10 the file is 10 bytes short of the limit, too little for a JSON line with
        // this event; with room -4096 it is 4096 bytes over. The newline counts in the size, hence
        // fillerSize - 1 letters.
        const int64_t fillerSize = int64_t(LocalAnalyticsClient::MaxFileBytes) - c.room;
        const std::string filler = std::string(size_t(fillerSize - 1), 'x') + "\n";
        ASSERT_TRUE(WriteFileAtomic(Data("analytics.jsonl"), filler));
        if (c.olderCopy) {
            ASSERT_TRUE(WriteFileAtomic(Data("analytics.jsonl.1"), std::string("older\n")));
        }
        if (c.copyIsAFolder) std::filesystem::create_directories(Data("analytics.jsonl.1") / "inside");

        LocalAnalyticsClient client;
        client.LogEvent("WinLevel", "WinLevel", 12);
        const std::string now = ReadText(Data("analytics.jsonl"));
        // The search starts before the file's final newline, so it finds the one that ends the
        // previous line. In a fresh file there is none: npos + 1 wraps to 0 and last becomes the
        // whole file.
        const std::string last = now.substr(now.rfind('\n', now.size() - 2) + 1);
        EXPECT_NE(last.find("\"WinLevel\""), std::string::npos) << c.name;  // the line is always written
        if (c.rotates) {
            EXPECT_EQ(ReadText(Data("analytics.jsonl.1")), filler) << c.name;
            EXPECT_EQ(now, last) << c.name << ": the new file starts with the line";
            EXPECT_LE(now.size(), LocalAnalyticsClient::MaxFileBytes) << c.name;
        } else {
            // This covers the failed rename too: the line is appended even though the file then
            // grows past its size.
            EXPECT_EQ(now, filler + last) << c.name;
        }
        if (c.copyIsAFolder) {
            EXPECT_TRUE(log_.Contains("Analytics: cannot rotate")) << c.name;
        }
    }
    std::filesystem::remove_all(Data("analytics.jsonl.1"));
}

}  // namespace
}  // namespace engine
