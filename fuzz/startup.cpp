// libFuzzer target: one record file of the player's data folder, then a start of the game's managers on it: the
// load, the clock resets, the timers and the rewards run a few frames on whatever the file holds (UBSan stops an
// overflow, ASan a bad access). The first input byte picks the record file, the rest is its content; every other
// file starts absent, so the managers write their defaults.
#include <cstdint>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "fuzz/FuzzFolder.h"
#include "game/data/Tables.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"

namespace {

const char* const kFiles[] = {
    "ItemDataPath", "TowerDataPath", "DroidDataPath", "LevelDataPath", "MapDataPath", "SettingDataPath",
    "UserProfileManagerDataPath", "TimeSchedulePath", "TimeScheduleClock", "DailyRewardPersistentDataPath",
    "DailyMissionDataManagerPath", "DailyMissionRewardPath", "WeeklyMissionDataManagerPath",
    "WeeklyMissionRewardPath", "AchievementDataManagerPath", "FacebookUserDataPath"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::DataFolder();
        engine::Resources::AddRoot(TARVEL_RESOURCES_DIR);
        engine::DeviceClock::SetLocalOffsetForTests(60);
        engine::SceneManager::RegisterScene("MenuScene", [](engine::Scene&) {});
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    fuzz::PutFile(kFiles[data[0] % std::size(kFiles)], data + 1, size - 1);
    engine::Settings::Reload();
    engine::DeviceClock::SetFixedUtc(*engine::DateTime::FromParts(2026, 12, 26, 10, 0, 0, engine::DateTimeKind::Utc));
    Tarvel::GameManagers::Build();
    if (auto* userData = Tarvel::UserData::Instance()) userData->Init();
    for (int frame = 0; frame < 3; ++frame) {
        engine::DeviceClock::Advance(engine::TimeSpan::FromHours(9));
        engine::Engine::Frame(1.0f / 60.0f);
    }
    engine::Engine::Reset();
    engine::Templates::Clear();
    return 0;
}
