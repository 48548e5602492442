// A stop signal ends the game itself promptly in every phase of a run, by its usual way out: status 0 and its
// records whole. The games here would run for hours of frames; only the signal ends them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class StopSignal : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tarvel-stop-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }

    // Starts the game with `args`, stderr to a file; `stopsBlocked` starts it with the stop signals blocked, as
    // a launcher may, so that one sent at once is waiting for it when it starts.
    void Start(std::vector<std::string> args, bool stopsBlocked = false) {
        args.insert(args.begin(), {std::string(TARVEL_BIN_DIR) + "/tarvel", "--headless", "--data", data().string()});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string errPath = errFile().string();
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t mask;
        sigemptyset(&mask);
        if (stopsBlocked) {
            sigaddset(&mask, SIGINT);
            sigaddset(&mask, SIGTERM);
        }
        posix_spawnattr_setsigmask(&attr, &mask);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &files, &attr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
    }
    // Waits (up to 20 s of the real clock) until the game has written `text` on stderr.
    bool WaitForLine(const std::string& text) {
        for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
            if (Text(errFile()).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // Waits until the game catches SIGTERM (its first step): a signal before that, while the program is still
    // being loaded, ends it as it would any program.
    bool WaitUntilCatching() {
        const fs::path status = "/proc/" + std::to_string(pid) + "/status";
        for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
            std::string text = Text(status);
            size_t at = text.find("SigCgt:");
            if (at != std::string::npos && (std::stoull(text.substr(at + 7), nullptr, 16) >> (SIGTERM - 1)) & 1)
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // The exit status after `sig`, or -1 when the game did not exit within 10 s of it (it is then killed) or
    // ended by the signal itself.
    int StopAndWait(int sig = SIGTERM) {
        ::kill(pid, sig);
        int status = 0;
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(5ms);
        }
        return -1;
    }
    // Every record in the data folder reads back, and no temporary file is left beside them.
    void ExpectWholeRecords(const std::string& when) {
        if (!fs::exists(data())) return;
        for (auto& e : fs::directory_iterator(data())) {
            std::string name = e.path().filename().string();
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << when << ": " << name << " was left";
            if (name.find("Path") == std::string::npos && name != "TimeScheduleClock") continue;
            std::string cmd = std::string(TARVEL_BIN_DIR) + "/nrbf-dump " + e.path().string() + " >/dev/null 2>&1";
            EXPECT_EQ(std::system(cmd.c_str()), 0) << when << ": " << name << " does not read back";
        }
    }
    fs::path data() const { return dir / "data"; }
    fs::path errFile() const { return dir / "stderr.txt"; }

    fs::path dir;
    pid_t pid = -1;
};

const std::string kForever = "100000000";  // frames: days of play on the frame clock

}  // namespace

TEST_F(StopSignal, AtTheVeryStartTheGameEndsHavingTouchedNothing) {
    for (int sig : {SIGTERM, SIGINT}) {
        fs::remove_all(data());
        Start({"--frames", kForever}, /*stopsBlocked=*/true);
        EXPECT_EQ(StopAndWait(sig), 0) << strsignal(sig) << "\n" << Text(errFile());
        EXPECT_FALSE(fs::exists(data() / "ItemDataPath")) << strsignal(sig);
    }
}

TEST_F(StopSignal, AtAnyMomentOfAFirstStartTheGameEndsPromptlyWithItsRecordsWhole) {
    // From the start-up through the player's loading at the splash to the menu.
    for (auto wait : {0ms, 5ms, 20ms, 60ms, 150ms, 400ms, 1000ms}) {
        fs::remove_all(data());
        Start({"--frames", kForever});
        ASSERT_TRUE(WaitUntilCatching());
        std::this_thread::sleep_for(wait);
        const std::string when = std::to_string(wait.count()) + " ms into the start";
        EXPECT_EQ(StopAndWait(), 0) << when << "\n" << Text(errFile());
        ExpectWholeRecords(when);
    }
}

TEST_F(StopSignal, InABattleTheGameEndsAndSavesWhatIsPending) {
    Start({"--frames", kForever, "--level", "0"});
    ASSERT_TRUE(WaitForLine("Start wave 0")) << Text(errFile());
    // The file clock's own (coarse) reading, so that a file written after the signal is never dated before it.
    timespec sent {};
    clock_gettime(CLOCK_REALTIME_COARSE, &sent);
    EXPECT_EQ(StopAndWait(), 0) << Text(errFile());
    // The battle's way out saves the player's items.
    struct stat after {};
    ASSERT_EQ(::stat((data() / "ItemDataPath").c_str(), &after), 0);
    EXPECT_GE(std::pair(after.st_mtim.tv_sec, after.st_mtim.tv_nsec), std::pair(sent.tv_sec, sent.tv_nsec))
        << "ItemDataPath was not saved on the way out";
    ExpectWholeRecords("in the battle");
}

TEST_F(StopSignal, AScriptThatWaitsIsStoppedToo) {
    std::ofstream(dir / "wait.txt") << "0 expect scene SplashScene\n100000 quit\n";
    Start({"--frames", kForever, "--input", (dir / "wait.txt").string()});
    ASSERT_TRUE(WaitForLine("Saving ")) << Text(errFile());
    EXPECT_EQ(StopAndWait(SIGINT), 0) << Text(errFile());
    ExpectWholeRecords("in the script's wait");
}
