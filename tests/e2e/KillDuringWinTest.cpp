// Kills the game at every flush to the disk of a scripted first win of level 1 (win-level-1.txt, from a data folder
// a plain start has set up), starts it again on the same folder, and reads the saved records: the win's rewards and
// its level result are both in place or neither is, and a second scripted win of level 1 pays the replay's reward
// only. The kill comes from a preloaded library (support/KillAtFsync.cpp) that ends the process at its Nth fsync
// or fdatasync, before that flush runs, with status 137. Under the sanitizers the library comes second in the game's
// library list, which their runtime is told to allow; a build where it cannot be preloaded at all skips the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace fs = std::filesystem;

namespace {

constexpr int Coin = 9000, Gem = 9001, Chip = 9007;
constexpr int Killed = 137;
constexpr const char* Journal = "SaveJournal";

// What a win changes, as saved.
struct Saved {
    int  coins = -1, gems = -1, chips = -1;
    int  firstLevelWins = -1;  // -1: no record of level 1
    bool secondLevelOpen = false;
    bool operator==(const Saved&) const = default;
};
std::string Describe(const Saved& s) {
    return "coins " + std::to_string(s.coins) + ", gems " + std::to_string(s.gems) + ", chips " +
           std::to_string(s.chips) + ", level 1 won " + std::to_string(s.firstLevelWins) + " times, level 2 " +
           (s.secondLevelOpen ? "open" : "locked");
}

class KillDuringWin : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tarvel-kill-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }

    // The game's exit status on the data folder `data`: a script played to its quit, or a plain start of a few
    // frames; killAt > 0 ends it at that flush; log names a file that gets one line per flush.
    static int Run(const fs::path& data, const std::string& script, int killAt = 0, const fs::path& log = {}) {
        std::string env = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:verify_asan_link_order=0\" LD_PRELOAD=" +
                          std::string(TARVEL_KILL_AT_FSYNC_LIB) + " TARVEL_KILL_AT_FSYNC=" + std::to_string(killAt);
        if (!log.empty()) env += " TARVEL_FSYNC_LOG=" + log.string();
        std::string flags = script.empty() ? " --frames 120"
                                           : " --frames 60000 --input " + std::string(TARVEL_E2E_INPUTS) + "/" + script;
        std::string command = env + " " + std::string(TARVEL_BIN_DIR) + "/tarvel --headless" + flags + " --data " +
                              data.string() + " >" + (data.string() + ".out") + " 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static nlohmann::json Record(const fs::path& data, const std::string& key) { return SavedRecord(data, key); }
    static Saved Read(const fs::path& data) {
        Saved s;
        nlohmann::json items = Record(data, "ItemDataPath");
        nlohmann::json levels = Record(data, "LevelDataPath");
        if (items.is_null() || levels.is_null()) return s;
        auto item = [&items](int id) {
            for (auto& pair : items["datas"]["$pairs"])
                if (pair[0] == id) return pair[1].get<int>();
            return 0;
        };
        s.coins = item(Coin);
        s.gems = item(Gem);
        s.chips = item(Chip);
        for (auto& l : levels["levelDatas"]["$items"]) {
            if (l["level"] == 0) s.firstLevelWins = l["winCount"].get<int>();
            if (l["level"] == 1) s.secondLevelOpen = true;
        }
        return s;
    }
    static void Copy(const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
        fs::remove(to / ".lock");
    }

    fs::path root;
};

