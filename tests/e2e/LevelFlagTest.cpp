// `--level N` opens the battle of campaign level N straight away, headless; an unknown level is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixture that runs the game as a child process through the shell and judges it by exit status and
// error output; its folder carries the process id, so test processes running at once do not share
// one.
class LevelFlag : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tarvel-level-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The shell splits `args`, so one string can hold several options; `err` is overwritten on
    // each call.
    int Run(const std::string& args, std::string& err) {
        const fs::path errFile = dir / "stderr.txt";
        const std::string cmd = std::string(TARVEL_BIN_DIR) + "/tarvel --headless --data " + (dir / "data").string() +
                                " " + args + " >/dev/null 2>" + errFile.string();
        const int rc = std::system(cmd.c_str());
        std::ifstream in(errFile);
        err = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system returns a wait status, not the exit code: an exit with 2 arrives as 512 on
        // Linux and is unpacked to 2 here.
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    fs::path dir;
};

TEST_F(LevelFlag, ALevelOfTheMapTableOpensTheBattleAndAnUnknownOneExits2) {
    const fs::path script = dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game opens it.
    std::ofstream(script) << "1 expect scene GameScene\n";
    struct Case { std::string args; int status; std::string says; };
    for (const Case& c : std::vector<Case>{
             {"--level 0 --frames 240 --input " + script.string(), 0, ""},
             {"--level 90 --frames 10", 2, "--level 90: the map table has no campaign level 90"},
         }) {
        std::string err;
        EXPECT_EQ(Run(c.args, err), c.status) << c.args << "\n" << err;
        if (!c.says.empty()) {
            EXPECT_NE(err.find(c.says), std::string::npos) << err;
        }
    }
}

}  // namespace
