/*
 * Turns the period text of a timer into seconds and names the fields of both schedule kinds. The
 * computed period values are not visited, so Init must run after the fields are filled.
 */
#include "game/progress/ScheduleData.h"

#include <charconv>

#include "engine/core/Log.h"

namespace Tarvel {

namespace {
// The whole text must be one number that fits 32 bits: "12x", an empty part or an overflowing one
// gives 0.
int32_t PartOrZero(std::string_view text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

void ScheduleData::Init() {
    int32_t parts[4] = {0, 0, 0, 0};
    std::string_view rest = strPeriod;
    // Parts fill from the left, so "5" alone means 5 days, and anything after a fourth part is
    // ignored.
    for (int i = 0; i < 4 && !rest.empty(); ++i) {
        size_t colon = rest.find(':');
        parts[i] = PartOrZero(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    // In floating point, so that huge parts saturate instead of overflowing.
    totalPeriod = engine::TimeSpan::FromSeconds(parts[0] * 86400.0 + parts[1] * 3600.0 + parts[2] * 60.0 + parts[3]);
    totalPeriodSeconds = totalPeriod.TotalSeconds();
    if (timeUpCount < 1) {
        engine::Log::Error("ScheduleData " + std::to_string(int(id)) + ": timeUpCount " +
                           std::to_string(timeUpCount) + " is below 1; using 1");
        timeUpCount = 1;
    }
    // "1:02:30:00" gives 86400 + 7200 + 1800 = 95400 seconds; with timeUpCount 3 a sub-period
    // lasts 31800.
    onePeriodSeconds = totalPeriodSeconds / timeUpCount;
}

void ScheduleData::Visit(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("strPeriod", strPeriod);
    v.Field("timeUpCount", timeUpCount);
    v.Field("isFinishWhenNewDay", isFinishWhenNewDay);
}

void ScheduleDataClock::Visit(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("isTimeSpan", isTimeSpan);
    v.Field("days", days);
    v.Field("day", day);
    v.Field("hour", hour);
    v.Field("minute", minute);
}

}  // namespace Tarvel
