#pragma once
// A signed length of time in 100 ns ticks, with the calendar parts and totals the game reads.
#include <compare>
#include <cstdint>

namespace engine {

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    // Non-finite or out-of-range amounts saturate at the int64 tick range.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    // Whole parts, truncated toward zero; a negative span gives negative parts.
    int Days() const { return int(ticks / TicksPerDay); }
    int Hours() const { return int(ticks / TicksPerHour % 24); }
    int Minutes() const { return int(ticks / TicksPerMinute % 60); }
    int Seconds() const { return int(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return int(ticks / TicksPerMillisecond % 1000); }

    double TotalDays() const { return double(ticks) / double(TicksPerDay); }
    double TotalHours() const { return double(ticks) / double(TicksPerHour); }
    double TotalMinutes() const { return double(ticks) / double(TicksPerMinute); }
    double TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
    double TotalMilliseconds() const { return double(ticks) / double(TicksPerMillisecond); }

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;

    int64_t ticks = 0;
};

}  // namespace engine
