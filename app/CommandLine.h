#pragma once
// The game's command line:
//   tarvel [--headless] [--frames N] [--data DIR] [--screenshot FILE] [--input FILE] [--level N]
#include <string>

namespace Tarvel {

struct CommandLine {
    enum class Outcome { Run, Help, Error };

    bool headless = false;        // no window: nothing is shown
    long frames = -1;             // -1: run until quit; else N frames of 1/60 s as fast as they run
    std::string dataDir;          // where the player's progress is kept
    std::string screenshot;       // the last frame goes to this PNG
    std::string input;            // a scripted input to play
    int level = -1;               // -1: the normal start; else open this campaign level's battle

    static constexpr const char* usage =
        "usage: tarvel [--headless] [--frames N] [--data DIR] [--screenshot FILE] [--input FILE] [--level N]\n";

    // `error` says what is wrong when the outcome is Error.
    static Outcome Parse(int argc, const char* const* argv, CommandLine& out, std::string& error);
};

}  // namespace Tarvel
