#pragma once
// The ";" list codec of table cells and plain strings, and strict locale-free number parsing: "." is the decimal
// point, no spaces, no leading "+", no empty items.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/QuorCollections.h"
#include "game/data/QuorFormat.h"
#include "game/data/QuorRewards.h"
#include "game/data/QuorView.h"

namespace Tarvel {

// The shared helpers of the game under one name: the cell-list codec here, and the formats, collection,
// reward and view helpers from their own files. The converters between table rows and the battle's units are
// QuorExtensionsUnits, with the units.
class QuorExtensions : public QuorFormat, public QuorCollections, public QuorRewards, public QuorView {
public:
    // Lists split at every ";". None or empty text is the empty list. A malformed number item makes the whole list
    // read as empty, with an error line naming the text.
    static std::vector<int32_t> ToListInt(std::string_view str, int32_t ignoreValue);
    static std::vector<float> ToListFloat(std::string_view str);
    static std::vector<std::string> ToListString(std::string_view str);

    // Items joined by ";" with no trailing separator; floats in their shortest exact text.
    static std::string ToStringLine(const std::vector<int32_t>& list);
    static std::string ToStringLine(const std::vector<float>& list);
    static std::string ToStringLine(const std::vector<std::string>& list);

    // Strict parsing: the whole text must be one number; none when it is not (or is out of range).
    static std::optional<int32_t> ParseInt(std::string_view text);
    static std::optional<int64_t> ParseInt64(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // Strict list parsing: none when any item is not a number (an empty item included).
    static std::optional<std::vector<int32_t>> TryListInt(std::string_view str, int32_t ignoreValue);
    static std::optional<std::vector<float>> TryListFloat(std::string_view str);

};

}  // namespace Tarvel
