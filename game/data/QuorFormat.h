#pragma once
// The game's number, duration and text formats: damage numbers over units, countdowns and clock texts, Roman
// numerals and line breaks in table texts. Pure functions; "." is always the decimal point, whatever the locale.
#include <string>
#include <string_view>

#include "engine/time/TimeSpan.h"

namespace engine {
class Text;
}

namespace Tarvel {

class QuorFormat {
public:
    // A damage amount: below 1000 its whole part (below 1 cut to two decimals), from 1000 on two cut decimals after
    // one to three digits and "K", "M", "B", "T", "aa" ... "zz"; past that the three-digit general form; "???" for
    // a value that is not a number.
    static std::string ToShortString(double iValue);

    // "1d 2h 3m 4s", "2h 3m 4s", "3m 4s" or "4s": from the largest part above 0.
    static std::string ToStringReadDHMS(engine::TimeSpan time);
    // "1D 2H 3M", "2H 3M" or "3M".
    static std::string ToStringReadDHM(engine::TimeSpan time);
    // "d:h:m:s" without leading zeros.
    static std::string ToStringRead(engine::TimeSpan time);
    // "1d 02:03:04", "02:03:04" (also at 0 hours when the flag is set) or "03:04".
    static std::string ShowTimeSpan(engine::TimeSpan iTimeSpan, bool needToShowHourAsZero);
    // Whole total hours, then minutes and seconds: "26:03:04".
    static std::string ShowTimeSpanHoursMinutesSeconds(engine::TimeSpan iTimeSpan);
    static std::string ShowTimeSpanHoursMinutes(engine::TimeSpan iTimeSpan);
    // A time of day on the 12-hour clock: "01:05pm".
    static std::string ShowTimeSpanHoursMinutesAMPM(engine::TimeSpan iTimeSpan);
    static std::string ShowTimeMMSS(int timeInSeconds);  // "01:05"
    static std::string ShowTimeMSS(int timeInSeconds);   // "1:05"

    // 1 to 3999 as a Roman numeral; anything else the empty text.
    static std::string ToRoman(int number);
    // Every backslash followed by "n" becomes a line break, as table texts write them.
    static std::string Break(std::string_view input);
    static void SetText(engine::Text& txt, std::string_view content);
};

}  // namespace Tarvel
