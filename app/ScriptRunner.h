#pragma once
// Plays a scripted input on the frame clock: before each frame, every step that is due. Taps and drags go
// into the input as the window's mouse does, so they take the same way through the game as a click.
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace Tarvel {

class ScriptRunner {
public:
    // What the due steps ask of the game this frame.
    struct Tick {
        std::vector<std::string> screenshots;  // files to write the frame drawn now to
        bool quit = false;
        int exitStatus = 0;                    // 3 when an expectation failed (then quit is set)
        std::string message;                   // why it failed
    };

    explicit ScriptRunner(std::vector<engine::InputStep> steps) : steps_(std::move(steps)) {}

    // Runs the steps due at `now` (seconds of the frame clock) and moves the drags in progress.
    Tick BeforeFrame(double now);
    bool finished() const { return next_ >= steps_.size() && drags_.empty(); }

private:
    struct Drag {
        engine::Vector2 from, to;
        double start, end;
    };
    std::vector<engine::InputStep> steps_;
    size_t next_ = 0;
    std::vector<Drag> drags_;
};

}  // namespace Tarvel
