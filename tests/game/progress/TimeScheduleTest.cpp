/*
 * Checks the two kinds of schedule: timers, which count sub-periods from a stored start time, and
 * clock resets, which run an action once a stored moment has passed. Init loads both from their
 * files, adds what the definitions lack and brings stored values into range; after that each frame
 * compares the clock resets with the current time. The tests move a fixed device clock by hand and
 * call Frame where a reset may fall due. Resetting the engine and building the schedule again over
 * the same folder plays a restart, so tests wanting a fresh start delete the files first.
 */
#include "game/progress/TimeSchedule.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

using Clock = engine::Dictionary<ScheduleID, engine::DateTime>;
// Both are in seconds, the unit that Advance and the period fields use.
constexpr double Hour = 3600, Day = 86400;

class TimeScheduleTest : public ProgressFixture {};

TEST_F(TimeScheduleTest, PeriodTextGivesTheTotalAndTheSubPeriod) {
    struct Case { const char* text; int32_t count; double total, one; };
    // The text reads days, hours, minutes, seconds. One day over 24 counts gives 86400 / 24 = 3600
    // seconds each, and 0:01:30:00 over 3 gives 5400 / 3 = 1800. A part that is not a number
    // counts 0 and the others still apply, so x:02:00:00 is 7200 seconds.
    for (auto c : std::vector<Case>{{"1:00:00:00", 24, Day, Hour},
                                    {"0:01:30:00", 3, 5400, 1800},
                                    {"x:02:00:00", 1, 2 * Hour, 2 * Hour},  // not a number counts 0
                                    {"0:00:00:10:99", 2, 10, 5},          // only four parts are read
                                    {"", 1, 0, 0}}) {
        ScheduleData d = Timer(ScheduleID::IdleReward, c.text, c.count);
        d.Init();
        EXPECT_DOUBLE_EQ(d.totalPeriodSeconds, c.total) << c.text;
        EXPECT_DOUBLE_EQ(d.onePeriodSeconds, c.one) << c.text;
    }
    engine::LogCapture log;
    // With a count of 0 the sub-period falls back to the whole period, here 3600 seconds, and a
    // log line tells of it.
    ScheduleData zero = Timer(ScheduleID::IdleReward, "0:01:00:00", 0);
    zero.Init();
    EXPECT_DOUBLE_EQ(zero.onePeriodSeconds, Hour) << "no sub-period of zero count, no division by zero";
    EXPECT_TRUE(log.Contains("timeUpCount 0"));
}

TEST_F(TimeScheduleTest, SubPeriodsCountUpToTheTotalAndNeverOnAClockSetBack) {
    TimeSchedule* schedule = Schedules({Timer(ScheduleID::IdleReward, "1:00:00:00", 24)});
    ScheduleTask* task = schedule->GetScheduleTask(ScheduleID::IdleReward);
    struct Step { double move; int32_t achieved; double remain; bool finished; };
    // The moves add up. After 90 minutes one full hour is achieved and 86400 - 5400 seconds
    // remain; another 22.5 hours make exactly 24. The last move lands two hours before the start,
    // which gives -2 achieved sub-periods and more than a full day remaining, so callers must
    // expect a negative count.
    for (auto [move, achieved, remain, finished] : std::vector<Step>{{90 * 60, 1, Day - 5400, false},
                                                                     {22.5 * Hour, 24, 0, true},
                                                                     {30 * Day, 24, 0, true},  // capped
                                                                     {-31 * Day - 2 * Hour, -2, Day + 2 * Hour, false}}) {
        Advance(move);
        EXPECT_EQ(task->achievedPeriodCount(), achieved) << "after moving " << move;
        EXPECT_DOUBLE_EQ(task->remainSeconds(), remain) << "after moving " << move;
        EXPECT_EQ(task->IsFinished(), finished) << "after moving " << move;
    }
}

