// Runs the game itself with the developer flags: screenshots, scripted input and their exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/Png.h"

namespace {

namespace fs = std::filesystem;

class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tarvel-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The exit status, with what the game wrote to stderr.
    int Run(const std::string& args, std::string* err = nullptr) {
        const fs::path errFile = dir / "stderr.txt";
        std::string cmd = std::string(TARVEL_BIN_DIR) + "/tarvel --headless --data " + (dir / "data").string() + " " +
                          args + " >/dev/null 2>" + errFile.string();
        int rc = std::system(cmd.c_str());
        if (err) {
            std::ifstream in(errFile);
            *err = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    fs::path Script(const std::string& text) {
        fs::path p = dir / ("script" + std::to_string(++scripts) + ".txt");
        std::ofstream(p) << text;
        return p;
    }
    static std::optional<engine::Texture2D> Png(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::DecodePng(bytes);
    }
    fs::path dir;
    int scripts = 0;
};

}  // namespace

TEST_F(CommandLineRun, ScreenshotsAreWholeLogicalFrames) {
    const fs::path last = dir / "last.png", mid = dir / "mid.png";
    ASSERT_EQ(Run("--frames 30 --screenshot " + last.string() + " --input " +
                  Script("0.25 screenshot " + mid.string() + "\n").string()),
              0);
    for (const fs::path& p : {last, mid}) {
        auto img = Png(p);
        ASSERT_TRUE(img) << p;
        EXPECT_EQ(img->width, 1366);
        EXPECT_EQ(img->height, 768);
    }
}

TEST_F(CommandLineRun, ExitStatusesSayWhatWentWrong) {
    struct Case { std::string args; int status; std::string says; };
    for (auto& c : std::vector<Case>{
             {"--frames 600 --input " + Script("0 expect scene SplashScene\n0.5 quit\n").string(), 0, ""},
             {"--frames 5 --level 999", 2, "--level 999: the map table has no campaign level 999"},
             {"--frames ten", 2, "--frames needs a whole number, not 'ten'"},
             {"--input " + Script("0 tap 1 2\n1 fly\n").string(), 2, "script2.txt line 2: unknown action 'fly'"},
             {"--input " + (dir / "missing.txt").string(), 2, "missing.txt: cannot be read"},
             {"--frames 600 --input " + Script("0.1 expect scene BattleScene\n").string(), 3,
              "line 1: expected scene BattleScene but the active scene is SplashScene"},
             {"--frames 600 --input " + Script("0 press Canvas/BtnPlay\n").string(), 3, "cannot press 'Canvas/BtnPlay'"},
         }) {
        std::string err;
        EXPECT_EQ(Run(c.args, &err), c.status) << c.args << "\n" << err;
        if (!c.says.empty()) {
            EXPECT_NE(err.find(c.says), std::string::npos) << c.args << "\n" << err;
        }
    }
}
