/*
 * Builds display text for amounts, durations, Roman numerals and table strings. ToShortString
 * works on the printed digits of the number: it rounds to six significant digits, then cuts these
 * to a group and adds a suffix. The duration functions assemble the parts of a TimeSpan, through
 * Pad2 where a fixed width is wanted and through Num elsewhere.
 */
#include "game/data/QuorFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ui/Text.h"

namespace Tarvel {
namespace {

// "{0:00}": at least two digits; a negative number keeps its sign in front of the padded digits.
std::string Pad2(long long n) {
    char buf[32];
    // The format writes the sign and llabs supplies the digits: -5 gives "-05". Printing -5 with
    // "%02lld" would count the sign in the width and give "-5".
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02lld" : "%02lld", std::llabs(n));
    return buf;
}

std::string Num(long long n) { return std::to_string(n); }

// The three-significant-digit general form. Infinities have no digits to show; they read as words.
std::string General3(double v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3G", v);
    return buf;
}

// The shortest text that reads back as the same float.
std::string ShortestFloat(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// `exponent` must lie from 3 to 92, which the caller ensures. Three powers of ten share a group: 3
// to 5 give "K", 12 to 14 give "T", 15 to 17 are group 4 and give "aa", and 92 is group 29 and
// gives "zz".
std::string Suffix(int exponent) {
    static const char* const named[] = {"K", "M", "B", "T"};
    int group = exponent / 3 - 1;
    if (group < 4) return named[group];
    return std::string(2, char('a' + group - 4));
}

}  // namespace

std::string QuorFormat::ToShortString(double iValue) {
    if (std::isnan(iValue)) return "???";
    // Damage is never negative; should one arrive, it reads as the amount with a minus in front.
    if (iValue < 0) return "-" + ToShortString(-iValue);

    char buf[64];
    // Rounding comes before the exponent is read, so a carry picks the right group: 999999.7
    // prints as "1.00000e+06" and shows as "1.00M".
    std::snprintf(buf, sizeof buf, "%.5e", iValue);
    std::string text = buf;
    size_t e = text.find('e');
    // Infinity prints as a word without an "e" and leaves here.
    if (e == std::string::npos) return General3(iValue);

    int exponent = 0;
    std::string_view expText(text.c_str() + e + 1);
    // from_chars accepts a minus but no plus, so the plus of "+06" has to go first.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    if (std::from_chars(expText.data(), expText.data() + expText.size(), exponent).ec != std::errc()) exponent = 0;

    if (exponent <= 2) {
        // The int cast cuts instead of rounding: 0.129 becomes 12, then "0.12". Zero shows as "0".
        if (iValue < 1) return ShortestFloat(float(int(iValue * 100)) / 100.0f);
        return Num((long long)std::floor(iValue));
    }
    if (exponent > 92) return General3(iValue);

    // "1.23457" -> "123457" -> the digits that lead the group -> "1.23".
    std::string digits = text.substr(0, e);
    digits.erase(1, 1);
    // One to three digits stand before the point: for 12345 the exponent 4 gives lead 2, "1234" is
    // kept and the result is "12.34K". At most five of the six digits are needed, so resize never
    // has to lengthen the text.
    int lead = exponent % 3 + 1;
    digits.resize(size_t(lead + 2));
    digits.insert(size_t(lead), ".");
    return digits + Suffix(exponent);
}

std::string QuorFormat::ToStringReadDHMS(engine::TimeSpan time) {
    // Parts below the largest are printed even at zero: exactly one day gives "1d 0h 0m 0s".
    if (time.Days() > 0)
        return Num(time.Days()) + "d " + Num(time.Hours()) + "h " + Num(time.Minutes()) + "m " + Num(time.Seconds()) +
               "s";
    if (time.Hours() > 0) return Num(time.Hours()) + "h " + Num(time.Minutes()) + "m " + Num(time.Seconds()) + "s";
    if (time.Minutes() > 0) return Num(time.Minutes()) + "m " + Num(time.Seconds()) + "s";
    return Num(time.Seconds()) + "s";
}

std::string QuorFormat::ToStringReadDHM(engine::TimeSpan time) {
    if (time.Days() > 0) return Num(time.Days()) + "D " + Num(time.Hours()) + "H " + Num(time.Minutes()) + "M";
    if (time.Hours() > 0) return Num(time.Hours()) + "H " + Num(time.Minutes()) + "M";
    return Num(time.Minutes()) + "M";
}

std::string QuorFormat::ToStringRead(engine::TimeSpan time) {
    // The pattern shows the parts without a sign.
    return Num(std::abs(time.Days())) + ":" + Num(std::abs(time.Hours())) + ":" + Num(std::abs(time.Minutes())) + ":" +
           Num(std::abs(time.Seconds()));
}

std::string QuorFormat::ShowTimeSpan(engine::TimeSpan iTimeSpan, bool needToShowHourAsZero) {
    const auto& t = iTimeSpan;
    if (t.Days() > 0)
        return Num(t.Days()) + "d " + Pad2(t.Hours()) + ":" + Pad2(t.Minutes()) + ":" + Pad2(t.Seconds());
    if (t.Hours() > 0 || needToShowHourAsZero)
        return Pad2(t.Hours()) + ":" + Pad2(t.Minutes()) + ":" + Pad2(t.Seconds());
    return Pad2(t.Minutes()) + ":" + Pad2(t.Seconds());
}

std::string QuorFormat::ShowTimeSpanHoursMinutesSeconds(engine::TimeSpan iTimeSpan) {
    // TotalHours includes the days, so one day and six hours shows 30. The cast drops the
    // fraction, which the minutes and seconds carry.
    auto hours = (long long)iTimeSpan.TotalHours();
    return Pad2(hours) + ":" + Pad2(iTimeSpan.Minutes()) + ":" + Pad2(iTimeSpan.Seconds());
}

std::string QuorFormat::ShowTimeSpanHoursMinutes(engine::TimeSpan iTimeSpan) {
    auto hours = (long long)iTimeSpan.TotalHours();
    return Pad2(hours) + ":" + Pad2(iTimeSpan.Minutes());
}

std::string QuorFormat::ShowTimeSpanHoursMinutesAMPM(engine::TimeSpan iTimeSpan) {
    int h = iTimeSpan.Hours();
    // Only hours above 12 are shifted: 23:05 gives "11:05pm", while 12:30 gives "12:30pm" and 0:30
    // gives "00:30am".
    int shown = h <= 12 ? h : h - 12;
    return Pad2(shown) + ":" + Pad2(iTimeSpan.Minutes()) + (h > 11 ? "pm" : "am");
}

std::string QuorFormat::ShowTimeMMSS(int timeInSeconds) {
    // Minutes are not carried into hours: 3725 seconds gives "62:05".
    return Pad2(timeInSeconds / 60) + ":" + Pad2(timeInSeconds % 60);
}

std::string QuorFormat::ShowTimeMSS(int timeInSeconds) {
    return Num(timeInSeconds / 60) + ":" + Pad2(timeInSeconds % 60);
}

std::string QuorFormat::ToRoman(int number) {
    if (number < 1 || number > 3999) return {};
    // The values must stay in falling order with the subtractive pairs among them, since the loop
    // takes the largest that fits: 1994 goes 1000, 900, 90, 4 and gives "MCMXCIV".
    static const struct { int value; const char* text; } numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    std::string out;
    for (auto& n : numerals)
        while (number >= n.value) {
            out += n.text;
            number -= n.value;
        }
    return out;
}

std::string QuorFormat::Break(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        // A backslash at the end of the text, or before any other character, is copied unchanged.
        if (input[i] == '\\' && i + 1 < input.size() && input[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += input[i];
        }
    }
    return out;
}

void QuorFormat::SetText(engine::Text& txt, std::string_view content) { txt.text = std::string(content); }

}  // namespace Tarvel