TEST_F(TimeScheduleTest, AWholePeriodCountsEverySubPeriodWhateverTheDivisionRoundsTo) {
    struct Case { const char* period; int32_t count; };
    // A sub-period such as 3600 / 7 has no exact floating-point value, so dividing the total by it
    // may land just under 7, and cutting that down would lose the last sub-period. The timer would
    // then look finished with one reward fewer than its count. The 24 and 60 rows divide evenly
    // and serve as a comparison.
    for (auto c : std::vector<Case>{{"0:01:00:00", 7}, {"0:01:00:00", 14}, {"0:01:00:00", 49}, {"1:00:00:00", 24},
                                    {"0:10:00:00", 60}}) {
        SetLocal(2026, 3, 10, 12, 0, 0);
        TimeSchedule* schedule = Schedules({Timer(ScheduleID::PlayCard, c.period, c.count)});
        ScheduleTask* task = schedule->GetScheduleTask(ScheduleID::PlayCard);
        task->Init();
        Advance(task->data()->totalPeriodSeconds);
        EXPECT_EQ(task->achievedPeriodCount(), c.count) << c.period << " / " << c.count;
        EXPECT_TRUE(task->IsFinished()) << c.period << " / " << c.count;
        Advance(Day);
        EXPECT_EQ(task->achievedPeriodCount(), c.count) << c.period << " / " << c.count << ", capped";
        // The engine is reset and the file deleted so that the next row creates a task from its
        // own definition and does not load this one.
        engine::Engine::Reset();
        std::filesystem::remove(root / "TimeSchedulePath");
    }
}

TEST_F(TimeScheduleTest, DayBoundTimerEndsAtLocalMidnight) {
    struct Case { int startMonth, startDay, startHour, startMinute; double move; bool finished; double remain; };
    // A day-bound timer ends with the local date, not 24 hours after its start. Started at 23:59
    // it has 86400 - 86340 = 60 seconds left. With the clock a day back at 12:00, the remainder is
    // still counted to that day's midnight, which is 12 hours.
    for (auto c : std::vector<Case>{
             {3, 10, 23, 59, 0, false, 60},          // 86400 minus the seconds since midnight
             {3, 10, 23, 59, 60, true, 0},           // one minute later is a new day
             {12, 31, 23, 0, 1.5 * Hour, true, 0},   // a new year
             {3, 10, 0, 0, 23 * Hour, false, Hour},
             {3, 10, 12, 0, -Day, false, 12 * Hour},  // clock set back before the start: still running
         }) {
        // The clock has to be set before the schedule is built, because a new task takes its start
        // time from the clock during Init.
        SetLocal(2026, c.startMonth, c.startDay, c.startHour, c.startMinute, 0);
        engine::Engine::Reset();
        std::filesystem::remove(root / "TimeSchedulePath");
        TimeSchedule* schedule = Schedules({Timer(ScheduleID::DailyReward, "1:00:00:00", 1, true)});
        Advance(c.move);
        ScheduleTask* task = schedule->GetScheduleTask(ScheduleID::DailyReward);
        EXPECT_EQ(task->IsFinished(), c.finished) << c.startMonth << "/" << c.startDay << " +" << c.move;
        EXPECT_DOUBLE_EQ(task->remainSeconds(), c.remain) << c.startMonth << "/" << c.startDay << " +" << c.move;
    }
}

TEST_F(TimeScheduleTest, StringTimeShowsClockTextBelowADayAndDaysAndHoursFromThere) {
    struct Case { double seconds; const char* text; };
    // Rounding comes before the split into parts: 59.9996 becomes 60.000 and shows as a full
    // minute, where cutting it off would show 59 seconds. From one day on, minutes and seconds are
    // dropped, so 90061 seconds, which is 1 day, 1 hour and 61 seconds, reads as 1 days 1 hours.
    // Negative time shows as zero.
    for (auto [seconds, text] : std::vector<Case>{{59, "00:00:59"},
                                                  {3 * Hour + 7 * 60 + 45, "03:07:45"},
                                                  {59.9996, "00:01:00"},  // rounded to the millisecond
                                                  {90061, "1 days 1 hours"},
                                                  {2 * Day + 5 * Hour + 59, "2 days 5 hours"},
                                                  {-5, "00:00:00"}})
        EXPECT_EQ(TimeSchedule::GetStringTime(seconds), text) << seconds;
}

