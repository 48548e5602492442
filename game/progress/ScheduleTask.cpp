#include "game/progress/ScheduleTask.h"

#include <algorithm>
#include <cmath>

#include "engine/time/DeviceClock.h"
#include "game/progress/ScheduleData.h"
#include "game/progress/TimeSchedule.h"

namespace Tarvel {

ScheduleTask::ScheduleTask(ScheduleID taskId) {
    Init();
    id = taskId;
}

void ScheduleTask::Init() {
    startTime = engine::DeviceClock::Now().ticks;
    startTimeCache.reset();
    usedPeriodCount = 0;
    _forceFinish = false;
}

void ScheduleTask::Start() {
    Init();
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->Save();
}

engine::DateTime ScheduleTask::StartTime() {
    if (!startTimeCache) startTimeCache = engine::DateTime{startTime, engine::DateTimeKind::Local};
    return *startTimeCache;
}

const ScheduleData* ScheduleTask::data() {
    if (!_data)
        if (TimeSchedule* schedule = TimeSchedule::Instance()) _data = schedule->GetScheduleData(id);
    return _data;
}

double ScheduleTask::runSeconds() {
    const ScheduleData* d = data();
    double run = (engine::DeviceClock::Now() - StartTime()).TotalSeconds();
    return d ? std::min(run, d->totalPeriodSeconds) : run;
}

int32_t ScheduleTask::achievedPeriodCount() {
    const ScheduleData* d = data();
    if (!d || d->onePeriodSeconds <= 0) return 0;
    double run = runSeconds();
    // The whole period holds every sub-period; the division alone can fall just short of the count (3600 / (3600 / 7)
    // is below 7), which would leave the last sub-period unpaid and the owners' restart never due.
    if (run >= d->totalPeriodSeconds) return d->timeUpCount;
    return int32_t(std::trunc(run / d->onePeriodSeconds));
}

double ScheduleTask::remainSeconds() {
    if (_forceFinish) return 0;
    const ScheduleData* d = data();
    if (!d) return 0;
    engine::DateTime now = engine::DeviceClock::Now();
    if (d->isFinishWhenNewDay) {
        // Compared by local date, so that a clock set back before the start keeps the timer running.
        if (now.Date() > StartTime().Date()) return 0;
        return 86400.0 - now.TimeOfDay().TotalSeconds();
    }
    double remain = d->totalPeriodSeconds - runSeconds();
    return remain > 0 ? remain : 0;
}

}  // namespace Tarvel
