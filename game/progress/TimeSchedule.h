#pragma once
// The owner of every timer outside a battle (ScheduleTask per ScheduleData) and of the clock resets
// (ScheduleDataClock), all on the device clock. Running tasks are saved as "TimeSchedulePath", the next reset
// times as "TimeScheduleClock". Clock resets are tested once per frame.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/time/DateTime.h"
#include "game/data/ItemID.h"
#include "game/data/Singleton.h"
#include "game/progress/ScheduleData.h"
#include "game/progress/ScheduleTask.h"

namespace Tarvel {

class TimeSchedule : public Singleton<TimeSchedule> {
public:
    static constexpr std::string_view TimeSchedulePath = "TimeSchedulePath";
    static constexpr std::string_view TimeScheduleClockPath = "TimeScheduleClock";
    static constexpr std::string_view AssetPath = "Managers/TimeSchedule";

    // Parses every definition, then Load.
    void Init();
    // Reads both files; adds a task started now for each timer without one and today's local midnight as the
    // next reset of each clock reset without one; saves both when anything was added.
    void Load();
    bool Save();   // both files; false (logged) when one could not be written
    bool Clear();  // "TimeSchedulePath" only
    // The cloud copy of "TimeSchedulePath" alone.
    void BackupToSever(const std::function<void(bool)>& onComplete);
    void RestoreFromServer(const std::function<void(bool)>& onComplete);

    // Due clock resets, in definition order: compute the next time, run the reset, save. Nothing before the first
    // Load, so that a frame before the player's data is read neither resets nor writes over the stored files.
    void UpdateTaskClock();
    // The reset action of a clock schedule; with save, saves the items when it changed something.
    void DoTaskClock(ScheduleID id, bool save);

    static std::optional<engine::DateTime> GetTime();  // local now
    ScheduleTask* GetScheduleTask(ScheduleID id);
    const ScheduleData* GetScheduleData(ScheduleID id) const;
    // The stored next reset time of a clock schedule; none before Load or for an id without one.
    static std::optional<engine::DateTime> GetScheduleClock(ScheduleID id);
    // "hh:mm:ss" below one day, else "<days> days <hours> hours". A negative time shows as 00:00:00.
    static std::string GetStringTime(double seconds);

    void Update() override { UpdateTaskClock(); }
    void Visit(engine::FieldVisitor& v) override;

    std::vector<ScheduleData>                            scheduleDatas;
    std::vector<ScheduleDataClock>                       scheduleDatasClock;
    std::vector<ScheduleTask>                            scheduleTasks;
    engine::Dictionary<ScheduleID, engine::DateTime>     NextTimeResetClock;


private:
    bool ResetQuestWait(ItemID waitItem, int tier);
    // A stored value that would overflow the timers' arithmetic is taken as the nearest sound one, logged.
    static void ClampStored(ScheduleTask& task);
    static void ClampStored(const std::string& id, engine::DateTime& when);

    bool loaded = false;
};

}  // namespace Tarvel
