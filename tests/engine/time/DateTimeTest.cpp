/*
 * Checks DateTime and TimeSpan mostly with tables of literal inputs and results. Expected dates
 * are usually built by At, which goes through DateTime::FromParts, so the first test ties
 * FromParts to known tick counts and the later tests lean on it. Tests whose result depends on the
 * local zone run in the FixedZone fixture, which sets an offset on DeviceClock before converting,
 * printing or parsing. That offset is shared state, so the fixture hands the clock back to the
 * system after each test.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/time/DeviceClock.h"
#include "tests/engine/time/DateTimePrint.h"

namespace engine {
namespace {

// An impossible date records a failure and yields a default DateTime, so the test carries on
// instead of reading an empty optional. Milliseconds come last because few callers need them.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, DateTimeKind kind = DateTimeKind::Utc,
            int ms = 0) {
    auto t = DateTime::FromParts(y, mo, d, h, mi, s, kind, ms);
    EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
    return t.value_or(DateTime{});
}

// Keeps the local zone at a fixed offset for one test.
class FixedZone : public ::testing::Test {
protected:
    // Minutes are positive east of UTC: 420 turns 08:15 UTC into 15:15 local.
    void SetOffset(int minutes) { DeviceClock::SetLocalOffsetForTests(minutes); }
    void TearDown() override { DeviceClock::UseSystem(); }
};

TEST(DateTime, KnownDatesHaveTheirTicksAndParts) {
    // Weekdays count from Sunday as 0, so Saturday 2026-12-26 gives 6; days of the year count from
    // 1. A tick is 100 ns: the two rows for that date differ by 8 h 15 min, which is 29,700 s or
    // 297,000,000,000 ticks.
    struct Case { int y, mo, d, h, mi, s; int64_t ticks; int dayOfWeek, dayOfYear; };
    for (auto c : std::vector<Case>{
             {1, 1, 1, 0, 0, 0, 0, 1, 1},
             {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 4, 1},
             {2000, 2, 29, 12, 30, 45, 630'874'242'450'000'000, 2, 60},
             {2026, 12, 26, 0, 0, 0, 639'338'400'000'000'000, 6, 360},
             {2026, 12, 26, 8, 15, 0, 639'338'697'000'000'000, 6, 360},
             {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000, 5, 365},
         }) {
        DateTime t = At(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks, c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.kind, DateTimeKind::Utc);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(DateTime, DayOfYearFollowsLeapYears) {
    // 1 March is day 31 + 28 + 1 = 60 in a common year and 61 in a leap year. 1900 and 2100 divide
    // by 100 but not by 400, so they are common years; 2000 and 2400 are leap years.
    struct Case { int y, mo, d, dayOfYear; };
    for (auto c : std::vector<Case>{
             {2023, 3, 1, 60}, {2024, 3, 1, 61}, {1900, 3, 1, 60}, {2000, 3, 1, 61},
             {2023, 12, 31, 365}, {2024, 12, 31, 366}, {2100, 12, 31, 365}, {2400, 12, 31, 366},
         })
        EXPECT_EQ(At(c.y, c.mo, c.d).DayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
}

TEST(DateTime, EveryDayOfFourCenturiesMapsBackToItsParts) {
    // Walks 1999-01-01 .. 2401-01-01 a day at a time: no day is skipped or repeated, weekdays cycle.
    DateTime t = At(1999, 1, 1);
    // Taken from the code under test, so this loop proves that weekdays cycle; the known dates
    // above pin which weekday a date really has.
    int weekday = t.DayOfWeek();
    int64_t days = 0;
    for (int y = 1999; y <= 2400; ++y)
        for (int mo = 1; mo <= 12; ++mo)
            for (int d = 1; d <= DateTime::DaysInMonth(y, mo); ++d, ++days) {
                // Every day is reached from the same start by a whole number of days, then
                // compared with the date built from its parts. This sets the tick-to-date and
                // date-to-tick conversions against each other across month ends and leap days.
                DateTime day = t.AddTicks(days * TimeSpan::TicksPerDay);
                // ASSERT stops at the first mismatch; one wrong leap rule would otherwise print a
                // failure for a large share of more than 146,000 days.
                ASSERT_EQ(day, At(y, mo, d));
                ASSERT_EQ(day.Year() * 10000 + day.Month() * 100 + day.Day(), y * 10000 + mo * 100 + d);
                ASSERT_EQ(day.DayOfWeek(), (weekday + days) % 7);
            }
}

TEST(DateTime, FromPartsRejectsImpossibleDates) {
    // Each row has one field out of range, mostly by a single step: hour 24, minute 60,
    // millisecond 1000, year 0, year 10000. A bad field must give an empty result, not carry into
    // the next one.
    struct Case { int y, mo, d, h, mi, s, ms; };
    for (auto c : std::vector<Case>{
             {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
             {2024, 0, 1, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},
             {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
             {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, -1, 0, 0, 0}, {0, 12, 31, 0, 0, 0, 0},
             {10000, 1, 1, 0, 0, 0, 0},
         })
        EXPECT_FALSE(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Utc, c.ms))
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    // The highest valid time on a real leap day must pass, so a FromParts that refused everything
    // would not satisfy this test.
    EXPECT_TRUE(DateTime::FromParts(2024, 2, 29, 23, 59, 59, DateTimeKind::Utc, 999));
}

TEST(DateTime, ArithmeticKeepsTheKindAndSaturatesAtTheEnds) {
    DateTime t = At(2024, 12, 31, 23, 59, 30, DateTimeKind::Local);
    // 23:59:30 plus 45 s crosses second, minute, day and year at once and lands on 00:00:15.
    EXPECT_EQ(t.AddSeconds(45), At(2025, 1, 1, 0, 0, 15, DateTimeKind::Local));
    EXPECT_EQ(t.AddDays(-365), At(2024, 1, 1, 23, 59, 30, DateTimeKind::Local));  // 2024 has 366 days
    EXPECT_EQ(t.AddDays(0.5), At(2025, 1, 1, 11, 59, 30, DateTimeKind::Local));
    EXPECT_EQ(t.Date(), At(2024, 12, 31, 0, 0, 0, DateTimeKind::Local));
    // 0.0015 s is 1.5 ms, and the millisecond part must read 1, not round up to 2.
    EXPECT_EQ(t.AddSeconds(0.0015).Millisecond(), 1);
    // 23:59:30 after midnight is 86,400 - 30 = 86,370 seconds.
    EXPECT_EQ(t - At(2024, 12, 31, 0, 0, 0, DateTimeKind::Local), TimeSpan::FromSeconds(86'370));
    EXPECT_EQ(t + TimeSpan::FromMinutes(1), t.AddSeconds(60));
    EXPECT_LT(t, t.AddTicks(1));

    // Tick 0 is the start of year 1 and MaxTicks the last tick of 9999. Results beyond either end
    // stay at that end. Adding the largest int64 to MaxTicks would overflow a plain signed
    // addition, so the limit has to be applied without computing that sum first.
    DateTime first{0, DateTimeKind::Utc};
    DateTime last{DateTime::MaxTicks, DateTimeKind::Utc};
    EXPECT_EQ(first.AddDays(-1), first);
    EXPECT_EQ(first.AddTicks(std::numeric_limits<int64_t>::min()), first);
    EXPECT_EQ(last.AddTicks(1), last);
    EXPECT_EQ(last.AddTicks(std::numeric_limits<int64_t>::max()), last);
    // NaN has no direction to clamp in, so the time stays as it was, while infinity goes to the
    // last tick.
    EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), t);
    EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::infinity()).ticks, DateTime::MaxTicks);
}

TEST(DateTime, FormatsCustomPatterns) {
    // The extra ticks are 0.1234567 s. Six f's must print 123456, since rounding would give
    // 123457: fraction digits are cut off. Single letters print without padding, and characters
    // that are not pattern letters are copied.
    DateTime t = At(2026, 3, 7, 8, 5, 9, DateTimeKind::Local).AddTicks(1'234'567);
    struct Case { const char* pattern; const char* text; };
    for (auto c : std::vector<Case>{
             {"yyMMddHHmmssffffff", "260307080509123456"},
             {"yyyy-MM-dd HH:mm:ss.fff", "2026-03-07 08:05:09.123"},
             {"fffffff", "1234567"},
             {"d/M/yyyy H:m:s", "7/3/2026 8:5:9"},
             {"yyyyMMdd-HHmmss", "20260307-080509"},
             {"[T]", "[T]"},
         })
        EXPECT_EQ(t.Format(c.pattern), c.text) << c.pattern;
    EXPECT_EQ(At(5, 1, 1).Format("yy yyyy"), "05 0005");
}

TEST_F(FixedZone, RoundTripTextKeepsInstantAndKind) {
    SetOffset(7 * 60);
    struct Case { DateTime value; const char* text; };
    // The suffix carries the kind: Z for Utc, an offset for Local, nothing for Unspecified. Seven
    // fraction digits are written even when zero, so a single tick survives the trip.
    for (auto c : std::vector<Case>{
             {At(2026, 12, 26, 8, 15, 0, DateTimeKind::Utc), "2026-12-26T08:15:00.0000000Z"},
             {At(2026, 12, 26, 8, 15, 0, DateTimeKind::Local).AddTicks(1), "2026-12-26T08:15:00.0000001+07:00"},
             {At(1, 1, 1, 0, 0, 0, DateTimeKind::Unspecified), "0001-01-01T00:00:00.0000000"},
             {DateTime{DateTime::MaxTicks, DateTimeKind::Utc}, "9999-12-31T23:59:59.9999999Z"},
         }) {
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        // An empty optional never equals a plain value, so a failed parse fails here as well.
        EXPECT_EQ(DateTime::ParseRoundTrip(c.text), c.value) << c.text;
    }
    // -210 minutes must print as -03:30, with one sign in front of both the hours and the minutes.
    SetOffset(-(3 * 60 + 30));
    EXPECT_EQ(At(2026, 1, 2, 3, 4, 5, DateTimeKind::Local).ToRoundTripString(), "2026-01-02T03:04:05.0000000-03:30");
}

TEST_F(FixedZone, ParsingAnotherZonesOffsetGivesThisDevicesLocalTime) {
    SetOffset(7 * 60);
    // 08:15 at +02:00 is 06:15 UTC, which is 13:15 at this device's +07:00. The offset in the text
    // finds the instant and is not kept.
    EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-26T08:15:00.0000000+02:00"),
              At(2026, 12, 26, 13, 15, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-26T23:00:00-05:00"), At(2026, 12, 27, 11, 0, 0, DateTimeKind::Local));
    // A short fraction is read by place value: .5 is half a second, or 5,000,000 ticks, not 5.
    EXPECT_EQ(DateTime::ParseRoundTrip("2026-12-26T08:15:00.5Z"), At(2026, 12, 26, 8, 15, 0).AddTicks(5'000'000));
}

TEST(DateTime, ParseRejectsMalformedText) {
    // A fraction needs one to seven digits after its point, and an offset needs two-digit hours.
    // The year 1 and year 9999 rows are well formed, but their offsets put the UTC instant an hour
    // before the first tick or just past the last; parsing refuses them, whereas arithmetic
    // clamps.
    for (const char* text : {"", "2026", "2026-12-26", "2026-12-26 08:15:00Z", "2026-13-26T08:15:00Z",
                             "2026-02-30T08:15:00Z", "2026-12-26T24:00:00Z", "2026-12-26T08:15:00.Z",
                             "2026-12-26T08:15:00.12345678Z", "2026-12-26T08:15:00ZZ", "2026-12-26T08:15:00+7:00",
                             "2026-12-26T08:15:00+15:00", "0001-01-01T00:00:00+01:00", "9999-12-31T23:59:59-01:00",
                             "+026-12-26T08:15:00Z", "2026-12-26T08:15:00 "})
        EXPECT_FALSE(DateTime::ParseRoundTrip(text)) << text;
}

TEST_F(FixedZone, LocalAndUniversalConversions) {
    // Five hours behind UTC, 02:00 on 1 January becomes 21:00 on 31 December, so the day and the
    // year change along with the hour.
    SetOffset(-5 * 60);
    DateTime utc = At(2026, 1, 1, 2, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocal();
    EXPECT_EQ(local, At(2025, 12, 31, 21, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(local.DayOfYear(), 365);
    EXPECT_EQ(local.ToUniversal(), utc);
    // Converting to the kind a value already has must not apply the offset a second time.
    EXPECT_EQ(local.ToLocal(), local);
    EXPECT_EQ(utc.ToUniversal(), utc);
    // Unspecified reads as UTC going to local, and as local going to UTC.
    DateTime plain{utc.ticks, DateTimeKind::Unspecified};
    EXPECT_EQ(plain.ToLocal(), local);
    EXPECT_EQ(plain.ToUniversal(), At(2026, 1, 1, 7, 0, 0, DateTimeKind::Utc));
}

TEST(TimeSpan, PartsAndTotals) {
    // 90,061.25 s is 86,400 + 3,600 + 60 + 1 + 0.25, so each part from days to seconds is 1. Parts
    // are remainders, as 47 hours show by giving 23; totals express the whole span in one unit.
    TimeSpan s = TimeSpan::FromSeconds(90'061.25);
    EXPECT_EQ(s.Days(), 1);
    EXPECT_EQ(s.Hours(), 1);
    EXPECT_EQ(s.Minutes(), 1);
    EXPECT_EQ(s.Seconds(), 1);
    EXPECT_EQ(s.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), 90'061.25);
    EXPECT_DOUBLE_EQ(s.TotalHours(), 90'061.25 / 3600);
    EXPECT_DOUBLE_EQ(s.TotalDays(), 90'061.25 / 86'400);
    EXPECT_EQ(TimeSpan::FromHours(47).Hours(), 23);
    // Parts of a negative span carry the sign themselves: -1 day and -1 hour, not -2 days with
    // positive hours.
    TimeSpan back = -s;
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Milliseconds(), -250);
    // 1e300 days cannot fit in int64 ticks, and casting such a double is undefined in C++, so the
    // range must be limited before the conversion.
    EXPECT_EQ(TimeSpan::FromDays(1e300).ticks, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TimeSpan::FromDays(-1e300).ticks, std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace engine
