// Runs the game itself with the developer flags: screenshots, scripted input and their exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// The address space a game of these tests may take. AddressSanitizer reserves far more than any such cap for its own
// bookkeeping, so the sanitizer build runs without one (the timeout still ends a game that reads forever).
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* MemoryCap = "";
#else
// The shell's ulimit -v counts in KiB, so 4194304 is 4194304 * 1024 bytes, or 4 GiB. The trailing
// "; " lets the text stand in front of a command, and the empty variant then leaves that command
// unchanged.
constexpr const char* MemoryCap = "ulimit -v 4194304; ";
#endif

// Script() writes an input file, Run() plays the game on it and hands back status and stderr, and
// Png() decodes what the run drew. The game's data lives in dir/data, which SetUp leaves
// uncreated, so a record found there was written by a run of the same test.
class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders;
        // the removal clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("tarvel-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The exit status, with what the game wrote to stderr. A game still running after a minute (waiting on a
    // pipe, say) is killed, and one may take at most 4 GiB (so that a game reading a device whole fails soon).
    int Run(const std::string& args, std::string* err = nullptr) {
        const fs::path errFile = dir / "stderr.txt";
        // The limit is set in the shell that std::system starts, so timeout and the game inherit
        // it while the test process keeps its own. Nothing is quoted here: the shell splits args
        // into words, and a path with a space in it would break apart.
        std::string cmd = std::string(MemoryCap) + "timeout -s KILL 60 " + std::string(TARVEL_BIN_DIR) +
                          "/tarvel --headless --data " + (dir / "data").string() + " " + args + " >/dev/null 2>" +
                          errFile.string();
        int rc = std::system(cmd.c_str());
        if (err) {
            // Each run truncates the file, so this reads the messages of the run that has just
            // ended and of no earlier one.
            std::ifstream in(errFile);
            *err = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // std::system returns a wait status, in which an exit with 2 is stored as 512 on Linux, so
        // it has to be unpacked. A game killed at the time limit gives 137 or -1, which matches
        // none of the statuses 0 to 3 expected below.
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
    // Raised before use, so a test's first script is script1.txt. The count starts again for each
    // test, since gtest builds a new fixture object for each.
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
    // A braced list is evaluated from left to right, so the first row writes script1.txt and the
    // "fly" row script2.txt, the name its message is checked for. A new row calling Script() above
    // that one shifts the number.
    for (auto& c : std::vector<Case>{
             {"--frames 600 --input " + Script("0 expect scene SplashScene\n0.5 quit\n").string(), 0, ""},
             {"--frames 5 --level 999", 2, "--level 999: the map table has no campaign level 999"},
             {"--frames ten", 2, "--frames needs a whole number, not 'ten'"},
             {"--input " + Script("0 tap 1 2\n1 fly\n").string(), 2, "script2.txt line 2: unknown action 'fly'"},
             {"--input " + (dir / "missing.txt").string(), 2, "missing.txt: cannot be read: No such file or directory"},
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

TEST_F(CommandLineRun, AScriptOrScreenshotThatIsNotARegularFileIsRefusedBeforeTheGameStarts) {
    const fs::path pipe = dir / "pipe", folder = dir / "folder", big = dir / "big.txt";
    // No process holds the other end, so a plain open of this pipe for reading would block until
    // the time limit.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(folder);
    // One byte over the limit: (1 << 20) + 1 is 1048577, against the 1048576 named in the message.
    std::ofstream(big) << std::string((1 << 20) + 1, '#');
    // A device node of the test's own (the null device's numbers), so that a fault never replaces /dev/null.
    const fs::path device = dir / "null";
    // Making a device node usually needs root, so without that right the device cases are left out
    // and the rest still run.
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case { std::string args; std::string says; };
    std::vector<Case> cases{
        {"--input " + folder.string(), "folder: cannot be read: it is a folder, not a script file"},
        {"--input /dev/zero", "/dev/zero: cannot be read: it is a device, not a script file"},
        {"--input " + pipe.string(), "pipe: cannot be read: it is a named pipe, not a script file"},
        {"--input " + big.string(), "big.txt: cannot be read: larger than 1048576 bytes"},
        {"--screenshot " + pipe.string(), "--screenshot " + pipe.string() + ": it is a named pipe, not a regular file"},
        {"--screenshot " + folder.string(), "--screenshot " + folder.string() + ": it is a folder, not a regular file"},
    };
    if (haveDevice)
        cases.push_back({"--screenshot " + device.string(), "--screenshot " + device.string() + ": it is a device"});
    for (auto& c : cases) {
        std::string err;
        EXPECT_EQ(Run("--frames 600 " + c.args, &err), 2) << c.args << "\n" << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << "\n" << err;
        // The cases share one data folder, so a game that started in one case would fail this
        // check in the later ones too.
        EXPECT_FALSE(fs::exists(dir / "data" / "ItemDataPath")) << c.args << ": the game started";
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(folder));
    if (haveDevice) {
        EXPECT_TRUE(fs::is_character_file(device));
    }
}

TEST_F(CommandLineRun, AScriptsScreenshotOntoANonRegularFileFailsWithStatus1AndLeavesItAlone) {
    const fs::path pipe = dir / "pipe", shot = dir / "shot.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path device = dir / "null";
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    std::string script = "0.1 screenshot " + pipe.string() + "\n";
    if (haveDevice) script += "0.2 screenshot " + device.string() + "\n";
    script += "0.3 screenshot " + shot.string() + "\n";  // the run plays on after a refused screenshot
    std::string err;
    // The refusal shows only in the final status: 1 here, where a bad --screenshot target gives 2
    // before play. A game blocked on opening the pipe would be killed and miss the 1.
    EXPECT_EQ(Run("--frames 30 --input " + Script(script).string(), &err), 1) << err;
    EXPECT_NE(err.find("cannot write the screenshot " + pipe.string() + ": Cannot write " + pipe.string() +
                       ": it is a named pipe, not a regular file"),
              std::string::npos)
        << err;
    EXPECT_TRUE(fs::is_fifo(pipe));
    if (haveDevice) {
        EXPECT_TRUE(fs::is_character_file(device));
    }
    EXPECT_TRUE(Png(shot));
}
