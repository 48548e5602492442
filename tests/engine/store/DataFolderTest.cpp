/*
 * Checks where the engine keeps its data: the root a caller sets, the default worked out from the
 * environment, and the keys that PathFor turns away. The root is static state shared by the tests,
 * so each test sets its own and the fixture clears it afterwards. Environment variables are shared
 * in the same way, and a scoped object puts them back.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::SetRoot({}); }
};

TEST_F(DataFolderTest, SetRootIsCreatedOnFirstUse) {
    TempFolder tmp;
    DataFolder::SetRoot(tmp / "nested/data");
    EXPECT_FALSE(fs::exists(tmp / "nested/data"));
    EXPECT_EQ(DataFolder::Root(), tmp / "nested/data");
    EXPECT_TRUE(fs::is_directory(tmp / "nested/data"));
    EXPECT_EQ(DataFolder::PathFor("Tutorial.quor"), tmp / "nested/data/Tutorial.quor");
    EXPECT_EQ(DataFolder::PathFor(".hidden"), tmp / "nested/data/.hidden");
}

TEST_F(DataFolderTest, KeysThatCouldLeaveTheFolderAreRefused) {
    TempFolder tmp;
    DataFolder::SetRoot(tmp.Path());
    // The last key needs its explicit length: without it the view would end at the NUL and hold
    // just "a", a different case.
    for (std::string_view key : {std::string_view(""), std::string_view("."), std::string_view(".."),
                                 std::string_view("../x"), std::string_view("a/b"), std::string_view("/etc/passwd"),
                                 std::string_view("a\\b"), std::string_view("x..y"), std::string_view("a\0b", 3)}) {
        LogCapture log;
        EXPECT_TRUE(DataFolder::PathFor(key).empty()) << key;
        ASSERT_EQ(log.Lines().size(), 1u) << key;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    }
}

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied before setenv runs, because the pointer from getenv may not stay valid once the
        // environment changes.
        if (const char* v = std::getenv(name)) saved_ = v;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST_F(DataFolderTest, DefaultFollowsXdgDataHomeThenHome) {
    TempFolder tmp;
    std::string xdg = (tmp / "xdg").string(), home = (tmp / "home").string();
    EnvVar homeVar("HOME", home.c_str());
    {
        EnvVar xdgVar("XDG_DATA_HOME", xdg.c_str());
        DataFolder::SetRoot({});
        EXPECT_EQ(DataFolder::Root(), tmp / "xdg/tarvel");
    }
    // Null unsets the variable, which is a different case from the empty value. The cast gives the
    // three entries one type, as the braced list needs.
    for (const char* ignored : {(const char*)nullptr, "", "relative/path"}) {
        EnvVar xdgVar("XDG_DATA_HOME", ignored);
        DataFolder::SetRoot({});
        EXPECT_EQ(DataFolder::Root(), tmp / "home/.local/share/tarvel");
        EXPECT_TRUE(fs::is_directory(tmp / "home/.local/share/tarvel"));
    }
}

}  // namespace
}  // namespace engine
