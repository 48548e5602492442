/*
 * Holds a table cell as text and converts it on demand. The constructors write numbers, vectors
 * and lists into Value; the To functions read it back through QuorExtensions, and a malformed
 * number is logged and read as zero or an empty list. Only ToFloat keeps its result, so it writes
 * to the object although it is const.
 */
#include "game/data/QuorValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/data/QuorExtensions.h"

namespace Tarvel {
namespace {

// "0.000": the number's shortest text (the digits it reads as, so 1.0005 stays a half although its binary value lies
// just below), rounded at the third decimal with the half away from zero.
template <class T>
std::string FixedThreeDecimals(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (ec != std::errc() || !std::isfinite(value)) return std::string(buf, ec == std::errc() ? end : buf);
    std::string_view text(buf, size_t(end - buf));
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;

    // digits[i] weighs 10^(exponent - i); the thousandths are the digits up to index exponent + 3.
    long long keep = (long long)exponent + 4;
    // For 1.0005 the digits are "10005" and the exponent is 0, so keep is 4: "1000" is held and
    // the next digit, 5, raises it to "1001", giving "1.001". Short numbers are filled up: 2.5
    // holds "2500".
    std::string thousandths;
    if (keep > 0) {
        thousandths = digits.substr(0, size_t(std::min<long long>(keep, (long long)digits.size())));
        thousandths.append(size_t(keep - (long long)thousandths.size()), '0');
    }
    // keep can be 0 with nothing held: 0.0005 is decided by its first digit and becomes "0.001". A
    // negative keep means less than a tenth of a thousandth, which rounds to zero.
    if (keep >= 0 && size_t(keep) < digits.size() && digits[size_t(keep)] >= '5') {
        size_t i = thousandths.size();
        while (i > 0 && thousandths[i - 1] == '9') thousandths[--i] = '0';
        // Only nines were held: 9.9996 turns "9999" into "0000" and gains a leading 1, giving
        // "10.000".
        if (i == 0) thousandths.insert(thousandths.begin(), '1');
        else ++thousandths[i - 1];
    }
    // Four digits leave one before the point: 0.042 holds "42", padded to "0042".
    if (thousandths.size() < 4) thousandths.insert(0, 4 - thousandths.size(), '0');
    std::string out = negative ? "-" : "";
    out += thousandths.substr(0, thousandths.size() - 3);
    out += '.';
    out += thousandths.substr(thousandths.size() - 3);
    return out;
}

template <class T>
T ParsedOrZero(std::optional<T> parsed, const std::string& text, const char* kind) {
    if (parsed) return *parsed;
    engine::Log::Error("Table cell \"" + text + "\" is not " + kind + "; reading 0");
    return T{};
}

}  // namespace

QuorValue::QuorValue(float value) : Value(FixedThreeDecimals(value)) {}
QuorValue::QuorValue(double value) : Value(FixedThreeDecimals(value)) {}
QuorValue::QuorValue(int32_t value) : Value(std::to_string(value)) {}
// Vector and list items keep their shortest exact text, without the three-decimal rounding of a
// single number.
QuorValue::QuorValue(engine::Vector3 value)
    : Value(QuorExtensions::ToStringLine(std::vector<float>{value.x, value.y, value.z})) {}
QuorValue::QuorValue(const std::vector<float>& list) : Value(QuorExtensions::ToStringLine(list)) {}
QuorValue::QuorValue(const std::vector<int32_t>& list) : Value(QuorExtensions::ToStringLine(list)) {}
QuorValue::QuorValue(const std::vector<std::string>& list) : Value(QuorExtensions::ToStringLine(list)) {}

int32_t QuorValue::ToInt() const { return ParsedOrZero(QuorExtensions::ParseInt(Value), Value, "an int"); }
float QuorValue::ToFloat() const {
    // The kept number counts only while its source text equals Value, so a changed Value is parsed
    // again.
    if (hasFloat_ && floatText_ == Value) return floatValue_;
    std::optional<float> parsed = QuorExtensions::ParseFloat(Value);
    if (!parsed) return ParsedOrZero(parsed, Value, "a float");  // not kept: each read of a bad cell logs
    floatText_ = Value;
    floatValue_ = *parsed;
    hasFloat_ = true;
    return floatValue_;
}
double QuorValue::ToDouble() const { return ParsedOrZero(QuorExtensions::ParseDouble(Value), Value, "a number"); }

engine::Vector3 QuorValue::ToVector3() const {
    auto items = ToListFloat();
    // One malformed item empties the list, so "1;x;3" logs twice and reads 0, 0, 0, while "1;2"
    // logs once and reads 1, 2, 0. Items past the third are ignored.
    if (items.size() < 3) {
        engine::Log::Error("Table cell \"" + Value + "\" is not a position of three numbers; missing items read 0");
        items.resize(3, 0.0f);
    }
    return {items[0], items[1], items[2]};
}

std::vector<float> QuorValue::ToListFloat() const { return QuorExtensions::ToListFloat(Value); }
// Entries of -1 are dropped, so positions in the result may differ from those in the cell.
std::vector<int32_t> QuorValue::ToListInt() const { return QuorExtensions::ToListInt(Value, -1); }
std::vector<std::string> QuorValue::ToListString() const { return QuorExtensions::ToListString(Value); }

}  // namespace Tarvel
