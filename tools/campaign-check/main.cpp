// campaign-check: plays the campaign with the headless player and says which levels are not as they should be.
// The player's data lives in a fresh folder of its own for the run, so no saved game is read or changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "tools/campaign-check/CampaignCheck.h"

namespace {

// Where the run's data folder is made: the folder TMPDIR names, else the machine's memory-backed folder, else the
// system's temporary folder. The battles save the player's data some thirty times a level, each save flushed to
// its disk; the folder is removed at the end, so on a disk those flushes buy nothing and stall the run.
std::filesystem::path DataParent() {
    const char* named = std::getenv("TMPDIR");
    if (named && *named) return named;
    struct stat st{};
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : tmp;
}

}  // namespace

int main(int argc, char** argv) {
    Tarvel::CheckOptions options;
    std::string error;
    if (!Tarvel::CampaignCheck::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "campaign-check: %s\n%s", error.c_str(), Tarvel::CampaignCheck::usage);
        return 2;
    }
    if (options.help) {
        std::fputs(Tarvel::CampaignCheck::usage, stdout);
        return 0;
    }
    // The battles play no sound: the audio output stays silent without opening a device.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv[0]);
    engine::Resources::AddRoot(exe.parent_path().parent_path() / "resources");

    const std::filesystem::path parent = DataParent();
    std::string pattern = (parent / "campaign-check-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "campaign-check: cannot make a data folder in %s\n", parent.c_str());
        return 2;
    }
    const std::filesystem::path data = pattern;
    engine::DataFolder::SetRoot(data);
    // The battles' own log lines are not the check's output.
    if (!options.verbose) engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    int status = Tarvel::CampaignCheck::Run(options, stdout);
    std::filesystem::remove_all(data, ec);
    return status;
}