TEST_F(KillDuringWin, AKillAtAnyFlushOfAWinLeavesItsRewardAndResultBothSavedOrNeitherAndNeverPaysTwice) {
    // The folder every run starts from: what a first start saves.
    fs::path base = root / "base";
    fs::path loaded = root / "loaded.log";
    int first = Run(base, "skip-tutorial.txt", 0, loaded);
    if (!fs::exists(loaded)) {
        std::ifstream out(base.string() + ".out");
        std::string line;
        std::getline(out, line);
        GTEST_SKIP() << "the kill library cannot be preloaded into the game in this build (exit " << first
                     << ": " << line << ")";
    }
    ASSERT_EQ(first, 0);
    const Saved before = Read(base);
    ASSERT_EQ(before.firstLevelWins, 0) << Describe(before);
    ASSERT_FALSE(before.secondLevelOpen);

    // The win played whole, twice, counting the first one's flushes.
    fs::path whole = root / "whole";
    fs::path log = root / "flushes.log";
    Copy(base, whole);
    ASSERT_EQ(Run(whole, "win-level-1.txt", 0, log), 0);
    const Saved won = Read(whole);
    ASSERT_EQ(won.firstLevelWins, 1) << Describe(won);
    ASSERT_TRUE(won.secondLevelOpen);
    ASSERT_EQ(won.chips, before.chips + 1) << "the first win's chip";
    ASSERT_GT(won.coins, before.coins);
    ASSERT_GT(won.gems, before.gems);
    ASSERT_EQ(Run(whole, "win-level-1.txt"), 0);
    const Saved replayed = Read(whole);
    ASSERT_EQ(replayed.firstLevelWins, 2) << Describe(replayed);
    ASSERT_EQ(replayed.chips, won.chips) << "a replay pays no chip";
    ASSERT_EQ(replayed.coins - won.coins, (won.coins - before.coins) / 10) << "a replay pays a tenth of the coins";

    std::vector<std::string> flushed;
    {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line != "0 loaded") flushed.push_back(line);
    }
    ASSERT_GT(flushed.size(), 4u) << "the win flushes its saves to the disk";
    auto flushes = [&flushed](const std::string& key) {
        return std::count_if(flushed.begin(), flushed.end(),
                             [&key](const std::string& l) { return l.find("/." + key + ".tmp-") != std::string::npos; });
    };
    ASSERT_GT(flushes("ItemDataPath"), 0);
    ASSERT_GT(flushes("LevelDataPath"), 0);

    // Every flush of the win, killed in turn, each on a folder of its own, a few at a time.
    const int count = int(flushed.size());
    std::vector<std::string> faults(size_t(count) + 1);
    std::atomic<int> next{1};
    auto work = [&] {
        for (int n = next++; n <= count; n = next++) {
            std::string& fault = faults[size_t(n)];
            auto note = [&fault](const std::string& what) { fault += (fault.empty() ? "" : "; ") + what; };
            fs::path data = root / ("kill-" + std::to_string(n));
            Copy(base, data);
            int status = Run(data, "win-level-1.txt", n);
            if (status != Killed) {
                note("not killed at its flush (exit " + std::to_string(status) + ")");
                continue;
            }
            // A journal left behind is finished by the next start, also when that start is killed in turn.
            for (int m = 1; fs::exists(data / Journal) && m <= 8; ++m) {
                int again = Run(data, "", m);
                if (again != Killed && again != 0) note("a start killed at flush " + std::to_string(m) + " exits " +
                                                       std::to_string(again));
            }
            if (Run(data, "") != 0) note("the start after the kill fails");
            if (fs::exists(data / Journal)) note("the journal stays after a start");
            Saved after = Read(data);
            bool paid = after.firstLevelWins == 1;
            const Saved& expected = paid ? won : before;
            if (!(after == expected))
                note("after the kill: " + Describe(after) + "; expected " + Describe(expected));
            // The next win is a replay when the first was saved, else the first win at last.
            if (Run(data, "win-level-1.txt") != 0) {
                note("the next win's script fails");
                continue;
            }
            Saved next = Read(data);
            const Saved& expectedNext = paid ? replayed : won;
            if (!(next == expectedNext))
                note("after the next win: " + Describe(next) + "; expected " + Describe(expectedNext));
            if (fault.empty()) fs::remove_all(data);
        }
    };
    unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    for (int n = 1; n <= count; ++n)
        EXPECT_TRUE(faults[size_t(n)].empty()) << "killed at flush " << n << " (" << flushed[size_t(n - 1)]
                                               << "): " << faults[size_t(n)];
}

}  // namespace
