// The authored manager templates under content/Managers: complete, consistent, and a first start with them writes
// every default record, which a second start reads back unchanged.
#include <gtest/gtest.h>

#include <set>

#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/SpecialOffersManager.h"
#include "game/progress/WeeklyMissionManager.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

using ProgressContentTest = ProgressFixture;

// Loads the authored schedule and checks both of its tables. Timers are counted in seconds and
// need a positive length, both for the whole period and for one part of it. Clock entries come in
// two kinds, with different fields that matter.
TEST_F(ProgressContentTest, SchedulesDefineEveryTimerAndEveryClockReset) {
    auto* schedule = Spawn<TimeSchedule>(TimeSchedule::AssetPath);
    ASSERT_NE(schedule, nullptr);
    schedule->Init();
    std::set<int> timers, clocks;
    for (const ScheduleData& d : schedule->scheduleDatas) {
        // insert returns false in second when the id is already in the set, which is how a
        // duplicate is caught.
        EXPECT_TRUE(timers.insert(int(d.id)).second) << "timer " << int(d.id) << " twice";
        EXPECT_GT(d.totalPeriodSeconds, 0) << int(d.id);
        EXPECT_GT(d.onePeriodSeconds, 0) << int(d.id);
    }
    for (const ScheduleDataClock& c : schedule->scheduleDatasClock) {
        EXPECT_TRUE(clocks.insert(int(c.id)).second) << "clock " << int(c.id) << " twice";
        // A time-span entry needs a length above zero, summed here in minutes: a day counts 1440
        // and an hour 60. The other kind resets on weekdays and would have no reset without at
        // least one.
        if (c.isTimeSpan) {
            EXPECT_GT(c.day * 1440 + c.hour * 60 + c.minute, 0) << int(c.id);
        } else {
            EXPECT_FALSE(c.days.empty()) << int(c.id);
        }
        for (int32_t d : c.days) EXPECT_TRUE(d >= 0 && d <= 6) << int(c.id);
        EXPECT_TRUE(std::is_sorted(c.days.begin(), c.days.end())) << int(c.id);
    }
    // The expected timer ids are 0 and 2 to 18, without 1. The clock ids 19 to 24 follow on, so
    // the two tables share no id. A timer added to or removed from the content needs the same
    // change here.
    std::set<int> expectedTimers = {0};
    for (int id = 2; id <= 18; ++id) expectedTimers.insert(id);
    EXPECT_EQ(timers, expectedTimers);
    EXPECT_EQ(clocks, (std::set<int>{19, 20, 21, 22, 23, 24}));
}

// The three pools go through one loop by way of the shared base type. The last column is the
// length of the list, and a pool must be at least that long, because a draw from a smaller pool is
// refused.
TEST_F(ProgressContentTest, MissionPoolsFillTheirListsWithCompleteMissions) {
    struct Case { std::string_view asset; MissionType type; ScheduleID schedule; size_t count; };
    for (auto c : std::vector<Case>{{DailyMissionManager::AssetPath, MissionType::Daily, ScheduleID::Daily_Mission, 12},
                                    {WeeklyMissionManager::AssetPath, MissionType::Weekly, ScheduleID::Weekly_Mission, 12},
                                    {AchievementManager::AssetPath, MissionType::Achievement, ScheduleID::None, 6}}) {
        auto* m = Spawn<BaseMissionManager>(c.asset);
        ASSERT_NE(m, nullptr) << c.asset;
        const MissionSettingObject& pool = m->missionSettingObject;
        EXPECT_EQ(pool.missionType, c.type) << c.asset;
        EXPECT_EQ(pool.scheduleID, c.schedule) << c.asset;
        EXPECT_GE(pool.missionSettings.size(), c.count) << c.asset;
        std::set<MissionID> ids;
        for (const MissionSetting& s : pool.missionSettings) {
            EXPECT_TRUE(ids.insert(s.iD).second) << c.asset << " repeats " << int(s.iD);
            EXPECT_NE(s.iD, MissionID::None) << c.asset;
            // The requirement of the current step replaces {n} in the shown text, so a description
            // without it would not tell the player how many are needed.
            EXPECT_NE(s.description.find("{n}"), std::string::npos) << c.asset << " " << int(s.iD);
            EXPECT_FALSE(s.requiredCount.empty()) << c.asset << " " << int(s.iD);
            // Later steps may not ask for less than earlier ones; equal neighbours pass this
            // check.
            EXPECT_TRUE(std::is_sorted(s.requiredCount.begin(), s.requiredCount.end())) << int(s.iD);
            for (int32_t r : s.requiredCount) EXPECT_GT(r, 0) << c.asset << " " << int(s.iD);
            // Both vectors are read by step, so a shorter gemReward would leave a step without its
            // entry.
            EXPECT_EQ(s.gemReward.size(), s.requiredCount.size()) << c.asset << " " << int(s.iD);
            // Achievements pay in gems and have no point track, so their gems must be positive.
            // Daily and weekly missions fill a point track, so there the points must be.
            if (c.type == MissionType::Achievement) {
                for (int32_t g : s.gemReward) EXPECT_GT(g, 0) << int(s.iD);
            } else {
                EXPECT_GT(s.point, 0) << c.asset << " " << int(s.iD);
            }
        }
    }
}

