// campaign-check: plays the campaign with the headless player and says which levels are not as they should be.
// The player's data lives in a fresh folder of its own for the run, so no saved game is read or changed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "tools/campaign-check/CampaignCheck.h"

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

    std::string pattern = (std::filesystem::temp_directory_path() / "campaign-check-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "campaign-check: cannot make a data folder in %s\n",
                     std::filesystem::temp_directory_path().c_str());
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