TEST_F(TimeScheduleTest, FirstStartWritesATaskPerTimerAndMidnightPerResetAndReadsThemBack) {
    TimeSchedule* schedule = Schedules({Timer(ScheduleID::IdleReward, "0:08:00:00", 8), Timer(ScheduleID::PlayCard, "0:01:00:00", 6)},
                                       {WeekdayReset(ScheduleID::EventTechFarm, {1, 3})});
    ASSERT_TRUE(Stored("TimeSchedulePath"));
    ASSERT_TRUE(Stored("TimeScheduleClock"));
    auto tasks = DataPersistent::ReadDataExist<std::vector<ScheduleTask>>("TimeSchedulePath");
    ASSERT_EQ(tasks->size(), 2u);
    // Tasks are stored in the order of their definitions, so the first is IdleReward, and its
    // start is the moment of the first Init.
    EXPECT_EQ((*tasks)[0].startTime, engine::DeviceClock::Now().ticks);
    auto clock = DataPersistent::ReadDataExist<Clock>("TimeScheduleClock");
    EXPECT_EQ(*clock->Find(ScheduleID::EventTechFarm), engine::DeviceClock::Today());
    EXPECT_EQ(TimeSchedule::GetScheduleClock(ScheduleID::EventTechFarm), engine::DeviceClock::Today());

    schedule->GetScheduleTask(ScheduleID::PlayCard)->usedPeriodCount = 3;
    // The used count is written out before the engine reset destroys the schedule, so that the
    // later one can read it back.
    schedule->Save();
    // The hour tells the two kinds of task apart: a restored one keeps the earlier start, while
    // the newly added one starts at the current time.
    Advance(Hour);
    engine::Engine::Reset();
    // A later build adds a timer: it gets a new task; the others come back as they were.
    TimeSchedule* later = Schedules({Timer(ScheduleID::IdleReward, "0:08:00:00", 8),
                                     Timer(ScheduleID::PlayCard, "0:01:00:00", 6),
                                     Timer(ScheduleID::Lucky_Spin_Free, "0:06:00:00", 1)},
                                    {WeekdayReset(ScheduleID::EventTechFarm, {1, 3})});
    EXPECT_EQ(later->GetScheduleTask(ScheduleID::PlayCard)->usedPeriodCount, 3);
    EXPECT_EQ(later->GetScheduleTask(ScheduleID::IdleReward)->startTime, (*tasks)[0].startTime);
    EXPECT_EQ(later->GetScheduleTask(ScheduleID::Lucky_Spin_Free)->startTime, engine::DeviceClock::Now().ticks);
    EXPECT_EQ(DataPersistent::ReadDataExist<std::vector<ScheduleTask>>("TimeSchedulePath")->size(), 3u);
}

