#pragma once
// A running timer; the record "TimeSchedulePath" is a list of these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/time/DateTime.h"
#include "game/progress/ScheduleID.h"

namespace Tarvel {

class ScheduleData;
// A running timer: its start as local-clock ticks and the sub-periods already used.
struct ScheduleTask {
    static constexpr std::string_view TypeName = "ScheduleTask";

    ScheduleTask() = default;
    explicit ScheduleTask(ScheduleID taskId);  // started now

    // Starts the task now: no sub-period used, not forced finished.
    void Init();
    // Init, then saves both schedule files.
    void Start();

    engine::DateTime StartTime();  // the start as a local date-time, cached until the next Init
    // Seconds from the start to local now, capped at the total period; negative when the clock was set back.
    double  runSeconds();
    int32_t achievedPeriodCount();  // whole sub-periods run (0 for a timer without a definition)
    double  remainSeconds();
    bool    IsFinished() { return remainSeconds() <= 0; }
    // The definition of this task's id, looked up once; none when the schedules do not define it.
    const ScheduleData* data();

    void Visit(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("startTime", startTime);
        v.Field("usedPeriodCount", usedPeriodCount);
        v.Field("_forceFinish", _forceFinish, engine::FieldFlags::NotStored);
    }

    ScheduleID id{};
    int64_t    startTime = 0;
    int32_t    usedPeriodCount = 0;
    bool       _forceFinish = false;
    // Caches of the running game, never stored: the start as a date-time and the timer's definition.
    std::optional<engine::DateTime> startTimeCache;
    const ScheduleData*             _data = nullptr;
};

}  // namespace Tarvel
