// libFuzzer target: settings.json as the settings store reads it. What it accepts must read the same after a save
// and a restart; what it refuses is moved aside and never written over.
#include <cstdlib>
#include <string>

#include "engine/store/FileIO.h"
#include "engine/store/Settings.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto path = fuzz::PutFile("settings.json", data, size);
    engine::Settings::Reload();
    const char* keys[] = {"install_id", "first_session", "EnableNotification", "cloud.folder", "x"};
    std::string before;
    for (const char* k : keys)
        before += std::to_string(engine::Settings::GetInt(k, -7)) + "|" + engine::Settings::GetString(k, "?") + "|" +
                  std::to_string(engine::Settings::GetFloat(k, -7.5f)) + "\n";
    bool readable = engine::FileExists(path);  // a refused file has been moved aside
    if (!readable) return 0;
    if (!engine::Settings::Save()) std::abort();
    engine::Settings::Reload();
    std::string after;
    for (const char* k : keys)
        after += std::to_string(engine::Settings::GetInt(k, -7)) + "|" + engine::Settings::GetString(k, "?") + "|" +
                 std::to_string(engine::Settings::GetFloat(k, -7.5f)) + "\n";
    if (after != before) std::abort();
    return 0;
}