TEST_F(TimeScheduleTest, StoredValuesOutsideTheirRangeAreTakenAsTheNearestSoundOneWithALogLine) {
    struct Case { int64_t start; int32_t used; int64_t clock; int64_t startAfter; int32_t usedAfter; int64_t clockAfter; };
    const int64_t lowest = std::numeric_limits<int64_t>::min(), highest = std::numeric_limits<int64_t>::max();
    const int64_t now = engine::DeviceClock::Now().ticks, last = engine::DateTime::MaxTicks;
    // Ticks are held to the range from 0 to DateTime::MaxTicks and the used count to the range
    // from 0 to the timer's own count, 60 here. The last row is already in range: it must pass
    // unchanged and without a log line.
    for (auto c : std::vector<Case>{{lowest, std::numeric_limits<int32_t>::min(), lowest, 0, 0, 0},
                                    {highest, std::numeric_limits<int32_t>::max(), highest, last, 60, last},
                                    {-1, -1, last + 1, 0, 0, last},
                                    {now, 7, now, now, 7, now}}) {
        SCOPED_TRACE(c.start);
        // The previous row's schedule must be gone before the files are overwritten, so that the
        // one built below loads this row's values.
        engine::Engine::Reset();
        ScheduleTask task(ScheduleID::PlayCard);
        task.startTime = c.start;
        task.usedPeriodCount = c.used;
        ASSERT_TRUE(DataPersistent::SaveData("TimeSchedulePath", std::vector<ScheduleTask>{task}));
        Clock clock;
        clock.Set(ScheduleID::EventTechFarm, engine::DateTime{c.clock, engine::DateTimeKind::Local});
        ASSERT_TRUE(DataPersistent::SaveData("TimeScheduleClock", clock));

        engine::LogCapture log;
        TimeSchedule* schedule = Schedules({Timer(ScheduleID::PlayCard, "0:10:00:00", 60)},
                                           {WeekdayReset(ScheduleID::EventTechFarm, {1, 3})});
        ScheduleTask* loaded = schedule->GetScheduleTask(ScheduleID::PlayCard);
        EXPECT_EQ(loaded->startTime, c.startAfter);
        EXPECT_EQ(loaded->usedPeriodCount, c.usedAfter);
        EXPECT_EQ(schedule->NextTimeResetClock.Find(ScheduleID::EventTechFarm)->ticks, c.clockAfter);
        // The log line is expected exactly when at least one of the three values had to be
        // changed.
        bool logged = c.start != c.startAfter || c.used != c.usedAfter || c.clock != c.clockAfter;
        EXPECT_EQ(log.Contains("TimeSchedule: "), logged);
        // The timers' arithmetic runs on the sound values (UBSan would stop an overflow here).
        EXPECT_GE(loaded->remainSeconds(), 0);
        (void)loaded->achievedPeriodCount();
        EXPECT_EQ(loaded->StartTime().Date().ticks % engine::TimeSpan::TicksPerDay, 0);
        // One frame also runs the clock reset on the corrected moment, including the two ends of
        // the range.
        Frame();
    }
}

TEST_F(TimeScheduleTest, LoadWritesOnlyWhenSomethingWasAdded) {
    auto timers = [] { return std::vector<ScheduleData>{Timer(ScheduleID::IdleReward, "0:08:00:00", 8)}; };
    std::vector<ScheduleDataClock> clocks = {SpanReset(ScheduleID::EventTechFarm, 0, 1, 0)};
    Schedules(timers(), clocks);
    // The files are dated an hour back so that any rewrite shows as a newer time, even when the
    // content written would be identical.
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* key : {"TimeSchedulePath", "TimeScheduleClock"}) std::filesystem::last_write_time(root / key, old);

    engine::Engine::Reset();
    Schedules(timers(), clocks);
    EXPECT_EQ(std::filesystem::last_write_time(root / "TimeSchedulePath"), old);
    EXPECT_EQ(std::filesystem::last_write_time(root / "TimeScheduleClock"), old);

    engine::Engine::Reset();
    // Deleting just one of the two files checks that a missing clock file is created again
    // although the definitions are unchanged.
    std::filesystem::remove(root / "TimeScheduleClock");
    Schedules(timers(), clocks);
    EXPECT_TRUE(Stored("TimeScheduleClock"));
}

// Counts the resets of one clock schedule through the events popup's refresh.
struct ResetCounter {
    // Constructing the counter wires a new double into the game scope, so it has to exist before
    // the first frame that may run a reset. The scope owns the double, and this struct only refers
    // to it.
    ResetCounter() : screens(WireDouble<EventsRefresh, EventsRefreshDouble>()) {}
    int count() const { return screens.eventRefreshes; }
    EventsRefreshDouble& screens;
};

