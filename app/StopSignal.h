#pragma once
// SIGINT and SIGTERM ask the game to stop. Every phase of a run (the start, the first scene's opening, the frame
// loop) looks at Requested() between its steps and then ends the run the usual way, saving what is pending. A
// single step that runs on for longer than the grace without coming back to look cannot be stopped safely in
// its middle: the process then ends there, with status 1 and a line on stderr, every record as last saved whole.
#include <chrono>

namespace Tarvel {

class StopSignal {
public:
    // Catches the stop signals (and unblocks them, should the launcher have blocked them) and starts the watch
    // that ends a run still busy `grace` after a stop signal. Once per process, before anything else runs.
    static void Install(std::chrono::milliseconds grace = std::chrono::seconds(3));
    // A stop signal has come.
    static bool Requested();
    // The run is on its way out by the usual end (its saves): from now on the watch never cuts it short.
    static void Ending();
};

}  // namespace Tarvel
