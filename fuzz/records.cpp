// libFuzzer target: every record file the game keeps, read as the game reads it (DataPersistent), then written and
// read again: whatever the reader accepts must save and read back to the same bytes. The first input byte picks the
// record type, the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "game/progress/DailyRewardPersistentData.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/DroidData.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MapDatas.h"
#include "game/progress/MissionDataManager.h"
#include "game/progress/RewardDataManager.h"
#include "game/progress/ScheduleID.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/SettingData.h"
#include "game/data/TowerGroupData.h"
#include "game/progress/UserProfile.h"
#include "game/records/RecordTypes.h"
#include "game/services/FacebookUserData.h"

namespace {

using namespace Tarvel;

template <class T>
void RoundTrip(std::span<const uint8_t> file) {
    auto read = DataPersistent::ReadDataExist<T>(file);
    if (!read) return;
    std::vector<uint8_t> saved = engine::nrbf::WriteObject(*read);
    auto again = DataPersistent::ReadDataExist<T>(std::span<const uint8_t>(saved));
    if (!again || engine::nrbf::WriteObject(*again) != saved) std::abort();
}

using Check = void (*)(std::span<const uint8_t>);
const Check kRecords[] = {
    &RoundTrip<ItemData>,
    &RoundTrip<std::vector<TowerGroupData>>,
    &RoundTrip<DroidData>,
    &RoundTrip<LevelDatas>,
    &RoundTrip<MapDatas>,
    &RoundTrip<SettingData>,
    &RoundTrip<UserProfile>,
    &RoundTrip<std::vector<ScheduleTask>>,
    &RoundTrip<engine::Dictionary<ScheduleID, engine::DateTime>>,
    &RoundTrip<DailyRewardPersistentData>,
    &RoundTrip<MissionDataManager>,
    &RoundTrip<RewardDataManager>,
    &RoundTrip<FacebookUserData>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::Log::SetSink([](engine::LogLevel, std::string_view) {}), RegisterRecordTypes(), true);
    (void)ready;
    if (size == 0) return 0;
    kRecords[data[0] % std::size(kRecords)](std::span<const uint8_t>(data + 1, size - 1));
    return 0;
}
