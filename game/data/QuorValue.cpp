#include "game/data/QuorValue.h"

#include <charconv>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/data/QuorExtensions.h"

namespace Tarvel {
namespace {

std::string FixedThreeDecimals(double value) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(buf, end) : std::string("0.000");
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
QuorValue::QuorValue(engine::Vector3 value)
    : Value(QuorExtensions::ToStringLine(std::vector<float>{value.x, value.y, value.z})) {}
QuorValue::QuorValue(const std::vector<float>& list) : Value(QuorExtensions::ToStringLine(list)) {}
QuorValue::QuorValue(const std::vector<int32_t>& list) : Value(QuorExtensions::ToStringLine(list)) {}
QuorValue::QuorValue(const std::vector<std::string>& list) : Value(QuorExtensions::ToStringLine(list)) {}

int32_t QuorValue::ToInt() const { return ParsedOrZero(QuorExtensions::ParseInt(Value), Value, "an int"); }
float QuorValue::ToFloat() const { return ParsedOrZero(QuorExtensions::ParseFloat(Value), Value, "a float"); }
double QuorValue::ToDouble() const { return ParsedOrZero(QuorExtensions::ParseDouble(Value), Value, "a number"); }

engine::Vector3 QuorValue::ToVector3() const {
    auto items = ToListFloat();
    if (items.size() < 3) {
        engine::Log::Error("Table cell \"" + Value + "\" is not a position of three numbers; missing items read 0");
        items.resize(3, 0.0f);
    }
    return {items[0], items[1], items[2]};
}

std::vector<float> QuorValue::ToListFloat() const { return QuorExtensions::ToListFloat(Value); }
std::vector<int32_t> QuorValue::ToListInt() const { return QuorExtensions::ToListInt(Value, -1); }
std::vector<std::string> QuorValue::ToListString() const { return QuorExtensions::ToListString(Value); }

}  // namespace Tarvel
