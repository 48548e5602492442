/*
 * Takes a reward calendar through stored days, claims, page states and restarts. The tests get
 * their manager from one helper, which sets up the timer, fills the entries and only then calls
 * Init. The day, the first-claim flag and the popup day live in a record on the disk, so a test
 * plays a later start by resetting the engine and building a second calendar over the same record.
 * Time passes only where a test moves the clock or forces the timer to finish.
 */
#include "game/progress/DailyRewardManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

class DailyRewardManagerTest : public ProgressFixture {
protected:
    // A calendar of `days` entries on a day-bound DailyReward timer.
    DailyRewardManager* Calendar(int days) {
        Schedules({Timer(ScheduleID::DailyReward, "1:00:00:00", 1, true)});
        auto* m = Create<DailyRewardManager>();
        // Days count from zero and entry i pays 100 * (i + 1) coins: day 0 gives 100, day 27 gives
        // 2800.
        for (int i = 0; i < days; ++i) m->datas.push_back({i, {{ItemID::Coin, 100 * (i + 1)}}});
        m->Init();
        return m;
    }
};

TEST_F(DailyRewardManagerTest, AStoredDayOutsideTheCalendarStartsAtTheFirstDayAndAClaimStillMovesOn) {
    // The last day of 28 is 27, so 28 is the first value past the end and -1 the last before the
    // start.
    for (int32_t stored : {-1, 28, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(stored);
        engine::Engine::Reset();
        DailyRewardPersistentData data;
        data.Day = stored;
        ASSERT_TRUE(DataPersistent::SaveData("DailyRewardPersistentDataPath", data));
        engine::LogCapture log;
        auto* m = Calendar(28);
        EXPECT_EQ(m->Day(), 0);
        EXPECT_TRUE(log.Contains("is not a reward day"));
        // The claim counts on from the day fallen back to, 0 to 1, and not from the stored value,
        // where the largest int32 would overflow.
        m->ClaimReward();
        EXPECT_EQ(m->Day(), 1);
    }
}

TEST_F(DailyRewardManagerTest, FirstStartWritesTheDefaultRecordAndALaterStartReadsItBack) {
    auto* m = Calendar(28);
    // No setter or claim has run yet, so this record can only come from the start itself.
    auto stored = DataPersistent::ReadDataExist<DailyRewardPersistentData>("DailyRewardPersistentDataPath");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Day, 0);
    EXPECT_FALSE(stored->ClaimFirstReward);
    EXPECT_EQ(stored->OpenPopupDay, 0);

    // No save call follows these setters, so the values must reach the record without one.
    m->Day(5);
    m->ClaimFirstReward(true);
    m->OpenPopupDay(69);
    engine::Engine::Reset();
    auto* again = Calendar(28);
    EXPECT_EQ(again->Day(), 5);
    EXPECT_TRUE(again->ClaimFirstReward());
    EXPECT_EQ(again->OpenPopupDay(), 69);
}

TEST_F(DailyRewardManagerTest, EntryStatesFollowTheDayAndTheTimer) {
    auto* m = Calendar(28);
    m->Day(3);
    m->ClaimReward();  // day 4, timer restarted
    auto page = m->GetRewardDatas();
    ASSERT_EQ(page.size(), 7u);
    using S = DailyRewardState;
    struct Case { double move; std::vector<S> states; };
    for (auto [move, states] : std::vector<Case>{
             {0, {S::Claimed, S::Claimed, S::Claimed, S::Claimed, S::CountDown, S::NotAchieve, S::NotAchieve}},
             {12 * 3600, {S::Claimed, S::Claimed, S::Claimed, S::Claimed, S::Achieved, S::NotAchieve, S::NotAchieve}}}) {
        Advance(move);  // 12:00 + 12 h is the next local day
        // The page was fetched before the clock moved, so its entries must work out their state
        // when asked: entry 4 goes from CountDown to Achieved in the same objects.
        for (size_t i = 0; i < 7; ++i) EXPECT_EQ(page[i]->state(), states[i]) << "entry " << i << " +" << move;
        EXPECT_EQ(m->HasAchievedReward(), move > 0);
    }
}

TEST_F(DailyRewardManagerTest, ClaimMovesToTheNextDayWrapsAfterTheLastAndRestartsTheTimer) {
    auto* m = Calendar(28);
    int claims = 0;
    auto& services = WireDouble<ProgressServices, ProgressServicesDouble>();
    m->OnClaimReward.Subscribe([&] { ++claims; });
    struct Case { int32_t day; int32_t next; int32_t firstOfPage; };
    // A page holds seven days: claiming day 6 opens the page that starts at 7, and claiming day 27
    // wraps to day 0.
    for (auto [day, next, first] : std::vector<Case>{{0, 1, 0}, {6, 7, 7}, {20, 21, 21}, {27, 0, 0}}) {
        m->Day(day);
        m->ForceFinish();
        ASSERT_TRUE(m->IsFinished());
        m->ClaimReward();
        EXPECT_EQ(m->Day(), next);
        EXPECT_EQ(m->GetRewardDatas().front()->day, first) << "claimed day " << day;
        EXPECT_FALSE(m->IsFinished()) << "the timer restarts and the forced finish ends";
        EXPECT_EQ(DataPersistent::ReadDataExist<DailyRewardPersistentData>("DailyRewardPersistentDataPath")->Day, next);
    }
    EXPECT_EQ(claims, 4);
    EXPECT_EQ(services.dailyGiftNotifications, 4);
}

TEST_F(DailyRewardManagerTest, DaysOutsideTheCalendarGiveTheFirstDay) {
    auto* m = Calendar(14);
    for (int32_t day : {14, 99, -1}) {
        // Starting from day 3 shows that the 0 comes from the rejected day and was not there
        // already.
        m->Day(3);
        m->Day(day);
        EXPECT_EQ(m->Day(), 0) << day;
    }
    auto* empty = Calendar(0);
    EXPECT_TRUE(empty->GetRewardDatas().empty());
    EXPECT_FALSE(empty->HasAchievedReward());
}

TEST_F(DailyRewardManagerTest, AForcedFinishIsNotStored) {
    auto* m = Calendar(7);
    m->ForceFinish();
    EXPECT_TRUE(m->IsFinished());
    EXPECT_EQ(m->GetRemainTime(), "00:00:00");
    engine::Engine::Reset();
    auto* again = Calendar(7);
    EXPECT_FALSE(again->IsFinished());
    // The timer is bound to the day: started at 12:00 it ends at midnight, so 12 hours remain and
    // not 24.
    EXPECT_EQ(again->GetRemainTime(), "12:00:00");
}

}  // namespace
}  // namespace Tarvel
