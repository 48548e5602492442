// campaign-check as it is run: a sample of levels, one line per level, and exit statuses that say what failed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CheckRun {
    int status = -1;
    std::vector<std::string> lines;
};

// `env`: assignments put before the command, as "TMPDIR=/x".
CheckRun CampaignCheck(const std::string& args, const std::string& env = "") {
    CheckRun run;
    const std::string cmd = env + " " + std::string(TARVEL_BIN_DIR) + "/campaign-check " + args + " 2>/dev/null";
    FILE* out = ::popen(cmd.c_str(), "r");
    if (!out) return run;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        run.lines.push_back(line);
    }
    int rc = ::pclose(out);
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return run;
}

// Level 0 on the first map, level 33 with towers of level 11 and their star perks, and the boss of level 9.
TEST(CampaignCheckTool, ASampleOfLevelsIsWonWithTowersAndLostWithout) {
    CheckRun run = CampaignCheck("--levels 0,9,33");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    const std::regex line(R"(level (\d+) won life (\d+) time (\d+\.\d); without towers lost)");
    std::vector<std::string> ids;
    double battleSeconds = 0;
    for (size_t i = 0; i < 3; ++i) {
        const std::string& l = run.lines[i];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        ids.push_back(m[1]);
        EXPECT_GT(std::stoi(m[2]), 0) << l;
        EXPECT_GT(std::stod(m[3]), 0) << l;
        battleSeconds += std::stod(m[3]);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "9", "33"}));
    // The last line: the game time of every play (with towers and without, each from its opening) against the
    // process's CPU time.
    const std::regex rate(R"(simulated (\d+) game seconds in (\d+\.\d\d) s of CPU: (\d+)x)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.lines[3], m, rate)) << run.lines[3];
    const double game = std::stod(m[1]), cpu = std::stod(m[2]), ratio = std::stod(m[3]);
    EXPECT_GT(game, battleSeconds) << "the plays without towers count too";
    ASSERT_GT(cpu, 0);
    EXPECT_NEAR(ratio, game / cpu, game / cpu * 0.02 + 1);
}

TEST(CampaignCheckTool, BadRequestsSayWhatWentWrong) {
    struct Case { std::string args; int status; std::string first; std::string env = ""; };
    for (const Case& c : std::vector<Case>{
             {"--levels 90", 1, "level 90 cannot be played: the map table has no campaign level 90"},
             {"--levels 0,x", 2, ""},
             {"--levels", 2, ""},
             {"--fast", 2, ""},
             {"--levels 0", 2, "", "TMPDIR=/nonexistent-campaign-check-parent"},
         }) {
        CheckRun run = CampaignCheck(c.args, c.env);
        EXPECT_EQ(run.status, c.status) << c.args;
        if (!c.first.empty()) {
            ASSERT_FALSE(run.lines.empty()) << c.args;
            EXPECT_EQ(run.lines[0], c.first) << c.args;
        } else {
            EXPECT_TRUE(run.lines.empty()) << c.args << " prints its error on stderr only";
        }
    }
}

TEST(CampaignCheckTool, MakesItsDataFolderUnderTmpdirAndRemovesIt) {
    char parent[] = "/tmp/campaign-check-test-XXXXXX";
    ASSERT_NE(::mkdtemp(parent), nullptr);
    CheckRun run = CampaignCheck("--levels 0", std::string("TMPDIR=") + parent);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].rfind("level 0 won", 0), 0u) << run.lines[0];
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_empty(parent, ec)) << "the run's data folder is left in " << parent;
    std::filesystem::remove_all(parent, ec);
}

}  // namespace
