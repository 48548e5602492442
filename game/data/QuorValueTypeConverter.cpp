/*
 * Picks a conversion by kind in both directions: the alternative held in the variant selects the
 * cell constructor, and the requested kind selects the cell's reader.
 */
#include "game/data/QuorValueTypeConverter.h"

#include "engine/core/Log.h"

namespace Tarvel {

QuorValue QuorValueTypeConverter::ConvertFrom(const Cell& value) {
    return std::visit([](const auto& v) { return QuorValue(v); }, value);
}

QuorValueTypeConverter::Cell QuorValueTypeConverter::ConvertTo(const QuorValue& value, Kind destination) {
    switch (destination) {
        case Kind::Float: return value.ToFloat();
        case Kind::Int: return value.ToInt();
        // Text needs no reader, so it leaves the switch for the return below.
        case Kind::String: break;
        case Kind::Other: engine::Log::Error("A table cell converts only to text, float or int; \"" + value.Value +
                                             "\" is kept as text");
    }
    return value.Value;
}

}  // namespace Tarvel
