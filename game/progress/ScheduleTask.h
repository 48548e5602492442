#pragma once
// A running timer; the record "TimeSchedulePath" is a list of these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/progress/ScheduleID.h"

namespace Tarvel {

class ScheduleData;
// A running timer: its start as local-clock ticks and the sub-periods already used.
struct ScheduleTask {
    static constexpr std::string_view TypeName = "ScheduleTask";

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
    std::optional<engine::DateTime> __startTime;
    const ScheduleData*             _data = nullptr;
};

}  // namespace Tarvel
