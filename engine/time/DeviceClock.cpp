#include "engine/time/DeviceClock.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace engine {
namespace {
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00Z

struct ClockState {
    std::mutex mutex;
    std::function<DateTime()> source;      // empty: the system clock
    std::optional<int> offsetMinutes;      // empty: the machine's zone
    // Whether `source` is set, written with it under the lock: the system clock is read without taking the lock.
    std::atomic<bool> sourced{false};
    // Whether `offsetMinutes` is set, likewise: the machine's zone is read without taking the lock.
    std::atomic<bool> offsetFixed{false};
};
ClockState& State() {
    static ClockState state;
    return state;
}

// The seconds and nanoseconds as the kernel keeps them: the standard clock counts nanoseconds in 64 bits,
// which wraps outside the years 1678-2262.
DateTime SystemUtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DeviceClock::UtcFromUnix(int64_t(now.tv_sec), int64_t(now.tv_nsec));
}

std::optional<int> FixedOffset() {
    if (!State().offsetFixed.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard lock(State().mutex);
    return State().offsetMinutes;
}

void ReadZoneOnce() {
    static const bool read = (tzset(), true);
    (void)read;
}

// Whole seconds since 1970 of ticks, rounded down.
time_t UnixSeconds(int64_t ticks) {
    int64_t d = ticks - UnixEpochTicks;
    int64_t s = d / TimeSpan::TicksPerSecond;
    if (d % TimeSpan::TicksPerSecond < 0) --s;
    return time_t(s);
}
}  // namespace

DateTime DeviceClock::UtcNow() {
    if (!State().sourced.load(std::memory_order_acquire)) return SystemUtcNow();
    std::function<DateTime()> source;
    {
        std::lock_guard lock(State().mutex);
        source = State().source;
    }
    if (!source) return SystemUtcNow();
    DateTime now = source();
    if (now.kind == DateTimeKind::Local) return now.ToUniversal();
    now.kind = DateTimeKind::Utc;
    return now;
}

DateTime DeviceClock::UtcFromUnix(int64_t seconds, int64_t nanoseconds) {
    constexpr int64_t MinSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t MaxSeconds = (DateTime::MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Whole seconds first, so that neither the product nor the sums below can overflow.
    seconds = std::clamp(seconds, MinSeconds - 1, MaxSeconds + 1) + nanoseconds / 1'000'000'000;
    nanoseconds %= 1'000'000'000;
    if (nanoseconds < 0) {
        nanoseconds += 1'000'000'000;
        --seconds;
    }
    if (seconds < MinSeconds) return {0, DateTimeKind::Utc};
    if (seconds > MaxSeconds) return {DateTime::MaxTicks, DateTimeKind::Utc};
    int64_t ticks = UnixEpochTicks + seconds * TimeSpan::TicksPerSecond + nanoseconds / 100;
    return {std::min(ticks, DateTime::MaxTicks), DateTimeKind::Utc};
}

DateTime DeviceClock::Now() { return UtcNow().ToLocal(); }
DateTime DeviceClock::Today() { return Now().Date(); }

void DeviceClock::SetSource(std::function<DateTime()> utcNow) {
    std::lock_guard lock(State().mutex);
    State().source = std::move(utcNow);
    State().sourced.store(bool(State().source), std::memory_order_release);
}

void DeviceClock::SetFixedUtc(DateTime utcNow) {
    SetSource([utcNow] { return utcNow; });
}

void DeviceClock::Advance(TimeSpan span) { SetFixedUtc(UtcNow() + span); }

void DeviceClock::UseSystem() {
    std::lock_guard lock(State().mutex);
    State().source = nullptr;
    State().sourced.store(false, std::memory_order_release);
    State().offsetMinutes.reset();
    State().offsetFixed.store(false, std::memory_order_release);
}

void DeviceClock::SetLocalOffsetForTests(std::optional<int> minutes) {
    std::lock_guard lock(State().mutex);
    State().offsetMinutes = minutes;
    State().offsetFixed.store(minutes.has_value(), std::memory_order_release);
}

TimeSpan DeviceClock::LocalOffsetAt(DateTime utc) {
    if (auto fixed = FixedOffset()) return {*fixed * TimeSpan::TicksPerMinute};
    ReadZoneOnce();
    time_t t = UnixSeconds(utc.ticks);
    // The zone's offset is the same all through a second: a thread that asks within the second it asked last,
    // under the same zone, gets the answer it got then. The zone is told by its TZ text as well as by what the zone
    // library made of it: zones with the same names and standard offset can differ in their daylight rules.
    struct Last {
        time_t t = 0;
        long zone = 0;
        int daylight = 0;
        const char* names[2] = {nullptr, nullptr};
        bool tzSet = false;
        char tz[64] = {};
        int64_t offset = 0;
        bool valid = false;
    };
    thread_local Last last;
    const char* tz = std::getenv("TZ");
    if (last.valid && last.t == t && last.zone == ::timezone && last.daylight == ::daylight &&
        last.names[0] == ::tzname[0] && last.names[1] == ::tzname[1] && last.tzSet == (tz != nullptr) &&
        (!tz || std::strcmp(tz, last.tz) == 0))
        return {last.offset};
    last.valid = false;
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    const int64_t offset = int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
    // A TZ text too long for the kept copy is never kept: each read asks the zone library.
    if (tz && std::strlen(tz) >= sizeof last.tz) return {offset};
    last = Last{t, ::timezone, ::daylight, {::tzname[0], ::tzname[1]}, tz != nullptr, {}, offset, true};
    if (tz) std::strcpy(last.tz, tz);
    return {offset};
}

TimeSpan DeviceClock::LocalOffsetForLocal(DateTime local) {
    if (auto fixed = FixedOffset()) return {*fixed * TimeSpan::TicksPerMinute};
    // The wall time's fields read as if UTC give "seconds of wall time"; mktime gives the real instant.
    ReadZoneOnce();
    time_t wall = UnixSeconds(local.ticks);
    std::tm fields{};
    if (!gmtime_r(&wall, &fields)) return {};
    fields.tm_isdst = -1;
    time_t instant = mktime(&fields);
    if (instant == time_t(-1)) {
        // -1 is also a valid instant (1969-12-31T23:59:59Z); fall back to the offset at the wall time read as UTC.
        return LocalOffsetAt(DateTime{local.ticks, DateTimeKind::Utc});
    }
    return {(int64_t(wall) - int64_t(instant)) * TimeSpan::TicksPerSecond};
}

}  // namespace engine
