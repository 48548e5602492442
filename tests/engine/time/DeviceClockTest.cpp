#include "engine/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "tests/engine/time/DateTimePrint.h"

namespace engine {
namespace {

DateTime At(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind) {
    return DateTime::FromParts(y, mo, d, h, mi, s, kind).value();
}

class DeviceClockTest : public ::testing::Test {
protected:
    void TearDown() override { DeviceClock::UseSystem(); }
};

// A system clock reading converts over the whole range of a DateTime (the 64-bit nanosecond count of the
// standard clock wraps outside 1678-2262: 9999 read as 1816) and clamps to its ends beyond it.
TEST_F(DeviceClockTest, ASystemClockReadingConvertsExactlyAndClampsOutsideTheCalendar) {
    struct Case {
        const char* name;
        int64_t seconds, nanoseconds;
        DateTime expected;
    };
    const DateTime last{DateTime::MaxTicks, DateTimeKind::Utc};
    const DateTime first{0, DateTimeKind::Utc};
    const Case cases[] = {
        {"the epoch", 0, 0, At(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)},
        {"today", 1798272900, 0, At(2026, 12, 26, 8, 15, 0, DateTimeKind::Utc)},
        {"nanoseconds round down to ticks", 0, 199, At(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddTicks(1)},
        {"nanoseconds past a second carry", 0, 1'500'000'000,
         At(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc).AddTicks(5'000'000)},
        {"negative nanoseconds borrow", 0, -1, At(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc).AddTicks(9'999'999)},
        {"before 1678", -11'676'096'000, 0, At(1600, 1, 1, 0, 0, 0, DateTimeKind::Utc)},
        {"after 2262", 10'413'792'000, 0, At(2300, 1, 1, 0, 0, 0, DateTimeKind::Utc)},
        {"the last second of 9999", 253'402'300'799, 999'999'999, last},
        {"the year 10000", 253'402'300'800, 0, last},
        {"the largest reading", INT64_MAX, INT64_MAX, last},
        {"the first second of year 1", -62'135'596'800, 0, first},
        {"before year 1", -62'135'596'801, 0, first},
        {"the smallest reading", INT64_MIN, INT64_MIN, first},
    };
    for (const Case& c : cases) {
        DateTime t = DeviceClock::UtcFromUnix(c.seconds, c.nanoseconds);
        EXPECT_EQ(t, c.expected) << c.name;
    }
    // The system clock itself reads through the same conversion: now is after this code was written.
    EXPECT_GT(DeviceClock::UtcNow(), At(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc));
}

TEST_F(DeviceClockTest, FixedClockStandsStillUntilMoved) {
    DeviceClock::SetLocalOffsetForTests(7 * 60);
    DeviceClock::SetFixedUtc(At(2026, 12, 26, 16, 59, 0, DateTimeKind::Utc));
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 12, 26, 16, 59, 0, DateTimeKind::Utc));
    EXPECT_EQ(DeviceClock::UtcNow(), DeviceClock::UtcNow());
    EXPECT_EQ(DeviceClock::Now(), At(2026, 12, 26, 23, 59, 0, DateTimeKind::Local));
    EXPECT_EQ(DeviceClock::Today(), At(2026, 12, 26, 0, 0, 0, DateTimeKind::Local));

    // One minute later the local day has changed while the UTC day has not.
    DeviceClock::Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 12, 26, 17, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DeviceClock::Now().DayOfYear(), 361);
    EXPECT_EQ(DeviceClock::UtcNow().DayOfYear(), 360);
    EXPECT_EQ(DeviceClock::Today(), At(2026, 12, 27, 0, 0, 0, DateTimeKind::Local));

    DeviceClock::Advance(-TimeSpan::FromDays(2));
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 12, 24, 17, 0, 0, DateTimeKind::Utc));
}

TEST_F(DeviceClockTest, SourcesAnswerInUtc) {
    DeviceClock::SetLocalOffsetForTests(-120);
    DateTime value = At(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    int calls = 0;
    DeviceClock::SetSource([&] { ++calls; return value; });
    EXPECT_EQ(DeviceClock::UtcNow(), value);
    value = value.AddSeconds(30);
    EXPECT_EQ(DeviceClock::UtcNow(), value);
    EXPECT_EQ(calls, 2);

    // Advance freezes a running source at its current answer, then moves it.
    DeviceClock::Advance(TimeSpan::FromSeconds(10));
    value = value.AddDays(100);
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 6, 1, 12, 0, 40, DateTimeKind::Utc));

    // A source answering local or unspecified time still gives UTC.
    DeviceClock::SetSource([] { return DateTime::FromParts(2026, 6, 1, 10, 0, 0, DateTimeKind::Local).value(); });
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc));
    DeviceClock::SetSource([] { return DateTime::FromParts(2026, 6, 1, 10, 0, 0, DateTimeKind::Unspecified).value(); });
    EXPECT_EQ(DeviceClock::UtcNow(), At(2026, 6, 1, 10, 0, 0, DateTimeKind::Utc));
}

TEST_F(DeviceClockTest, SystemClockIsNearTheRealTime) {
    DeviceClock::UseSystem();
    DateTime now = DeviceClock::UtcNow();
    EXPECT_EQ(now.kind, DateTimeKind::Utc);
    int64_t unixSeconds = (now.ticks - 621'355'968'000'000'000) / TimeSpan::TicksPerSecond;
    EXPECT_NEAR(double(unixSeconds), double(std::time(nullptr)), 5.0);
    EXPECT_EQ(DeviceClock::Now().kind, DateTimeKind::Local);
}

// The machine's zone, here one with daylight saving (given as a rule, so no zone database is needed).
class MachineZone : public DeviceClockTest {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        DeviceClockTest::TearDown();
    }
    std::optional<std::string> saved_;
};

TEST_F(MachineZone, FollowsDaylightSaving) {
    struct Case { DateTime utc; DateTime local; };
    for (auto c : {
             Case{At(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc), At(2026, 1, 15, 13, 0, 0, DateTimeKind::Local)},
             Case{At(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc), At(2026, 7, 15, 14, 0, 0, DateTimeKind::Local)},
             Case{At(2026, 3, 29, 0, 59, 59, DateTimeKind::Utc), At(2026, 3, 29, 1, 59, 59, DateTimeKind::Local)},
             Case{At(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc), At(2026, 3, 29, 3, 0, 0, DateTimeKind::Local)},
         }) {
        EXPECT_EQ(c.utc.ToLocal(), c.local) << c.utc.ToRoundTripString();
        EXPECT_EQ(c.local.ToUniversal(), c.utc) << c.local.ToRoundTripString();
    }
    EXPECT_EQ(At(2026, 7, 15, 14, 0, 0, DateTimeKind::Local).ToRoundTripString(), "2026-07-15T14:00:00.0000000+02:00");

    // A fixed offset overrides the machine's zone, and clearing it restores the zone.
    DeviceClock::SetLocalOffsetForTests(0);
    EXPECT_EQ(At(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocal().Hour(), 12);
    DeviceClock::SetLocalOffsetForTests(std::nullopt);
    EXPECT_EQ(At(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocal().Hour(), 14);
}

// The same instant read again after the machine's zone changed takes the new zone's offset, in every zone.
TEST_F(MachineZone, AnInstantReadAgainAfterTheZoneChangesTakesTheNewZone) {
    const DateTime july = At(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    // The last two zones have the same names and standard offset; only their daylight rules tell them apart.
    const DateTime march = At(2026, 3, 23, 12, 0, 0, DateTimeKind::Utc);
    struct Case { const char* zone; DateTime utc; int hour; };
    for (auto c : {Case{"CET-1CEST,M3.5.0,M10.5.0/3", july, 14}, Case{"UTC0", july, 12}, Case{"JST-9", july, 21},
                   Case{"EST5EDT", july, 8}, Case{"CET-1CEST,M3.5.0,M10.5.0/3", july, 14},
                   Case{"EST5EDT,M3.2.0,M11.1.0", march, 8}, Case{"EST5EDT,M4.1.0,M10.5.0", march, 7}}) {
        setenv("TZ", c.zone, 1);
        tzset();
        for (int again = 0; again < 2; ++again) EXPECT_EQ(c.utc.ToLocal().Hour(), c.hour) << c.zone;
    }
}

}  // namespace
}  // namespace engine
