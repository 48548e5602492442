/*
 * Converts between a count of 100 ns ticks and calendar fields, zone times and text. Reading a
 * field splits the ticks into a day number and a tick of the day; CivilFromDays turns the day
 * number into a date, and DaysFromCivil is its inverse, used by FromParts. Additions go through
 * AddTicks, which keeps the result in range. Zone conversions ask DeviceClock for an offset, add
 * or subtract it, then relabel the kind. ParseRoundTrip reads what ToRoundTripString writes and
 * passes times with an offset on to ToLocal.
 */
#include "engine/time/DateTime.h"

#include <cstdio>

#include "engine/time/DeviceClock.h"

namespace engine {
namespace {
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t DaysTo1970 = 719'162;  // 0001-01-01 .. 1970-01-01

struct Civil {
    int year, month, day;
};

// Division rounding down, where C++ rounds towards zero: FloorDiv(-1, 400) is -1, not 0. Dates
// before the starting point then fall in the cycle before it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 0001-01-01 of a proleptic Gregorian date (the era-based method: 400-year cycles from March).
int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count with the year before, which puts the leap day at the very end of
    // the counted year.
    int64_t y = int64_t(year) - (month <= 2);
    int64_t era = FloorDiv(y, 400);
    int64_t yoe = y - era * 400;
    // Days since 1 March. Five months from March hold 153 days, and the division spreads them:
    // month index 0, 1, 2 gives 0, 31, 61.
    int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Moves the origin from 0000-03-01 to 0001-01-01, 306 days later. For 0001-01-01, doy and doe
    // are 306, and 306 - 719468 + 719162 = 0.
    return era * 146'097 + doe - 719'468 + DaysTo1970;
}

// Undoes DaysFromCivil. Day 0 gives z = 306, yoe 0, doy 306 and mp 10, hence day 1, month 1 and,
// with the January carry, year 1.
Civil CivilFromDays(int64_t days) {
    int64_t z = days - DaysTo1970 + 719'468;
    int64_t era = FloorDiv(z, 146'097);
    int64_t doe = z - era * 146'097;
    // Takes out the leap days before dividing by 365. The last term matters only on the final day
    // of a 400-year cycle: doe 146096 would otherwise give year 400 instead of 399.
    int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int day = int(doy - (153 * mp + 2) / 5 + 1);
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2)), month, day};
}

// Rounds down, so TickOfDay stays within 0 to TicksPerDay - 1 even for negative ticks.
int64_t DayNumber(int64_t ticks) { return FloorDiv(ticks, TicksPerDay); }
int64_t TickOfDay(int64_t ticks) { return ticks - DayNumber(ticks) * TicksPerDay; }

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks; }

void AppendNumber(std::string& out, int64_t value, int width) {
    char buf[24];
    int n = std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    out.append(buf, size_t(n));
}

// Reads exactly `count` decimal digits at text[at...]; false if any is not a digit.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
    // On failure `value` may be untouched or hold a partial number, so callers must use it only
    // after true.
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind, int millisecond) {
    // The month is checked before DaysInMonth is asked about it. Second 60 is refused, so leap
    // seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    int64_t t = DaysFromCivil(year, month, day) * TicksPerDay + hour * TimeSpan::TicksPerHour +
                minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime{t, kind};
}

