/*
 * Checks that Settings keeps typed values in settings.json through restarts, failed writes and
 * damaged files. The fixture points DataFolder at a temporary folder and reloads, since the store
 * is static and would otherwise carry values from one test to the next. Reload stands for a
 * restart: it drops what is in memory and reads the file again. Tests therefore change a value,
 * reload, and look at what comes back, or read the file directly to see what was really written.
 */
#include "engine/store/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileIO.h"
#include "engine/time/DeviceClock.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set first, because Reload reads from whatever folder is current.
        DataFolder::SetRoot(tmp_.Path());
        Settings::Reload();
    }
    void TearDown() override {
        DataFolder::SetRoot({});
        // One test fixes the clock, which is shared by the process, so it is put back here even if
        // that test fails early.
        DeviceClock::UseSystem();
    }
    // Reads past the store, whose memory would give the right answer even if nothing had been
    // written. A missing file gives an empty string.
    std::string FileText() {
        auto bytes = ReadFileBytes(tmp_ / "settings.json");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    TempFolder tmp_;
};

TEST_F(SettingsTest, TypedValuesSurviveARestart) {
    EXPECT_EQ(Settings::FilePath(), tmp_ / "settings.json");
    Settings::SetInt("first_session", 1);
    // The smallest int is written as a subtraction because 2,147,483,648 does not fit an int
    // before the minus sign is applied.
    Settings::SetInt("negative", -2'147'483'647 - 1);
    Settings::SetFloat("volume", 0.1f);
    Settings::SetFloat("whole", 2.0f);
    Settings::SetString("Revive_LastTime", "2026-12-26T08:15:00.0000000Z");
    Settings::SetString("empty", "");
    Settings::Reload();

    EXPECT_EQ(Settings::GetInt("first_session"), 1);
    EXPECT_EQ(Settings::GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(Settings::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Settings::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Settings::GetString("Revive_LastTime"), "2026-12-26T08:15:00.0000000Z");
    EXPECT_TRUE(Settings::HasKey("empty"));
    EXPECT_EQ(Settings::GetString("empty", "default"), "");

    // Missing keys and keys of another type read as the default.
    EXPECT_EQ(Settings::GetInt("EnableNotification", 1), 1);
    EXPECT_FALSE(Settings::HasKey("EnableNotification"));
    EXPECT_EQ(Settings::GetString("first_session", "none"), "none");
    EXPECT_EQ(Settings::GetFloat("first_session", 5.0f), 5.0f);
    // 2.0f has no fraction, yet it must still be a float after the reload; if it had been stored
    // as 2 it would read back as an int and not give the default 7.
    EXPECT_EQ(Settings::GetInt("whole", 7), 7);
    EXPECT_EQ(Settings::GetInt("Revive_LastTime", 7), 7);

    // A new type replaces the old value.
    Settings::SetString("first_session", "yes");
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("first_session", 0), 0);
    EXPECT_EQ(Settings::GetString("first_session"), "yes");
}

TEST_F(SettingsTest, EveryChangeIsOnDiskAtOnce) {
    // No Save(): a kill right after the change must not lose it.
    EXPECT_TRUE(Settings::SetInt("AdsSpinMenuToday", 3));
    auto doc = nlohmann::json::parse(FileText());
    EXPECT_EQ(doc["AdsSpinMenuToday"], 3);

    EXPECT_TRUE(Settings::DeleteKey("AdsSpinMenuToday"));
    EXPECT_FALSE(nlohmann::json::parse(FileText()).contains("AdsSpinMenuToday"));
}

TEST_F(SettingsTest, DeleteKeyAndDeleteAllPersist) {
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    Settings::SetString("c", "x");
    Settings::DeleteKey("a");
    Settings::DeleteKey("never-set");
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("a"));
    EXPECT_EQ(Settings::GetInt("b"), 2);

    EXPECT_TRUE(Settings::DeleteAll());
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("b"));
    EXPECT_FALSE(Settings::HasKey("c"));
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // With the offset at zero and the time fixed, the name of the moved file is known in advance.
    DeviceClock::SetLocalOffsetForTests(0);
    DeviceClock::SetFixedUtc(DateTime::FromParts(2026, 12, 26, 8, 15, 0, DateTimeKind::Utc).value());
    int moved = 0;
    // Some of these are not JSON, some are JSON but not an object, and some hold a value that no
    // setting can have: 1e40 is beyond a float's 3.4e38 and 99999999999 beyond an int. The last
    // needs its length of 6 because it contains a NUL.
    for (std::string bad : std::vector<std::string>{"{\"a\": 1", "[1, 2]", "{\"a\": true}", "{\"a\": null}", "{\"a\": 1e40}",
                            "{\"a\": 99999999999}", "{\"a\": {\"b\": 1}}", "", std::string("\x89PNG\0\xff", 6)}) {
        ASSERT_TRUE(WriteFileAtomic(tmp_ / "settings.json", std::string_view(bad)));
        LogCapture log;
        Settings::Reload();
        EXPECT_FALSE(Settings::HasKey("a")) << bad;
        EXPECT_TRUE(log.Contains("is damaged")) << bad;

        // The damaged bytes are kept beside, under a new name each time.
        fs::path aside = tmp_ / "settings.json.damaged-20261226-081500";
        // The clock stands still, so each round after the first meets names already taken: the
        // second file gets "-1", the third "-2".
        if (moved > 0) aside += "-" + std::to_string(moved);
        ++moved;
        auto kept = ReadFileBytes(aside);
        ASSERT_TRUE(kept) << bad;
        EXPECT_EQ(std::string(kept->begin(), kept->end()), bad);
        EXPECT_FALSE(FileExists(tmp_ / "settings.json"));

        // The store works again and writes a good file.
        EXPECT_TRUE(Settings::SetInt("b", 1));
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("b"), 1);
    }
}

