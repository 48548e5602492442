#pragma once
// The frames of one run: the window or none, the scripted input, the screenshots, and the normal start or a
// level opened straight away. Exit statuses: 0 done, 1 a screenshot could not be written, 2 a bad command
// line, script, screenshot path or level request, 3 a scripted expectation failed.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "engine/render/RenderBackend.h"

namespace Tarvel {

class GameLoop {
public:
    // How `--level N` opens the battle of campaign level N in place of the normal start; false with `error` set
    // when it cannot. Without one the flag is refused.
    using LevelOpener = std::function<bool(int levelId, std::string& error)>;

    explicit GameLoop(LevelOpener openLevel = nullptr) : openLevel_(std::move(openLevel)) {}

    // Reads the script, checks the screenshot path and opens the window, before the game starts; a non-zero
    // status ends the run.
    int Prepare(const CommandLine& commandLine);
    // The first scene: the splash, or the level's battle through the level opener (status 2 when it fails).
    int Start();
    // Runs until the frames are done, the script quits, the window closes or `stopRequested` says so (looked at
    // before every frame).
    int Run(bool (*stopRequested)());

    // The wait between real-time frames at a display's rate (60 frames a second when it does not say).
    static std::chrono::microseconds FramePeriod(int displayRate);

private:
    bool DrawFrame();
    bool SaveScreenshot(const std::string& file);

    CommandLine cl_;
    LevelOpener openLevel_;
    std::optional<ScriptRunner> script_;
    std::unique_ptr<engine::RenderBackend> backend_;
    engine::DrawList list_;  // kept from frame to frame, so that drawing reuses its room
    bool window_ = false;
    bool drawn_ = false;  // the backend holds the current frame
};

}  // namespace Tarvel
