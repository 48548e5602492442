/*
 * Converts amounts in days down to milliseconds into ticks, multiplying in double and rounding
 * once at the end.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {
// Rounds to the nearest tick; NaN gives zero and anything beyond int64 saturates.
TimeSpan FromTicks(double ticks) {
    if (std::isnan(ticks)) return {};
    // The int64 maximum has no exact double, so the bounds test uses 2^63; llround is reached only
    // by values that fit.
    constexpr double limit = 9.2233720368547748e18;  // 2^63
    if (ticks >= limit) return {std::numeric_limits<int64_t>::max()};
    if (ticks <= -limit) return {std::numeric_limits<int64_t>::min()};
    return {std::llround(ticks)};
}
}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromTicks(days * double(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double hours) { return FromTicks(hours * double(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromTicks(minutes * double(TicksPerMinute)); }
// 1.5 seconds gives 15,000,000 ticks.
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromTicks(seconds * double(TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromTicks(ms * double(TicksPerMillisecond)); }

}  // namespace engine
