// The game's entry point: a window, or headless for a fixed number of frames.
#include <charconv>
#include <chrono>
#include <csignal>
#include <thread>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DataFolderLock.h"
#include "game/menus/GameScenes.h"
#include "game/startup/RunStatus.h"

namespace {

volatile std::sig_atomic_t quitRequested = 0;
void RequestQuit(int) { quitRequested = 1; }

struct Options {
    bool headless = false;
    long frames = -1;  // -1: run until quit
    std::string dataDir;
};

void Usage() {
    std::fprintf(stderr, "usage: tarvel [--headless] [--frames N] [--data DIR]\n");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            std::string_view n = argv[++i];
            auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), o.frames);
            if (ec != std::errc() || p != n.data() + n.size() || o.frames < 0) {
                std::fprintf(stderr, "tarvel: --frames needs a whole number, not '%s'\n", argv[i]);
                return false;
            }
        } else if (a == "--data" && i + 1 < argc) {
            o.dataDir = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "tarvel: unknown argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

std::filesystem::path ResourcesDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe.parent_path().parent_path() / "resources";
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        Usage();
        return 2;
    }
    if (!opt.dataDir.empty()) engine::DataFolder::SetRoot(opt.dataDir);
    auto dataLock = Tarvel::RunStatus::LockDataFolder();
    if (!dataLock) return 1;
    engine::Resources::AddRoot(ResourcesDir(argv[0]));

    if (!opt.headless) {
        engine::Log::Info("The window is not available in this build; running headless until Ctrl+C.");
    }
    Tarvel::GameScenes::Register();
    engine::SceneManager::LoadScene("SplashScene");

    const float dt = 1.0f / 60.0f;
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    if (opt.frames >= 0) {
        // A fixed number of frames of 1/60 s, as fast as the machine runs them.
        for (long f = 0; f < opt.frames && !quitRequested; ++f) engine::Engine::Frame(dt);
    } else {
        // Until asked to quit, at 60 frames a second of real time.
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        while (!quitRequested) {
            auto next = last + std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            auto now = clock::now();
            engine::Engine::Frame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }
    // Closing the game sends it to the background first, so that what runs on backgrounding (the come-back
    // reminders) happens on every way out.
    engine::Engine::SendApplicationFocus(false);
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationQuit();
    engine::Engine::Reset();
    return Tarvel::RunStatus::ExitStatus();
}
