#pragma once
// The device's wall clock: UTC and local now, and the local time zone. Nothing else in the game reads the
// real date; tests replace the source with a fixed, movable time and may fix the zone's offset so that
// results do not depend on the machine running them.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

class DeviceClock {
public:
    static DateTime UtcNow();  // kind Utc
    static DateTime Now();     // UtcNow().ToLocal(), kind Local
    static DateTime Today();   // local midnight of Now()

    // The source of "now" in UTC. A source answering local time is converted; unspecified counts as UTC.
    static void SetSource(std::function<DateTime()> utcNow);
    static void SetFixedUtc(DateTime utcNow);  // now stands still at that instant until moved
    static void Advance(TimeSpan span);        // moves now; a running source is frozen at its current now first
    // The real clock and the machine's time zone again.
    static void UseSystem();

    // A fixed offset of local time from UTC in minutes, in place of the machine's zone; nullopt restores it.
    static void SetLocalOffsetForTests(std::optional<int> minutes);

    // A system clock reading (seconds and nanoseconds since 1970-01-01T00:00:00Z) as a UTC time, clamped to the
    // years 0001-9999 that a DateTime holds: a clock set far out reads as the nearest end, never wraps.
    static DateTime UtcFromUnix(int64_t seconds, int64_t nanoseconds);

    // The offset of local time from UTC at a UTC instant, and the offset that applies to a local wall time
    // (for a wall time that occurs twice or never at a daylight-saving change, the zone library's choice).
    static TimeSpan LocalOffsetAt(DateTime utc);
    static TimeSpan LocalOffsetForLocal(DateTime local);
};

}  // namespace engine
