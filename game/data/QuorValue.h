#pragma once
// A table cell whose kind depends on the row: a number, a ";" list or a position, kept as text and converted on
// demand. A malformed number reads as 0 (a list as empty) with an error line, so a data gap never stops the game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Math.h"

namespace Tarvel {

struct QuorValue {
    static constexpr std::string_view TypeName = "Tarvel.QuorValue";
    static constexpr bool IsValueType = true;

    QuorValue() = default;
    QuorValue(std::string value) : Value(std::move(value)) {}
    QuorValue(const char* value) : Value(value ? value : "") {}
    QuorValue(float value);    // "0.000"
    QuorValue(double value);   // "0.000"
    QuorValue(int32_t value);  // decimal digits
    QuorValue(engine::Vector3 value);
    QuorValue(const std::vector<float>& list);
    QuorValue(const std::vector<int32_t>& list);
    QuorValue(const std::vector<std::string>& list);

    const std::string& ToString() const { return Value; }
    int32_t ToInt() const;
    float ToFloat() const;
    double ToDouble() const;
    // The first three items of the float list; missing items read as 0 with an error line.
    engine::Vector3 ToVector3() const;
    std::vector<float> ToListFloat() const;
    std::vector<int32_t> ToListInt() const;  // items equal to -1 are dropped
    std::vector<std::string> ToListString() const;

    void Visit(engine::FieldVisitor& v) { v.Field("Value", Value); }
    friend bool operator==(const QuorValue& a, const QuorValue& b) { return a.Value == b.Value; }

    std::string Value;

private:
    // The last text read as a float and the number it gave: balance values are read on every hit and step, and
    // the text changes rarely. Compared against `Value` on each read, so an edit of `Value` is always seen.
    mutable std::string floatText_;
    mutable float floatValue_ = 0;
    mutable bool hasFloat_ = false;
};

}  // namespace Tarvel