TEST_F(SettingsTest, BytesAfterTheObjectOrAFolderInPlaceAreUnreadableAndMovedAside) {
    using namespace std::string_literals;
    struct Case { const char* what; std::function<void()> make; };
    // The s suffix keeps what follows the NUL. A plain literal would end there and leave a valid
    // file, so nothing would be tested.
    std::vector<Case> cases = {
        {"a NUL and more after the object", [&] { WriteFileAtomic(tmp_ / "settings.json", "{\"a\": 1}\0tail"s); }},
        {"a NUL alone after it", [&] { WriteFileAtomic(tmp_ / "settings.json", "{\"a\": 1}\0"s); }},
        {"a folder", [&] { fs::create_directories(tmp_ / "settings.json" / "inside"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder of what the previous case left, so the count below is of this case's
        // file alone.
        for (auto& e : fs::directory_iterator(tmp_.Path())) fs::remove_all(e.path());
        c.make();
        LogCapture log;
        Settings::Reload();
        EXPECT_FALSE(Settings::HasKey("a"));
        EXPECT_TRUE(log.Contains("is damaged"));
        int aside = 0;
        for (auto& e : fs::directory_iterator(tmp_.Path()))
            aside += e.path().filename().string().starts_with("settings.json.damaged-");
        EXPECT_EQ(aside, 1);
        EXPECT_TRUE(Settings::SetInt("b", 2));
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("b"), 2);
    }
}

TEST_F(SettingsTest, FailedWriteKeepsTheValueAndIsRetried) {
    Settings::SetInt("kept", 1);
    // A folder where the file should be makes every write fail.
    fs::remove(tmp_ / "settings.json");
    fs::create_directories(tmp_ / "settings.json/blocker");
    {
        LogCapture log;
        EXPECT_FALSE(Settings::SetInt("new", 2));
        EXPECT_FALSE(log.Lines().empty());
    }
    // The failed write did not undo the change in memory.
    EXPECT_EQ(Settings::GetInt("new"), 2);
    fs::remove_all(tmp_ / "settings.json");
    EXPECT_TRUE(Settings::SetInt("new", 2));  // same value, but the file still lacked it
    Settings::Reload();
    // This key was lost with the removed file and was not set again, so finding it shows that a
    // write puts the whole store on disk, not just the changed key.
    EXPECT_EQ(Settings::GetInt("kept"), 1);
    EXPECT_EQ(Settings::GetInt("new"), 2);
}

TEST_F(SettingsTest, ValuesJsonCannotHoldNeverBreakTheFile) {
    Settings::SetFloat("f", 1.5f);
    {
        LogCapture log;
        // JSON has no form for NaN or infinity. Each is refused with one log line, and the refusal
        // must leave the earlier 1.5 in place.
        EXPECT_FALSE(Settings::SetFloat("f", std::nanf("")));
        EXPECT_FALSE(Settings::SetFloat("g", std::numeric_limits<float>::infinity()));
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    EXPECT_TRUE(Settings::SetString("bad-utf8", std::string_view("a\xff\xfe", 3)));
    LogCapture log;
    Settings::Reload();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Settings::GetFloat("f"), 1.5f);
    EXPECT_FALSE(Settings::HasKey("g"));
    // Each byte that is not valid UTF-8 becomes the replacement character U+FFFD, which is EF BF
    // BD, so the 3 bytes come back as 7.
    EXPECT_EQ(Settings::GetString("bad-utf8"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(SettingsTest, ReloadFollowsANewDataFolder) {
    Settings::SetInt("where", 1);
    TempFolder other;
    DataFolder::SetRoot(other.Path());
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("where"));
    // The same key gets another value in the second folder, so the last check would read 2 if the
    // stores were mixed up.
    Settings::SetInt("where", 2);
    EXPECT_TRUE(FileExists(other / "settings.json"));
    DataFolder::SetRoot(tmp_.Path());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("where"), 1);
}

TEST_F(SettingsTest, UnreadableFileThatCannotBeMovedIsNeverReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    Settings::SetInt("old", 1);
    // The file cannot be read, and without write permission on its folder it cannot be renamed
    // either, so moving it aside fails.
    fs::permissions(tmp_ / "settings.json", fs::perms::none);
    fs::permissions(tmp_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("old"));
    // Writing now would replace values the store was unable to read, so both SetInt and Save have
    // to refuse.
    EXPECT_FALSE(Settings::SetInt("new", 2));
    EXPECT_FALSE(Settings::Save());
    // The permissions come back first, so that the reload can show the old value intact and the
    // refused one absent from the file.
    fs::permissions(tmp_.Path(), fs::perms::owner_all);
    fs::permissions(tmp_ / "settings.json", fs::perms::owner_read | fs::perms::owner_write);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("old"), 1);
    EXPECT_FALSE(Settings::HasKey("new"));
}

TEST_F(SettingsTest, TextThatIsNotUtf8ReadsTheSameBeforeAndAfterARestart) {
    const std::string badValue("a\xff\xfe", 3);
    // Both keys turn into the same text once the bad byte is replaced by U+FFFD. If that happened
    // only on writing, they would read as two values before the restart and as one after it.
    const std::string badKeyA("k\xff", 2), badKeyB("k\xfe", 2);
    ASSERT_TRUE(Settings::SetString("text", badValue));
    ASSERT_TRUE(Settings::SetInt(badKeyA, 1));
    ASSERT_TRUE(Settings::SetInt(badKeyB, 2));
    auto reads = [&] {
        return std::vector<std::string>{Settings::GetString("text"), std::to_string(Settings::GetInt(badKeyA)),
                                        std::to_string(Settings::GetInt(badKeyB))};
    };
    auto beforeRestart = reads();
    Settings::Reload();
    EXPECT_EQ(reads(), beforeRestart);
    EXPECT_EQ(Settings::GetString("text"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
