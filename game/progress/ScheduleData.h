#pragma once
// The definitions of the device-clock schedules, set in the scene: timers (ScheduleData) and clock resets
// (ScheduleDataClock).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/time/TimeSpan.h"
#include "game/progress/ScheduleID.h"

namespace Tarvel {

// A timer: a total period of "days:hours:minutes:seconds", cut into timeUpCount equal sub-periods; a day-bound
// timer ends at the next local midnight instead.
class ScheduleData {
public:
    // Parses strPeriod (a part that is not a number counts 0) and computes the period values. A sub-period count
    // below 1 is logged and counts as 1, so a sub-period never has zero length by division.
    void Init();

    void Visit(engine::FieldVisitor& v);

    ScheduleID  id = ScheduleID::None;
    std::string strPeriod = "0:00:00:00";
    int32_t     timeUpCount = 1;
    bool        isFinishWhenNewDay = false;

    engine::TimeSpan totalPeriod;
    double           totalPeriodSeconds = 0;
    double           onePeriodSeconds = 0;
};

// A clock reset: after a fixed span (isTimeSpan) or at local midnight before one of the listed weekdays
// (Sunday 0 to Saturday 6).
class ScheduleDataClock {
public:
    void Visit(engine::FieldVisitor& v);

    ScheduleID           id = ScheduleID::None;
    bool                 isTimeSpan = false;
    std::vector<int32_t> days;
    int32_t              day = 0;
    int32_t              hour = 0;
    int32_t              minute = 0;
};

}  // namespace Tarvel