int DateTime::Year() const { return CivilFromDays(DayNumber(ticks)).year; }
int DateTime::Month() const { return CivilFromDays(DayNumber(ticks)).month; }
int DateTime::Day() const { return CivilFromDays(DayNumber(ticks)).day; }
int DateTime::DayOfYear() const {
    int64_t days = DayNumber(ticks);
    return int(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}
int DateTime::DayOfWeek() const {
    // Day 0 gives 1 for Monday and day 6 gives 7 % 7 = 0 for Sunday.
    int64_t w = (DayNumber(ticks) + 1) % 7;  // 0001-01-01 was a Monday
    return int(w < 0 ? w + 7 : w);
}
int DateTime::Hour() const { return int(TickOfDay(ticks) / TimeSpan::TicksPerHour); }
// The quotient is the minute of the day, reduced to the minute of the hour: 13:15 is minute 795,
// and 795 % 60 = 15.
int DateTime::Minute() const { return int(TickOfDay(ticks) / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return int(TickOfDay(ticks) / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return int(TickOfDay(ticks) / TimeSpan::TicksPerMillisecond % 1000); }

DateTime DateTime::Date() const { return {DayNumber(ticks) * TicksPerDay, kind}; }

DateTime DateTime::AddTicks(int64_t delta) const {
    int64_t sum;
    // A sum too large for 64 bits has no usable value, so the sign of delta tells which end to
    // saturate at.
    if (__builtin_add_overflow(ticks, delta, &sum)) sum = delta > 0 ? MaxTicks : 0;
    return {Clamp(sum), kind};
}
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(TimeSpan::FromSeconds(seconds).ticks); }
DateTime DateTime::AddDays(double days) const { return AddTicks(TimeSpan::FromDays(days).ticks); }

DateTime DateTime::ToLocal() const {
    if (kind == DateTimeKind::Local) return *this;
    DateTime local = AddTicks(DeviceClock::LocalOffsetAt(*this).ticks);
    // AddTicks carries the old kind over, so the new one must be set afterwards.
    local.kind = DateTimeKind::Local;
    return local;
}

DateTime DateTime::ToUniversal() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset is local minus UTC, hence the minus sign: 08:15 at +07:00 becomes 01:15 UTC.
    DateTime utc = AddTicks(-DeviceClock::LocalOffsetForLocal(*this).ticks);
    utc.kind = DateTimeKind::Utc;
    return utc;
}

std::string DateTime::Format(std::string_view pattern) const {
    Civil c = CivilFromDays(DayNumber(ticks));
    int64_t tod = TickOfDay(ticks);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char ch = pattern[i];
        // Counts equal letters in a row. Each case sets how many it consumes, and the rest start a
        // new field: "ddd" prints as "dd" followed by "d".
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
        int width = int(run);
        switch (ch) {
        case 'y':
            if (run <= 2) AppendNumber(out, c.year % 100, width);
            else AppendNumber(out, c.year, width);
            break;
        case 'f': {
            width = int(run > 7 ? 7 : run);
            int64_t fraction = tod % TimeSpan::TicksPerSecond;
            // Starts from seven digits, one per tick place, and drops the surplus without
            // rounding: 1234567 ticks under "fff" become 123.
            for (int k = width; k < 7; ++k) fraction /= 10;
            AppendNumber(out, fraction, width);
            break;
        }
        case 'M': case 'd': case 'H': case 'm': case 's': {
            width = int(run > 2 ? 2 : run);
            int64_t v = ch == 'M' ? c.month : ch == 'd' ? c.day : ch == 'H' ? tod / TimeSpan::TicksPerHour
                      : ch == 'm' ? tod / TimeSpan::TicksPerMinute % 60 : tod / TimeSpan::TicksPerSecond % 60;
            AppendNumber(out, v, width);
            break;
        }
        default:
            // There is no escape or quoting, so a pattern letter meant as plain text is replaced
            // by its field.
            out.push_back(ch);
            width = 1;
        }
        i += size_t(width);
    }
    return out;
}

std::string DateTime::ToRoundTripString() const {
    std::string out = Format("yyyy-MM-ddTHH:mm:ss.fffffff");
    if (kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind == DateTimeKind::Local) {
        int64_t minutes = DeviceClock::LocalOffsetForLocal(*this).ticks / TimeSpan::TicksPerMinute;
        out += minutes < 0 ? '-' : '+';
        // The sign is already written, so the parts must be positive: -210 minutes becomes
        // "-03:30".
        if (minutes < 0) minutes = -minutes;
        AppendNumber(out, minutes / 60, 2);
        out += ':';
        AppendNumber(out, minutes % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The first test proves only four characters; the size check must precede text[4] and the
    // later fixed positions, the last being 18.
    if (!ReadDigits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !ReadDigits(text, 5, 2, mo) ||
        text[7] != '-' || !ReadDigits(text, 8, 2, d) || text[10] != 'T' || !ReadDigits(text, 11, 2, h) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, mi) || text[16] != ':' || !ReadDigits(text, 17, 2, s))
        return std::nullopt;
    auto parts = FromParts(y, mo, d, h, mi, s, DateTimeKind::Unspecified);
    if (!parts) return std::nullopt;
    int64_t t = parts->ticks;
    size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        size_t digits = 0;
        int64_t fraction = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0 || digits > 7) return std::nullopt;
        // Scales to seven places: ".5" is multiplied by ten six times, giving 5000000 ticks, half
        // a second.
        for (size_t k = digits; k < 7; ++k) fraction *= 10;
        t += fraction;
    }
    // Whatever remains must be exactly one of the known endings; trailing characters, even a
    // space, make the parse fail.
    std::string_view suffix = text.substr(at);
    if (suffix.empty()) return DateTime{t, DateTimeKind::Unspecified};
    if (suffix == "Z") return DateTime{t, DateTimeKind::Utc};
    int oh, om;
    if (suffix.size() != 6 || (suffix[0] != '+' && suffix[0] != '-') || !ReadDigits(suffix, 1, 2, oh) ||
        suffix[3] != ':' || !ReadDigits(suffix, 4, 2, om) || oh > 14 || om > 59)
        return std::nullopt;
    int64_t offset = (oh * 60 + om) * TimeSpan::TicksPerMinute * (suffix[0] == '-' ? -1 : 1);
    int64_t utc = t - offset;
    // Unlike AddTicks, this refuses instead of saturating: 0001-01-01T00:00:00+07:00 lies before
    // tick 0 and gives nullopt.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime{utc, DateTimeKind::Utc}.ToLocal();
}

}  // namespace engine
