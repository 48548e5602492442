/*
 * Owns the running timers and the next times of the clock resets. Init prepares the definitions
 * and calls Load, which reads both files, completes them from the definitions and brings stored
 * values into range. From then on the per-frame update finds due resets, stores their next time,
 * changes the player's items through DoTaskClock and saves. Tasks hold pointers to their
 * definitions, so the definition list must keep its place while tasks exist.
 */
#include "game/progress/TimeSchedule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "game/data/GameConfigTable.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/ProgressScreens.h"

namespace Tarvel {

namespace {
// The events popup redraws what a reset changed.
void RefreshEvents() {
    // Without an events popup in the scope there is nothing to redraw and the call does nothing.
    if (EventsRefresh* events = GameScope().Find<EventsRefresh>()) events->RefreshEvents();
}
void RefreshQuest(int tier) {
    if (EventsRefresh* events = GameScope().Find<EventsRefresh>()) events->RefreshQuest(tier);
}
}  // namespace

void TimeSchedule::Init() {
    // Load limits the stored counts by these definitions, so they are initialised first.
    for (ScheduleData& d : scheduleDatas) d.Init();
    Load();
}

namespace {
// A stored date-time outside the calendar (before 0001-01-01 or after 9999-12-31) is taken as the nearest end.
void ClampTicks(int64_t& ticks, const std::string& what) {
    int64_t clamped = std::clamp<int64_t>(ticks, 0, engine::DateTime::MaxTicks);
    if (clamped == ticks) return;
    engine::Log::Error("TimeSchedule: " + what + " holds the time " + std::to_string(ticks) +
                       ", outside the calendar; taken as " + std::to_string(clamped));
    ticks = clamped;
}
}  // namespace

void TimeSchedule::ClampStored(ScheduleTask& task) {
    std::string what = "the timer " + std::to_string(int(task.id));
    ClampTicks(task.startTime, what);
    // The cached date-time is derived from startTime and would otherwise keep the value from
    // before the clamp.
    task.startTimeCache.reset();
    // With a timeUpCount of 7 a stored 9 becomes 7 and a stored -1 becomes 0. Raising a negative
    // timeUpCount to 0 keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A task without a definition has only the lower bound.
    int32_t most = task._data ? std::max(task._data->timeUpCount, 0) : std::numeric_limits<int32_t>::max();
    int32_t used = std::clamp(task.usedPeriodCount, 0, most);
    if (used != task.usedPeriodCount) {
        engine::Log::Error("TimeSchedule: " + what + " counts " + std::to_string(task.usedPeriodCount) +
                           " used sub-periods; taken as " + std::to_string(used));
        task.usedPeriodCount = used;
    }
}

void TimeSchedule::ClampStored(const std::string& id, engine::DateTime& when) {
    ClampTicks(when.ticks, "the clock reset " + id);
}

void TimeSchedule::Load() {
    scheduleTasks = DataPersistent::ReadDataExist<std::vector<ScheduleTask>>(TimeSchedulePath).value_or(
        std::vector<ScheduleTask>{});
    NextTimeResetClock =
        DataPersistent::ReadDataExist<engine::Dictionary<ScheduleID, engine::DateTime>>(TimeScheduleClockPath)
            .value_or(engine::Dictionary<ScheduleID, engine::DateTime>{});

    bool added = false;
    // Only ids without an entry are added, so stored timers keep their start and used count.
    for (const ScheduleData& d : scheduleDatas)
        if (!GetScheduleTask(d.id)) {
            scheduleTasks.emplace_back(d.id);
            added = true;
        }
    for (const ScheduleDataClock& c : scheduleDatasClock)
        if (!NextTimeResetClock.ContainsKey(c.id)) {
            NextTimeResetClock.Set(c.id, engine::DeviceClock::Today());
            added = true;
        }
    for (ScheduleTask& t : scheduleTasks) {
        // The definition is attached before the clamp, because ClampStored takes the highest
        // allowed count from it.
        t._data = GetScheduleData(t.id);
        ClampStored(t);
    }
    // The ids are collected first because the loop sees the pairs as const; the times are then
    // changed in place through Find.
    std::vector<ScheduleID> clockIds;
    for (const auto& pair : NextTimeResetClock) clockIds.push_back(pair.first);
    for (ScheduleID id : clockIds) ClampStored(std::to_string(int(id)), *NextTimeResetClock.Find(id));
    // Opens UpdateTaskClock, now that the stored times have been read and clamped.
    loaded = true;
    if (added) Save();
}

bool TimeSchedule::Save() {
    // Both writes are made before the results are joined, so a failure of the first does not skip
    // the second.
    bool tasks = DataPersistent::SaveData(TimeSchedulePath, scheduleTasks);
    bool clock = DataPersistent::SaveData(TimeScheduleClockPath, NextTimeResetClock);
    return tasks && clock;
}

// The tasks in memory stay, so a later Save writes the file again.
bool TimeSchedule::Clear() { return DataPersistent::ClearData(TimeSchedulePath); }

void TimeSchedule::BackupToSever(const std::function<void(bool)>& onComplete) {
    DataPersistent::BackupToCloud(TimeSchedulePath, onComplete);
}

void TimeSchedule::RestoreFromServer(const std::function<void(bool)>& onComplete) {
    DataPersistent::RestoreFromCloud(TimeSchedulePath, onComplete);
}

void TimeSchedule::UpdateTaskClock() {
    if (!loaded) return;
    // One reading of the clock for every entry of this update.
    const engine::DateTime utcNow = engine::DeviceClock::UtcNow();
    for (const ScheduleDataClock& c : scheduleDatasClock) {
        const engine::DateTime* next = NextTimeResetClock.Find(c.id);
        // An id without a stored time counts as due, and so does a time that is exactly reached.
        if (next && utcNow.ticks < next->ticks) continue;

        engine::DateTime newTime;
        if (c.isTimeSpan) {
            // Counted from now and not from the time that was due, so a long absence gives one
            // reset instead of a series. With day 0, hour 6 and minute 30 the next one comes six
            // and a half hours after this update.
            newTime = utcNow + engine::TimeSpan{c.day * engine::TimeSpan::TicksPerDay +
                                                c.hour * engine::TimeSpan::TicksPerHour +
                                                c.minute * engine::TimeSpan::TicksPerMinute};
        } else {
            engine::DateTime today = engine::DeviceClock::Today();
            int localWeekday = today.DayOfWeek();
            // Tested before the weekday search, since front() on an empty list is undefined.
            if (c.days.empty()) {
                engine::Log::Error("ScheduleDataClock " + std::to_string(int(c.id)) +
                                   ": no weekday listed; resetting daily");
                newTime = today.AddDays(1);
            } else {
                int utcWeekday = utcNow.DayOfWeek();
                int target = c.days.front();
                for (int32_t d : c.days)
                    if (d > utcWeekday) {
                        target = d;
                        break;
                    }
                newTime = target > localWeekday ? today.AddDays(target - localWeekday) : today.AddDays(1);
            }
        }
        // Stored before the reset runs, so a screen refreshed by it already reads the new time
        // from GetScheduleClock.
        NextTimeResetClock.Set(c.id, newTime);
        DoTaskClock(c.id, true);
        Save();
    }
}

bool TimeSchedule::ResetQuestWait(ItemID waitItem, int tier) {
    ItemManager* items = PlayerAccess::Items();
    // A count above 0 means the wait item is already there; returning false then spares the caller
    // a save of the items.
    if (!items || items->Item(waitItem) > 0) return false;
    items->SetItem(waitItem, 1);
    RefreshQuest(tier);
    return true;
}

void TimeSchedule::DoTaskClock(ScheduleID id, bool save) {
    ItemManager* items = PlayerAccess::Items();
    if (!items) {
        engine::Log::Error("DoTaskClock: no item manager; reset " + std::to_string(int(id)) + " skipped");
        return;
    }
    bool changed = false;
    switch (id) {
        case ScheduleID::EventTowerTrainee:
        case ScheduleID::EventTechFarm:
            items->SetItem(id == ScheduleID::EventTowerTrainee ? ItemID::TowerTraineeAttempt
                                                                : ItemID::TechFarmAttempt,
                           0);
            RefreshEvents();
            changed = true;
            break;
        case ScheduleID::EventDailyQuest: {
            std::vector<int32_t> attempts = GameConfigTable::DailyQuestAttempt();
            const ItemID counters[3] = {ItemID::QuestJuniorAttempt, ItemID::QuestMidlevelAttempt,
                                        ItemID::QuestSeniorAttempt};
            const ItemID waits[3] = {ItemID::QuestJuniorAttemptWait, ItemID::QuestMidlevelAttemptWait,
                                     ItemID::QuestSeniorAttemptWait};
            // Too few values do not stop the reset: with {3, 2} the tiers get 3, 2 and 0.
            if (attempts.size() < 3)
                engine::Log::Error("DoTaskClock: DailyQuestAttempt has " + std::to_string(attempts.size()) +
                                   " values, 3 expected; missing ones count 0");
            // All three counters are set before the loop below refreshes a tier, so a redraw never
            // sees a half-updated set.
            for (int tier = 0; tier < 3; ++tier)
                items->SetItem(counters[tier], tier < int(attempts.size()) ? attempts[tier] : 0);
            // Counts of 0 and 1 both end at 1 and are redrawn; a higher count is left alone.
            for (int tier = 0; tier < 3; ++tier)
                if (items->Item(waits[tier]) <= 1) {
                    items->SetItem(waits[tier], 1);
                    RefreshQuest(tier);
                }
            changed = true;
            break;
        }
        case ScheduleID::EventQuestJunior: changed = ResetQuestWait(ItemID::QuestJuniorAttemptWait, 0); break;
        case ScheduleID::EventQuestMidlevel: changed = ResetQuestWait(ItemID::QuestMidlevelAttemptWait, 1); break;
        case ScheduleID::EventQuestSenior: changed = ResetQuestWait(ItemID::QuestSeniorAttemptWait, 2); break;
        // Other ids have no item action, so changed stays false and the items are not saved.
        default: break;
    }
    if (save && changed) items->Save();
}

std::optional<engine::DateTime> TimeSchedule::GetTime() { return engine::DeviceClock::Now(); }

// The pointer leads into scheduleTasks and holds only until that list grows or is loaded again.
ScheduleTask* TimeSchedule::GetScheduleTask(ScheduleID id) {
    for (ScheduleTask& t : scheduleTasks)
        if (t.id == id) return &t;
    return nullptr;
}

const ScheduleData* TimeSchedule::GetScheduleData(ScheduleID id) const {
    for (const ScheduleData& d : scheduleDatas)
        if (d.id == id) return &d;
    return nullptr;
}

// Returns a copy, so the caller keeps a valid time even when the entry is replaced.
std::optional<engine::DateTime> TimeSchedule::GetScheduleClock(ScheduleID id) {
    TimeSchedule* schedule = Instance();
    if (!schedule) return std::nullopt;
    const engine::DateTime* next = schedule->NextTimeResetClock.Find(id);
    return next ? std::optional<engine::DateTime>(*next) : std::nullopt;
}

std::string TimeSchedule::GetStringTime(double seconds) {
    // Written as a negated comparison so that NaN becomes 0 as well.
    if (!(seconds > 0)) seconds = 0;
    // Rounded to whole milliseconds first, so that 59.9996 seconds shows as 00:01:00 and not as
    // 00:00:59.
    engine::TimeSpan span = engine::TimeSpan::FromMilliseconds(std::round(seconds * 1000.0));
    char text[64];
    // 86399 seconds give "23:59:59"; 90000 seconds give "1 days 1 hours", with minutes and seconds
    // dropped.
    if (span.Days() < 1)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    else
        std::snprintf(text, sizeof text, "%d days %d hours", span.Days(), span.Hours());
    return text;
}

// Only the designed definitions are visited here; tasks and reset times are stored through
// DataPersistent.
void TimeSchedule::Visit(engine::FieldVisitor& v) {
    v.Field("scheduleDatas", scheduleDatas);
    v.Field("scheduleDatasClock", scheduleDatasClock);
}

}  // namespace Tarvel
