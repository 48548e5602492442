/*
 * Checks the texts shown to the player: shortened damage numbers, durations and clocks, Roman
 * numerals, and line breaks written in tables. Most tests are tables of an input with its exact
 * text, so a change of rounding, padding or suffix shows up as a failed row. Durations are built
 * with Span, which turns days, hours, minutes and seconds into one TimeSpan.
 */
#include "game/data/QuorFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "engine/ui/Text.h"

namespace Tarvel {
namespace {

using engine::TimeSpan;

// Everything is summed as seconds before the conversion. Span(1, 2, 3, 4) is 26 hours, 3 minutes
// and 4 seconds, or 93784 seconds.
TimeSpan Span(int days, int hours, int minutes, int seconds) {
    return TimeSpan::FromSeconds(((days * 24.0 + hours) * 60 + minutes) * 60 + seconds);
}

TEST(QuorFormat, DamageNumbers) {
    struct Case { double value; const char* text; };
    // Values are rounded to six significant digits first and then cut, not rounded, to two
    // decimals: 12345 is 12.345 thousand and shows 12.34K. From 1 up to 1000 the decimals are
    // dropped. After T the suffixes are double letters, one per factor of 1000, from aa at 1e15 to
    // zz at 1e90. 1e92 still fits as 100.00zz, while 1e93 has no suffix left and turns to
    // scientific notation.
    std::vector<Case> cases = {
        {0, "0"},
        {0.567, "0.56"},
        {5.9, "5"},
        {999.4, "999"},
        {999.9996, "1.00K"},  // six-digit rounding reaches 1000
        {1234, "1.23K"},
        {12345, "12.34K"},
        {123456, "123.45K"},
        {1239999, "1.24M"},  // mantissa 1.24000
        {1234567, "1.23M"},
        {9.87654e9, "9.87B"},
        {1e12, "1.00T"},
        {1e15, "1.00aa"},
        {4.56e18, "4.56bb"},
        {1e90, "1.00zz"},
        {1e92, "100.00zz"},
        {1e93, "1E+93"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "???"},
    };
    for (auto& c : cases) EXPECT_EQ(QuorFormat::ToShortString(c.value), c.text) << c.value;
}

TEST(QuorFormat, DamageNumbersIgnoreTheLocale) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(QuorFormat::ToShortString(0.567), "0.56");
    EXPECT_EQ(QuorFormat::ToShortString(12345), "12.34K");
    std::setlocale(LC_ALL, "C");
}

TEST(QuorFormat, ReadableDurations) {
    struct Case { TimeSpan span; const char* dhms; const char* dhm; const char* read; };
    // The first two forms leave out leading units that are zero but keep zeros after the first
    // unit shown. The second has no seconds, so anything under a minute reads 0M. The third keeps
    // its four fields, without padding.
    std::vector<Case> cases = {
        {Span(1, 2, 3, 4), "1d 2h 3m 4s", "1D 2H 3M", "1:2:3:4"},
        {Span(0, 3, 7, 0), "3h 7m 0s", "3H 7M", "0:3:7:0"},
        {Span(0, 0, 5, 0), "5m 0s", "5M", "0:0:5:0"},
        {Span(0, 0, 0, 42), "42s", "0M", "0:0:0:42"},
        {Span(0, 0, 0, 59), "59s", "0M", "0:0:0:59"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(QuorFormat::ToStringReadDHMS(c.span), c.dhms);
        EXPECT_EQ(QuorFormat::ToStringReadDHM(c.span), c.dhm);
        EXPECT_EQ(QuorFormat::ToStringRead(c.span), c.read);
    }
}

TEST(QuorFormat, ClockCountdowns) {
    // The flag forces the hours to show when they are zero. Without it they appear once there are
    // any, and days go in front as a separate part.
    EXPECT_EQ(QuorFormat::ShowTimeSpan(Span(0, 0, 1, 5), false), "01:05");
    EXPECT_EQ(QuorFormat::ShowTimeSpan(Span(0, 0, 1, 5), true), "00:01:05");
    EXPECT_EQ(QuorFormat::ShowTimeSpan(Span(0, 2, 3, 4), false), "02:03:04");
    EXPECT_EQ(QuorFormat::ShowTimeSpan(Span(1, 2, 3, 4), false), "1d 02:03:04");
    // Total hours run past a day.
    EXPECT_EQ(QuorFormat::ShowTimeSpanHoursMinutesSeconds(Span(1, 2, 3, 4)), "26:03:04");
    EXPECT_EQ(QuorFormat::ShowTimeSpanHoursMinutes(Span(1, 2, 3, 4)), "26:03");
    EXPECT_EQ(QuorFormat::ShowTimeMSS(65), "1:05");
    EXPECT_EQ(QuorFormat::ShowTimeMMSS(65), "01:05");
    EXPECT_EQ(QuorFormat::ShowTimeMMSS(600), "10:00");
}

TEST(QuorFormat, TwelveHourClock) {
    struct Case { int h, m; const char* text; };
    // Midnight stays 00 instead of becoming 12, noon stays 12 and turns to pm, and 13 wraps to 01.
    for (auto c : std::vector<Case>{{0, 30, "00:30am"}, {11, 59, "11:59am"}, {12, 15, "12:15pm"}, {13, 5, "01:05pm"},
                                    {23, 0, "11:00pm"}})
        EXPECT_EQ(QuorFormat::ShowTimeSpanHoursMinutesAMPM(Span(0, c.h, c.m, 0)), c.text) << c.h << ":" << c.m;
}

TEST(QuorFormat, RomanNumerals) {
    struct Case { int n; const char* text; };
    // Numerals cover 1 to 3999; zero, negative numbers and 4000 give an empty text. 1994 splits
    // into M, CM, XC and IV.
    for (auto c : std::vector<Case>{{1994, "MCMXCIV"}, {1, "I"}, {4, "IV"}, {3999, "MMMCMXCIX"}, {0, ""},
                                    {4000, ""}, {-3, ""}})
        EXPECT_EQ(QuorFormat::ToRoman(c.n), c.text) << c.n;
}

TEST(QuorFormat, BreakTurnsWrittenLineBreaksIntoRealOnes) {
    // In the source "\\n" is two characters, a backslash and an n, as a table cell holds them;
    // each such pair becomes one real line break.
    EXPECT_EQ(QuorFormat::Break("Tap\\nto build"), "Tap\nto build");
    EXPECT_EQ(QuorFormat::Break("a\\n\\nb"), "a\n\nb");
    // The last backslash has no character after it, so the search for an n must stop at the end of
    // the text.
    EXPECT_EQ(QuorFormat::Break("C:\\path\\"), "C:\\path\\") << "other backslashes stay";
}

TEST(QuorFormat, SetTextWritesTheWidget) {
    engine::Text txt;
    QuorFormat::SetText(txt, "Defend!");
    EXPECT_EQ(txt.text, "Defend!");
}

}  // namespace
}  // namespace Tarvel
