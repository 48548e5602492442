#pragma once
// Converts table cells between their text and the values that readers and writers of tabular text hand over:
// text, float and int. Text becomes the cell unchanged; numbers take the cell's own text forms. A cell read as a
// number that does not hold one reads as 0 with an error line.
#include <cstdint>
#include <string>
#include <variant>

#include "game/data/QuorValue.h"

namespace Tarvel {

class QuorValueTypeConverter {
public:
    enum class Kind { String, Float, Int, Other };
    using Cell = std::variant<std::string, float, int32_t>;

    static bool CanConvertFrom(Kind source) { return source != Kind::Other; }
    static bool CanConvertTo(Kind destination) { return destination != Kind::Other; }

    static QuorValue ConvertFrom(const Cell& value);
    // The cell as `destination`; Kind::Other gives the cell's text, with an error line.
    static Cell ConvertTo(const QuorValue& value, Kind destination);
};

}  // namespace Tarvel
