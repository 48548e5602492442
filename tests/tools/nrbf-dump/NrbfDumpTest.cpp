/*
 * Runs the nrbf-dump binary as a child process and judges it by exit status and output. RunTool
 * passes the command through a shell, which is why the tests put paths in single quotes. After a
 * successful dump the output is parsed as JSON; after a failure it is searched for the message.
 * Inputs are fixture files, streams built in memory and saved by WriteTemp, or files made on the
 * spot, and whatever is written goes to one temporary folder shared by the tests of this process.
 * Where a stream has been rewritten, Content removes the permitted differences before two dumps
 * are compared.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/nrbf/FixtureFiles.h"
#include "tests/engine/nrbf/SharedObjectStreams.h"

namespace {

std::string Tool() { return std::string(TARVEL_BIN_DIR) + "/nrbf-dump"; }

// The pipe carries only standard output, so 2>&1 is what makes error messages visible to the
// tests. It also means that anything printed on stderr during a successful dump would break the
// JSON parse. `out` is emptied first, so one string can serve several runs.
int RunTool(const std::string& args, std::string& out) {
    std::string cmd = Tool() + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    out.clear();
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int rc = pclose(p);
    return WEXITSTATUS(rc);
}

// Content only: the shape keys may differ, and a none text or list reads back as an empty one.
nlohmann::json Content(nlohmann::json j) {
    if (j.is_object()) {
        for (const char* k : {"$capacity", "$version", "$comparer", "$hashSize"}) j.erase(k);
        // The size is taken after the shape keys are erased. An object with "$capacity", an empty
        // "$items" and one further key is therefore down to two keys here and becomes null, the
        // same as a list that was none. With more keys left it is kept, so that no real content is
        // dropped.
        if (j.contains("$items") && j["$items"].empty() && j.size() == 2) return nullptr;
        if (j.contains("$pairs") && j["$pairs"].empty() && j.size() == 2) return nullptr;
        // The children are replaced after the emptiness tests, so a list holding only empty texts
        // becomes a list of nulls and keeps its length.
        for (auto& [k, v] : j.items()) v = Content(v);
    } else if (j.is_array()) {
        for (auto& v : j) v = Content(v);
    } else if (j.is_string() && j.get<std::string>().empty()) {
        return nullptr;
    }
    return j;
}

// A folder of this process's own: other test runs (other build trees, other checkouts) share the temporary folder.
std::string OwnTempDir() {
    // The static is initialised once, so every caller in the process gets the same folder. mkdtemp
    // writes the generated letters over the X's in place, so it needs a writable string.
    static const std::string dir = [] {
        std::string pattern = ::testing::TempDir() + "/nrbf-dump-test-XXXXXX";
        return std::string(mkdtemp(pattern.data()));
    }();
    return dir;
}

// The stream is a temporary that closes at the end of its statement, so the bytes have reached the
// file before the path is handed to the tool. Writing the same name again replaces the earlier
// content.
std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = OwnTempDir() + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

}  // namespace

TEST(NrbfDump, PrintsTheExpectationOfEveryFixture) {
    for (const auto& name : nrbf_test::FixtureNames()) {
        std::string out;
        ASSERT_EQ(RunTool("'" + nrbf_test::FixturePath(name) + "'", out), 0) << name << ": " << out;
        // The expectation lies beside the fixture, under its name with ".json" added. Both sides
        // are compared as parsed values, so key order and spacing do not matter.
        auto want = nlohmann::json::parse(nrbf_test::ReadBytes(nrbf_test::FixturePath(name + ".json")));
        EXPECT_EQ(nlohmann::json::parse(out), want) << name;
    }
}

TEST(NrbfDump, RewriteOfEveryFixtureKeepsItsContent) {
    std::string dir = OwnTempDir();
    for (const auto& name : nrbf_test::FixtureNames()) {
        std::string outFile = dir + "/rewritten", out, original, rewritten;
        ASSERT_EQ(RunTool("--rewrite '" + nrbf_test::FixturePath(name) + "' '" + outFile + "'", out), 0) << name << ": " << out;
        ASSERT_EQ(RunTool("'" + nrbf_test::FixturePath(name) + "'", original), 0);
        ASSERT_EQ(RunTool("'" + outFile + "'", rewritten), 0) << name << ": " << rewritten;
        auto a = nlohmann::json::parse(original), b = nlohmann::json::parse(rewritten);
        // The class descriptions are compared as they are, without Content: a rewrite may change
        // the shape keys of the data but not the classes it declares.
        EXPECT_EQ(a["classes"], b["classes"]) << name;
        EXPECT_EQ(Content(a["root"]), Content(b["root"])) << name << "\n"
                                                          << nlohmann::json::diff(Content(a["root"]), Content(b["root"])).dump(1);
    }
}

TEST(NrbfDump, TimesDecoding) {
    std::string out;
    ASSERT_EQ(RunTool("--time 5 '" + nrbf_test::FixturePath("tables/Tower") + "'", out), 0) << out;
    EXPECT_GE(std::atof(out.c_str()), 0.0);
}

TEST(NrbfDump, BadStreamAndUnknownRootExitNonZero) {
    std::string dir = OwnTempDir(), out;
    {
        std::ofstream f(dir + "/bad", std::ios::binary);
        f << "not a stream";
    }
    EXPECT_NE(RunTool("'" + dir + "/bad'", out), 0);
    EXPECT_NE(out.find("nrbf-dump"), std::string::npos);
    // A stream whose root class nobody registered.
    auto bytes = nrbf_test::Fixture("saves/UserProfileManagerDataPath");
    std::string s(bytes.begin(), bytes.end());
    auto at = s.find("UserProfile");
    ASSERT_NE(at, std::string::npos);
    // Replacing one letter keeps the length of the name, so the length stored ahead of it still
    // fits. The stream stays well formed and fails only because no class is called "XserProfile".
    s[at] = 'X';
    {
        std::ofstream f(dir + "/unknown", std::ios::binary);
        f << s;
    }
    EXPECT_NE(RunTool("--rewrite '" + dir + "/unknown' '" + dir + "/o'", out), 0);
    EXPECT_NE(out.find("unknown root class"), std::string::npos) << out;
}

TEST(NrbfDump, PrintsSharedObjectsAndTextThatIsNotUtf8AsValidJson) {
    struct Case { const char* what; std::vector<uint8_t> bytes; const char* pointer; nlohmann::json expected; };
    std::vector<Case> cases{
        {"shared comparer", nrbf_test::SharedComparerLevelDatas(), "/root/quests/$pairs/0/1/bossName", "Boss"},
        {"shared empty store", nrbf_test::SharedEmptyStoreRewards(), "/root/rewardDatas/$items/0/itemValues/$items",
         nlohmann::json::array()},
        {"list shared by a tier", nrbf_test::SharedListLevelDatas(),
         "/root/quests/$pairs/0/1/enemiesByTier/$pairs/1/1/$items", {"Tank", "Runner"}},
        {"list shared by the enemies", nrbf_test::SharedListLevelDatas(), "/root/quests/$pairs/0/1/enemies/$items",
         {"Tank", "Runner"}},
    };
    // A shared object must be printed in full at each place that refers to it, so the same list is
    // looked up once under a tier and once under the enemies. In "$pairs" each entry is a key and
    // a value, which makes "/0/1" the value of the first pair.
    for (auto& c : cases) {
        std::string out;
        ASSERT_EQ(RunTool("'" + WriteTemp("stream", c.bytes) + "'", out), 0) << c.what << ": " << out;
        // at() throws when the path is missing, so a wrong shape fails the test and is not taken
        // for a null value.
        EXPECT_EQ(nlohmann::json::parse(out).at(nlohmann::json::json_pointer(c.pointer)), c.expected) << c.what;
    }
    std::string out, rewritten = OwnTempDir() + "/shared-rewritten";
    ASSERT_EQ(RunTool("--rewrite '" + WriteTemp("shared", nrbf_test::SharedListLevelDatas()) + "' '" + rewritten + "'", out), 0)
        << out;
    ASSERT_EQ(RunTool("'" + rewritten + "'", out), 0) << out;
    // Looks under the first tier, where the case above read the second, to show that sharing
    // survives the rewrite for the other holder of the list too.
    EXPECT_EQ(nlohmann::json::parse(out).at(nlohmann::json::json_pointer("/root/quests/$pairs/0/1/enemiesByTier/$pairs/0/1/$items")),
              nlohmann::json({"Tank", "Runner"}));
    // A profile whose name "Bob" has its second letter replaced by a byte that no UTF-8 text holds.
    using namespace nrbf_test;
    StreamBytes bad;
    // Header with root id 1, then library 2. The class record that follows has id 1, so it is the
    // root, and declares two members whose values come after the types: string object 3 for
    // playerName and 7 for day.
    bad.U8(kHeader).I32(1).I32(-1).I32(1).I32(0).U8(kLibrary).I32(2).Str("L");
    bad.U8(kClassTyped).I32(1).Str("UserProfile").I32(2).Str("playerName").Str("day");
    // The literal is split after \xFF because a hex escape takes every hex digit that follows, and
    // "b" is one.
    bad.Raw({kStr, kPrim}).U8(kInt32).I32(2).U8(kString).I32(3).Str("B\xFF" "b").I32(7).U8(kEnd);
    ASSERT_EQ(RunTool("'" + WriteTemp("profile", bad.b) + "'", out), 0) << out;
    // EF BF BD is U+FFFD, the replacement character. It stands for the one bad byte, and the
    // letters on either side are kept.
    EXPECT_EQ(nlohmann::json::parse(out)["root"]["playerName"], "B\xEF\xBF\xBD" "b");
}

// An input that is not a regular file of sane size is refused before it is read: a folder, a device that never
// ends, a pipe that would block, an oversized (sparse) file.
TEST(NrbfDump, RefusesInputsThatAreNotRegularFilesOfSaneSize) {
    std::string dir = OwnTempDir();
    std::string fifo = dir + "/pipe", big = dir + "/big";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        // truncate needs an existing file, so an empty one is created and closed first.
        std::ofstream f(big, std::ios::binary);
    }
    // 256 << 20 is 268435456, the limit named in the expected message, so one byte more is the
    // smallest size that must be refused.
    ASSERT_EQ(truncate(big.c_str(), off_t((256ll << 20) + 1)), 0);
    struct Case { std::string args, error; };
    std::vector<Case> cases{
        {"'" + dir + "'", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"--records '" + fifo + "'", "not a regular file"},
        {"--rewrite '" + big + "' '" + dir + "/o'", "larger than 268435456 bytes"},
        {"--time 1 '" + dir + "/missing'", "cannot open"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(RunTool(c.args, out), 2) << c.args << ": " << out;
        EXPECT_NE(out.find("nrbf-dump: "), std::string::npos) << out;
        EXPECT_NE(out.find(c.error), std::string::npos) << c.args << ": " << out;
    }
    std::remove(fifo.c_str());
    std::remove(big.c_str());
}