TEST_F(TimeScheduleTest, TimeSpanResetRunsOncePerSpanAndNotAgainOnAClockSetBack) {
    ResetCounter resets;
    Schedules({}, {SpanReset(ScheduleID::EventTechFarm, 0, 1, 30)});
    struct Step { double move; int frames; int total; };
    // The first reset runs at 05:00 UTC and sets the next to 06:30, so 90 minutes less a second is
    // too early and one second more is due. The next is then 08:00. Going back ten hours and
    // returning to 06:30 runs nothing, and 90 minutes later the third reset falls due. Several
    // frames at one moment still give a single reset.
    for (auto [move, frames, total] : std::vector<Step>{{0, 3, 1},           // seeded at midnight: due at once
                                                        {90 * 60 - 1, 2, 1},
                                                        {1, 2, 2},
                                                        {-10 * Hour, 5, 2},  // set back: nothing runs twice
                                                        {10 * Hour, 1, 2},
                                                        {90 * 60, 1, 3}}) {
        Advance(move);
        for (int i = 0; i < frames; ++i) Frame();
        EXPECT_EQ(resets.count(), total) << "after moving " << move;
    }
    auto stored = DataPersistent::ReadDataExist<Clock>("TimeScheduleClock");
    // The next moment is counted from the time the reset ran, not from the missed one. Only ticks
    // are compared, which leaves the kind of the two times out of it.
    EXPECT_EQ(stored->Find(ScheduleID::EventTechFarm)->ticks, (engine::DeviceClock::UtcNow() + engine::TimeSpan::FromMinutes(90)).ticks);
}

TEST_F(TimeScheduleTest, WeekdayResetStoresLocalMidnightOfTheNextListedDay) {
    // Local Tuesday 12:00 is 05:00 UTC. Clock resets compare the UTC clock with the stored local midnight.
    ResetCounter resets;
    // Tuesday is 2 and Wednesday 3 in the list. The clock entry starts at Tuesday's local
    // midnight, which has already passed, so the first frame resets and stores the 11th at 00:00.
    TimeSchedule* schedule = Schedules({}, {WeekdayReset(ScheduleID::EventTowerTrainee, {3})});
    Frame();
    EXPECT_EQ(resets.count(), 1);
    auto wednesday = engine::DateTime::FromParts(2026, 3, 11, 0, 0, 0, engine::DateTimeKind::Local);
    EXPECT_EQ(*schedule->NextTimeResetClock.Find(ScheduleID::EventTowerTrainee), *wednesday);

    SetLocal(2026, 3, 11, 6, 59, 0);  // 23:59 UTC on Tuesday
    Frame();
    EXPECT_EQ(resets.count(), 1);
    // At 07:00 local time the UTC clock reads exactly 00:00 on the 11th, equal to the stored
    // moment. Equality already counts as due.
    SetLocal(2026, 3, 11, 7, 0, 0);
    Frame();
    EXPECT_EQ(resets.count(), 2);
    // With no listed day after today the next reset is the next day.
    auto thursday = engine::DateTime::FromParts(2026, 3, 12, 0, 0, 0, engine::DateTimeKind::Local);
    EXPECT_EQ(*schedule->NextTimeResetClock.Find(ScheduleID::EventTowerTrainee), *thursday);
}

TEST_F(TimeScheduleTest, NoResetRunsAndNothingIsWrittenBeforeTheFirstLoad) {
    Schedules({Timer(ScheduleID::IdleReward, "0:08:00:00", 8)}, {SpanReset(ScheduleID::EventTechFarm, 0, 1, 0)});
    auto stored = std::filesystem::file_size(root / "TimeSchedulePath");
    engine::Engine::Reset();
    // The engine reset destroyed the fixture's items, and the player double hands out whatever
    // this member refers to, so it is filled again before the resets need it.
    items = Create<ItemManager>("Items");
    items->Load();
    ResetCounter resets;
    auto* schedule = Create<TimeSchedule>("TimeSchedule");
    schedule->scheduleDatasClock = {SpanReset(ScheduleID::EventTechFarm, 0, 1, 0)};
    // Three hours are well past the one-hour span, so a reset is overdue and only the absence of
    // Init holds it back.
    Advance(3 * Hour);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(std::filesystem::file_size(root / "TimeSchedulePath"), stored);
    // Init reads the stored clock, still at the midnight it was first given, so the next frame
    // resets at once. This schedule defines no timers, yet the stored IdleReward task is loaded
    // and kept.
    schedule->Init();
    Frame();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(schedule->scheduleTasks.size(), 1u) << "the stored task survived";
}

