#pragma once
// Date and time as record files store it: ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian
// calendar) and a kind that says whether the ticks are UTC, local wall-clock time, or unspecified.
// Valid instants run from 0001-01-01 to 9999-12-31 23:59:59.9999999; arithmetic saturates at those ends.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // Out-of-range parts (month 13, 30 February, hour 24...) give nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                             DateTimeKind kind, int millisecond = 0);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;      // 1..12
    int Day() const;        // 1..31
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::TicksPerDay}; }

    DateTime Date() const;  // midnight of the same day, same kind
    DateTime AddTicks(int64_t delta) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // Conversions through the device's time zone (DeviceClock's, which tests may fix). Unspecified counts as
    // UTC for ToLocal and as local for ToUniversal; a value already of the target kind is returned as is.
    DateTime ToLocal() const;
    DateTime ToUniversal() const;

    // Custom pattern: yy yyyy MM M dd d HH H mm m ss s f..fffffff; any other character is copied.
    std::string Format(std::string_view pattern) const;

    // Invariant round-trip text: "2026-12-26T08:15:00.0000000Z" (UTC), "...+07:00" (local, with the zone's
    // offset at that instant), no suffix (unspecified). Parse reads that form; an offset converts the
    // instant to this device's local time, as it would on reading a value saved in another zone.
    std::string ToRoundTripString() const;
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    friend DateTime operator+(DateTime t, TimeSpan s) { return t.AddTicks(s.ticks); }
    friend DateTime operator-(DateTime t, TimeSpan s) { return t.AddTicks(-s.ticks); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks - b.ticks}; }
    // Equality compares the kind as well, so a stored value reads back exactly; ordering compares the
    // ticks only.
    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace engine
