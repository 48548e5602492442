// The game's entry point: a window, or headless for a fixed number of frames.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameLoop.h"
#include "app/StopSignal.h"

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DataFolderLock.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/QuorGameControl.h"
#include "game/composition/Composition.h"
#include "game/startup/RunStatus.h"

namespace {

std::filesystem::path ResourcesDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    return exe.parent_path().parent_path() / "resources";
}

// A frame after the battle offers its start, presses the start button as the player would (or, without the
// battle interface, starts the countdown directly).
engine::Routine PressStartNextFrame() {
    co_await engine::WaitNextFrame{};
    if (engine::EventSystem::Press("BattleCanvas/HUD/ButtonStart") != engine::PressResult::Pressed)
        Dravik::QuorGameControl::StartBattle();
}

// Presses the start button when the battle `c` offers it.
void StartWhenOffered(Dravik::QuorGameControl* c) {
    static engine::EventToken warmup;
    warmup = c->WarmupAction.Subscribe([c](int) {
        c->WarmupAction.Unsubscribe(warmup);
        c->StartRoutine(PressStartNextFrame());
    });
}

// `--level N`: the battle of campaign level N, started as soon as it offers its start.
bool OpenLevelAndStart(int levelId, std::string& error) {
    static engine::EventToken wake;
    wake = Dravik::QuorGameControl::OnWakeup().Subscribe([] {
        Dravik::QuorGameControl::OnWakeup().Unsubscribe(wake);
        if (Dravik::QuorGameControl* c = Dravik::QuorGameControl::Instance()) StartWhenOffered(c);
    });
    if (!Dravik::BattleScenes::OpenCampaignLevel(levelId, error)) {
        Dravik::QuorGameControl::OnWakeup().Unsubscribe(wake);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that a stop signal at any moment ends the run by the usual way out.
    Tarvel::StopSignal::Install();
    Tarvel::CommandLine opt;
    std::string error;
    switch (Tarvel::CommandLine::Parse(argc, argv, opt, error)) {
        case Tarvel::CommandLine::Outcome::Help: std::fputs(Tarvel::CommandLine::usage, stdout); return 0;
        case Tarvel::CommandLine::Outcome::Error:
            std::fprintf(stderr, "tarvel: %s\n%s", error.c_str(), Tarvel::CommandLine::usage);
            return 2;
        case Tarvel::CommandLine::Outcome::Run: break;
    }
    // Stopped before the game has touched anything: there is nothing to save.
    if (Tarvel::StopSignal::Requested()) return 0;
    if (!opt.dataDir.empty()) engine::DataFolder::SetRoot(opt.dataDir);
    auto dataLock = Tarvel::RunStatus::LockDataFolder();
    if (!dataLock) return 1;
    engine::Resources::AddRoot(ResourcesDir(argv[0]));

    Tarvel::GameLoop loop(OpenLevelAndStart);
    if (int status = loop.Prepare(opt)) return status;
    if (Tarvel::StopSignal::Requested()) return 0;
    Tarvel::Composition::Assemble();
    // Each phase gives way to a stop signal; the way out below saves what is pending.
    int status = Tarvel::StopSignal::Requested() ? 0 : loop.Start();
    if (status == 0) status = loop.Run(Tarvel::StopSignal::Requested);
    Tarvel::StopSignal::Ending();
    // Closing the game sends it to the background first, so that what runs on backgrounding (the come-back
    // reminders) happens on every way out.
    engine::Engine::SendApplicationFocus(false);
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationQuit();
    engine::Engine::Reset();
    // A failed script or screenshot says so first; otherwise a run in which a save failed exits 1.
    return status != 0 ? status : Tarvel::RunStatus::ExitStatus();
}