TEST_F(ProgressContentTest, DailyRewardCalendarIsWholeWeeksNumberedInOrder) {
    auto* m = Spawn<DailyRewardManager>(DailyRewardManager::AssetPath);
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->datas.empty());
    // A part week would fail here: 28 entries pass, 30 do not.
    EXPECT_EQ(m->datas.size() % 7, 0u);
    for (size_t i = 0; i < m->datas.size(); ++i) {
        // Days count from zero and equal their index, so the first entry is day 0.
        EXPECT_EQ(m->datas[i].day, int32_t(i));
        EXPECT_FALSE(m->datas[i].itemValues.empty()) << i;
        for (const ItemValue& v : m->datas[i].itemValues) EXPECT_GT(v.value, 0) << i;
    }
}

// Takes a copy of the offers, runs Validate on it and compares it with the authored data. Equal
// fields mean that the content is already in the form Validate produces, so nothing is corrected
// when the game loads it.
TEST_F(ProgressContentTest, OffersAreValidVideoPacksOnDefinedTimers) {
    auto* schedule = Spawn<TimeSchedule>(TimeSchedule::AssetPath);
    auto* m = Spawn<SpecialOffersManager>(SpecialOffersManager::AssetPath);
    ASSERT_NE(m, nullptr);
    SpecialOfferData validated = m->offerData;
    validated.Validate();
    std::set<SpecialOfferGroupType> types;
    for (size_t g = 0; g < m->offerData.specialOfferGroups.size(); ++g) {
        const SpecialOfferGroup& group = m->offerData.specialOfferGroups[g];
        types.insert(group.groupType);
        ASSERT_FALSE(group.packs.empty());
        for (size_t p = 0; p < group.packs.size(); ++p) {
            const SpecialOfferPackSetting& pack = group.packs[p];
            // Both sides are read with the same indexes, so the comparison relies on Validate
            // keeping the order of groups and packs.
            const SpecialOfferPackSetting& valid = validated.specialOfferGroups[g].packs[p];
            EXPECT_EQ(pack.name, valid.name);
            EXPECT_EQ(pack.groupType, valid.groupType) << pack.name;
            EXPECT_EQ(pack.scheduleID, valid.scheduleID) << pack.name;
            EXPECT_EQ(pack.limit, valid.limit) << pack.name;
            EXPECT_EQ(pack.itemPrice, ItemID::Ads) << pack.name;
            EXPECT_TRUE(std::any_of(pack.itemValues.begin(), pack.itemValues.end(),
                                    [](const ItemValue& v) { return v.item == ItemID::Coin; }))
                << pack.name << " has no coin entry";
            // ScheduleID::None marks a pack without a timer. Any other id must be defined in the
            // authored schedule, or the pack would refer to a timer that does not exist.
            if (pack.scheduleID != ScheduleID::None) {
                EXPECT_NE(schedule->GetScheduleData(pack.scheduleID), nullptr) << pack.name;
            }
        }
    }
    // A set counts a repeated type once, so this asks for three different group types, not three
    // groups.
    EXPECT_EQ(types.size(), 3u);
}

TEST_F(ProgressContentTest, FirstStartWritesEveryDefaultAndTheNextStartReadsThemBackUnchanged) {
    // Used for both starts, so they differ only in the stored records and the clock. TimeSchedule
    // comes first because the managers after it depend on its timers.
    auto start = [] {
        Spawn<TimeSchedule>(TimeSchedule::AssetPath)->Init();
        Spawn<DailyRewardManager>(DailyRewardManager::AssetPath)->Init();
        Spawn<DailyMissionManager>(DailyMissionManager::AssetPath)->Load();
        Spawn<WeeklyMissionManager>(WeeklyMissionManager::AssetPath)->Load();
        Spawn<AchievementManager>(AchievementManager::AssetPath)->Load();
    };
    start();
    // Achievements have one record here and no reward record, unlike the daily and weekly lists,
    // which have two.
    const char* keys[] = {"TimeSchedulePath", "TimeScheduleClock", "DailyRewardPersistentDataPath",
                          "DailyMissionDataManagerPath", "DailyMissionRewardPath", "WeeklyMissionDataManagerPath",
                          "WeeklyMissionRewardPath", "AchievementDataManagerPath"};
    // With the file times an hour in the past, a record written again by the second start is
    // noticed even if its content did not change.
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* key : keys) {
        ASSERT_TRUE(Stored(key)) << key;
        std::filesystem::last_write_time(root / key, old);
    }
    auto daily = DataPersistent::ReadDataExist<MissionDataManager>("DailyMissionDataManagerPath");
    EXPECT_EQ(daily->activeIds.size(), 12u);

    engine::Engine::Reset();
    // The second start happens an hour later, which by itself must not cause a write.
    Advance(3600);
    start();
    for (const char* key : keys) EXPECT_EQ(std::filesystem::last_write_time(root / key), old) << key << " rewritten";
    // The ids drawn in the first start, held in memory since then, must be the ones the new
    // manager uses.
    EXPECT_EQ(DailyMissionManager::Instance()->missionDataManager->activeIds, daily->activeIds);
}

}  // namespace
}  // namespace Tarvel
