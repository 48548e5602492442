// Every record-file fixture, written by the standard serializer, binds to our record classes and survives our writer.
#include <gtest/gtest.h>

#include "game/progress/DailyRewardPersistentData.h"
#include "game/progress/DroidData.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MapDatas.h"
#include "game/progress/MissionDataManager.h"
#include "game/progress/RewardDataManager.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/SettingData.h"
#include "game/data/TowerGroupData.h"
#include "game/progress/UserProfile.h"
#include "game/tutorial/TutorialData.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

using fixture::ExpectFixtureRoundTrip;

// Each call pairs one fixture with the type that has to decode it, so the template argument
// carries the check: a type whose fields no longer match the stored text fails on its own line.
// Three of the files have no record class at their root: the tower data and the schedule tasks are
// bare lists, and the schedule clock is a dictionary from ScheduleID to DateTime. They must be
// decoded as those containers, not as their element types. A newly added record file is covered
// here only once it has its own line.
TEST(RecordFixtures, DecodeIntoOurRecordsAndRewriteToTheSameValues) {
    ExpectFixtureRoundTrip<ItemData>("saves/ItemDataPath");
    ExpectFixtureRoundTrip<std::vector<TowerGroupData>>("saves/TowerDataPath");
    ExpectFixtureRoundTrip<DroidData>("saves/DroidDataPath");
    ExpectFixtureRoundTrip<LevelDatas>("saves/LevelDataPath");
    ExpectFixtureRoundTrip<MapDatas>("saves/MapDataPath");
    ExpectFixtureRoundTrip<SettingData>("saves/SettingDataPath");
    ExpectFixtureRoundTrip<UserProfile>("saves/UserProfileManagerDataPath");
    ExpectFixtureRoundTrip<std::vector<ScheduleTask>>("saves/TimeSchedulePath");
    ExpectFixtureRoundTrip<engine::Dictionary<ScheduleID, engine::DateTime>>("saves/TimeScheduleClock");
    ExpectFixtureRoundTrip<DailyRewardPersistentData>("saves/DailyRewardPersistentDataPath");
    ExpectFixtureRoundTrip<MissionDataManager>("saves/DailyMissionDataManagerPath");
    ExpectFixtureRoundTrip<RewardDataManager>("saves/DailyMissionRewardPath");
    ExpectFixtureRoundTrip<TutorialData>("saves/Tutorial.quor");
}

}  // namespace
}  // namespace Tarvel
