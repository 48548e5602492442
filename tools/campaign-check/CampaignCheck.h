#pragma once
// The campaign check: every campaign level (or a sample) played by the headless player once with the player's
// towers and once with none. A level passes when it is won with towers and lost without.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/campaign-check/HeadlessPlayer.h"

namespace Tarvel {

struct CheckOptions {
    std::vector<int32_t> levels;  // empty: every level of the campaign table
    bool help = false;
    bool verbose = false;  // also what the player did on each level
};

struct LevelOutcome {
    int32_t level = 0;
    PlayResult withTowers;
    PlayResult withoutTowers;
    bool Passed() const;
    // "level ID won|lost life N time S; without towers won|lost"
    std::string Line() const;
};

class CampaignCheck {
public:
    static constexpr const char* usage =
        "usage: campaign-check [--levels ID,ID,...] [--verbose]\n"
        "Plays campaign levels with the player's towers and with none; one line per level, then the game\n"
        "seconds simulated against the CPU seconds the run took.\n"
        "--verbose adds what the player did on each level and lets the battles' log lines through.\n"
        "The player's data lives in a fresh folder under TMPDIR (unset: /dev/shm, else the system's temporary\n"
        "folder), removed at the end.\n"
        "Exit status: 0 when every level is won with towers and lost without, 1 otherwise, 2 bad options.\n";
    // False with `error` set on an unknown option or a malformed level list.
    static bool Parse(int argc, char** argv, CheckOptions& options, std::string& error);
    static LevelOutcome PlayLevel(int32_t level);
    // Plays the levels, writing each line as it is known, then the rate of the run's simulation,
    // "simulated G game seconds in C s of CPU: Rx" (C the process's CPU time so far, R = G / C); the exit status.
    static int Run(const CheckOptions& options, std::FILE* out);
};

}  // namespace Tarvel
