/*
 * Turns the command line into options, has the headless player fight each chosen level with towers
 * and then without, and prints a result line per level and a closing speed figure. Run gets a
 * LevelOutcome from PlayLevel, and that outcome judges itself and formats its own line. A failed
 * level makes the exit status 1, but the levels after it are still played.
 */
#include "tools/campaign-check/CampaignCheck.h"

#include <charconv>
#include <cstring>
#include <ctime>

#include "game/data/Tables.h"

namespace Tarvel {

bool LevelOutcome::Passed() const {
    // A battle stopped at the time limit is also not won, so asking for exactly one game-over
    // event demands a real end as well as the right winner.
    return withTowers.opened && withTowers.won && withoutTowers.opened && !withoutTowers.won &&
           withTowers.gameOvers == 1 && withoutTowers.gameOvers == 1;
}

std::string LevelOutcome::Line() const {
    char buf[160];
    if (!withTowers.opened) {
        // snprintf cuts the text to the buffer, so a long error is shortened, never written past
        // the end.
        std::snprintf(buf, sizeof buf, "level %d cannot be played: %s", level, withTowers.error.c_str());
        return buf;
    }
    std::snprintf(buf, sizeof buf, "level %d %s life %d time %.1f; without towers %s", level,
                  withTowers.won ? "won" : "lost", withTowers.life, double(withTowers.seconds),
                  withoutTowers.won ? "won" : "lost");
    return buf;
}

namespace {

// The CPU time this process has used so far, in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool ParseLevels(const std::string& text, std::vector<int32_t>& out) {
    size_t at = 0;
    // `<=` gives an empty last piece its own pass: "0,9" moves `at` through 0, 2 and 4 and stops,
    // while "0," comes back with `at` 2, finds no digits and is refused.
    while (at <= text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        int32_t v = 0;
        auto [p, ec] = std::from_chars(text.data() + at, text.data() + end, v);
        // The number must fill its whole piece: "9x" stops early, " 9" has no leading digit and
        // 3000000000 overflows int32_t, so all three are refused.
        if (ec != std::errc() || p != text.data() + end || v < 0) return false;
        out.push_back(v);
        at = end + 1;
    }
    return !out.empty();
}

}  // namespace

bool CampaignCheck::Parse(int argc, char** argv, CheckOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--levels") {
            if (i + 1 >= argc || !ParseLevels(argv[++i], options.levels)) {
                error = "--levels needs level ids separated by commas, for example --levels 0,9,45";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

LevelOutcome CampaignCheck::PlayLevel(int32_t level) {
    LevelOutcome o;
    o.level = level;
    PlayRequest r;
    r.level = level;
    o.withTowers = HeadlessPlayer::Play(r);
    // When the first battle does not open, the second is skipped and keeps its defaults, which
    // Passed() counts as a failure.
    if (o.withTowers.opened) {
        r.towers = false;
        o.withoutTowers = HeadlessPlayer::Play(r);
    }
    return o;
}

int CampaignCheck::Run(const CheckOptions& options, std::FILE* out) {
    std::vector<int32_t> levels = options.levels;
    if (levels.empty())
        for (const LevelRecord& row : Tables::Instance().Map().items) levels.push_back(row.Id);
    // With no levels to play the check fails instead of passing on nothing.
    bool all = !levels.empty();
    double simulated = 0;
    for (int32_t level : levels) {
        LevelOutcome o = PlayLevel(level);
        simulated += o.withTowers.simulated + o.withoutTowers.simulated;
        std::fprintf(out, "%s\n", o.Line().c_str());
        if (options.verbose)
            std::fprintf(out, "  towers built %d, upgrades %d, taps %d, kills %d, game-over events %d and %d\n",
                         o.withTowers.towersBuilt, o.withTowers.upgrades, o.withTowers.taps, o.withTowers.kills, o.withTowers.gameOvers,
                         o.withoutTowers.gameOvers);
        if (options.verbose) {
            std::string lives;
            for (int32_t l : o.withTowers.lifeAtWaves) lives += " " + std::to_string(l);
            std::fprintf(out, "  life as each wave started:%s; first tower's attack level %d; platforms%s\n",
                         lives.c_str(), o.withTowers.attackLevel, o.withTowers.sites.c_str());
        }
        std::fflush(out);
        all = all && o.Passed();
    }
    const double cpu = ProcessCpuSeconds();
    std::fprintf(out, "simulated %.0f game seconds in %.2f s of CPU: %.0fx\n", simulated, cpu,
                 cpu > 0 ? simulated / cpu : 0.0);
    return all ? 0 : 1;
}

}  // namespace Tarvel