TEST_F(TimeScheduleTest, WeekdayResetWithoutDaysIsLoggedAndDaily) {
    // Capturing starts before the schedule is built, so the line is seen whether Init or the first
    // reset writes it.
    engine::LogCapture log;
    TimeSchedule* schedule = Schedules({}, {WeekdayReset(ScheduleID::EventTowerTrainee, {})});
    Frame();
    auto tomorrow = engine::DateTime::FromParts(2026, 3, 11, 0, 0, 0, engine::DateTimeKind::Local);
    EXPECT_EQ(*schedule->NextTimeResetClock.Find(ScheduleID::EventTowerTrainee), *tomorrow);
    EXPECT_TRUE(log.Contains("no weekday listed"));
}

TEST_F(TimeScheduleTest, ClockResetActions) {
    struct Case {
        ScheduleID id;
        std::vector<ItemValue> before, after;
        std::vector<int> quests;  // tiers refreshed
        int events;
        bool saved;
    };
    using I = ItemID;
    // For the quest tiers 0, 1 and 2, the Wait item decides. Missing, -1, 0 or 1, it ends at 1 and
    // the tier is refreshed; at 2 it is left alone without a refresh. That is why the daily quest
    // row refreshes tiers 0 and 2 but still refills the attempts of all three. DailyReward has no
    // clock action, so its row expects no change and no save.
    const std::vector<Case> cases = {
        {ScheduleID::EventTowerTrainee, {{I::TowerTraineeAttempt, 2}}, {{I::TowerTraineeAttempt, 0}}, {}, 1, true},
        {ScheduleID::EventTechFarm, {{I::TechFarmAttempt, 3}}, {{I::TechFarmAttempt, 0}}, {}, 1, true},
        {ScheduleID::EventDailyQuest,
         {{I::QuestJuniorAttempt, 0}, {I::QuestMidlevelAttemptWait, 2}, {I::QuestSeniorAttemptWait, 1}},
         {{I::QuestJuniorAttempt, 3}, {I::QuestMidlevelAttempt, 2}, {I::QuestSeniorAttempt, 1},
          {I::QuestJuniorAttemptWait, 1}, {I::QuestMidlevelAttemptWait, 2}, {I::QuestSeniorAttemptWait, 1}},
         {0, 2}, 0, true},
        {ScheduleID::EventQuestJunior, {{I::QuestJuniorAttemptWait, 0}}, {{I::QuestJuniorAttemptWait, 1}}, {0}, 0, true},
        {ScheduleID::EventQuestMidlevel, {{I::QuestMidlevelAttemptWait, 2}}, {{I::QuestMidlevelAttemptWait, 2}}, {}, 0,
         false},
        {ScheduleID::EventQuestSenior, {{I::QuestSeniorAttemptWait, -1}}, {{I::QuestSeniorAttemptWait, 1}}, {2}, 0, true},
        {ScheduleID::DailyReward, {{I::TechFarmAttempt, 3}}, {{I::TechFarmAttempt, 3}}, {}, 0, false},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        std::filesystem::remove(root / "ItemDataPath");
        items = engine::GameObject::Create("Items")->AddComponent<ItemManager>();
        items->Load();
        // Any file that Load left is removed, so one found at the end must come from the reset
        // action. Setting the items below must not write the file either, or the rows that expect
        // no save would fail.
        std::filesystem::remove(root / "ItemDataPath");
        for (ItemValue v : c.before) items->Item(v.item, v.value);
        // A new double for each row starts with empty records, so refreshes do not add up across
        // the rows.
        auto& screens = WireDouble<EventsRefresh, EventsRefreshDouble>();

        // The action is called directly, with no definitions and no frame, so each row sees the
        // effect of its own schedule only.
        Schedules({})->DoTaskClock(c.id, true);
        for (ItemValue v : c.after) EXPECT_EQ(items->Item(v.item), v.value) << int(c.id) << " item " << int(v.item);
        EXPECT_EQ(screens.questRefreshes, c.quests) << int(c.id);
        EXPECT_EQ(screens.eventRefreshes, c.events) << int(c.id);
        EXPECT_EQ(Stored("ItemDataPath"), c.saved) << int(c.id);
    }
}

}  // namespace
}  // namespace Tarvel
