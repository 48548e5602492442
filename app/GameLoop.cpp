#include "app/GameLoop.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/store/FileIO.h"
#include "engine/store/Png.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace Tarvel {

int GameLoop::Prepare(const CommandLine& commandLine) {
    cl_ = commandLine;
    // The last frame replaces the file at the path, so only a regular file (or nothing yet) may be there.
    struct stat st {};
    if (!cl_.screenshot.empty() && ::lstat(cl_.screenshot.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const char* kind = S_ISDIR(st.st_mode)    ? "a folder"
                           : S_ISLNK(st.st_mode)  ? "a symbolic link"
                           : S_ISFIFO(st.st_mode) ? "a named pipe"
                                                  : "a device";
        std::fprintf(stderr, "tarvel: --screenshot %s: it is %s, not a regular file\n", cl_.screenshot.c_str(), kind);
        return 2;
    }
    bool scriptShots = false;
    if (!cl_.input.empty()) {
        engine::InputScript s = engine::InputScript::Load(cl_.input);
        if (!s.ok()) {
            std::fprintf(stderr, "tarvel: %s\n", s.error.c_str());
            return 2;
        }
        for (auto& step : s.steps) scriptShots = scriptShots || step.kind == engine::InputStepKind::Screenshot;
        script_.emplace(std::move(s.steps));
    }
    if (cl_.level >= 0 && !openLevel_) {
        std::fprintf(stderr, "tarvel: --level %d: this build has no battle to open a level in\n", cl_.level);
        return 2;
    }
    const bool pixels = !cl_.screenshot.empty() || scriptShots;
    std::string error;
    if (!cl_.headless) {
        // Played in real time, the window shows each frame at the display's refresh; scripted frames go as fast
        // as they can. The window draws at its own size, except in a run that takes screenshots: those are of
        // the logical screen, whatever the window's size.
        backend_ = engine::SdlBackend::Open({.vsync = cl_.frames < 0, .drawAtWindowSize = !pixels}, error);
        window_ = backend_ != nullptr;
        if (!window_) engine::Log::Warning("No window (" + error + "); running without one.");
    }
    if (!backend_ && pixels) {
        backend_ = engine::SdlBackend::Open({.window = false}, error);
        if (!backend_) {
            std::fprintf(stderr, "tarvel: cannot draw the screenshots: %s\n", error.c_str());
            return 1;
        }
    }
    if (!backend_) backend_ = std::make_unique<engine::HeadlessBackend>();
    // Pointers reach the interface from the first frame; templates may name the drawing components.
    engine::EventSystem::Install();
    engine::RegisterRenderComponents();
    return 0;
}

int GameLoop::Start() {
    if (cl_.level < 0) {
        engine::SceneManager::LoadScene("SplashScene");
        return 0;
    }
    std::string error;
    if (!openLevel_(cl_.level, error)) {
        std::fprintf(stderr, "tarvel: --level %d: %s\n", cl_.level, error.c_str());
        return 2;
    }
    return 0;
}

bool GameLoop::DrawFrame() {
    engine::SceneDrawer::Build(list_);
    backend_->Draw(list_);
    drawn_ = true;
    return true;
}

bool GameLoop::SaveScreenshot(const std::string& file) {
    if (!drawn_) DrawFrame();
    auto frame = backend_->ReadFrame();
    std::vector<uint8_t> png = frame ? engine::EncodePng(*frame) : std::vector<uint8_t>{};
    std::string error = frame ? "" : "no pixels";
    if (png.empty() || !engine::WriteFileAtomic(file, png, &error)) {
        std::fprintf(stderr, "tarvel: cannot write the screenshot %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    engine::Log::Info("Screenshot " + file);
    return true;
}

std::chrono::microseconds GameLoop::FramePeriod(int displayRate) {
    return std::chrono::microseconds(1'000'000 / (displayRate > 0 ? std::clamp(displayRate, 24, 480) : 60));
}

int GameLoop::Run(bool (*stopRequested)()) {
    const float dt = 1.0f / 60.0f;
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int status = 0;
    for (long f = 0; !stopRequested(); ++f) {
        if (cl_.frames >= 0 && f >= cl_.frames) break;
        if (!backend_->PumpEvents()) break;
        ScriptRunner::Tick tick;
        if (script_) tick = script_->BeforeFrame(engine::Time::unscaledTime());
        if (tick.exitStatus != 0) {
            std::fprintf(stderr, "tarvel: %s: %s\n", cl_.input.c_str(), tick.message.c_str());
            return tick.exitStatus;
        }
        if (tick.quit) break;
        if (cl_.frames >= 0) {
            // The headless clock: frames of 1/60 s, as fast as the machine runs them.
            engine::Engine::Frame(dt);
        } else {
            // Real time, at the display's rate: a window that waits for the display paces itself, else the
            // loop waits out the display's frame.
            if (!backend_->PresentWaitsForDisplay()) std::this_thread::sleep_until(last + FramePeriod(backend_->DisplayRate()));
            auto now = clock::now();
            engine::Engine::Frame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        drawn_ = false;
        if (window_) DrawFrame();
        for (auto& file : tick.screenshots)
            if (!SaveScreenshot(file)) status = 1;
    }
    if (!cl_.screenshot.empty() && !SaveScreenshot(cl_.screenshot)) status = 1;
    return status;
}

}  // namespace Tarvel
