/*
 * Parses the held text strictly: the whole text must fit the asked type, otherwise the read gives
 * nullopt.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/platform/RemoteConfigClient.h"

namespace engine {

std::optional<int64_t> RemoteConfigValue::LongValue() const {
    if (!text_ || text_->empty()) return std::nullopt;
    const char* first = text_->data();
    const char* last = first + text_->size();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Parsing stops at the first character that does not fit, so "12x" leaves end before last and
    // is refused. A number beyond 64 bits sets ec, and leading spaces or a plus sign are not
    // accepted.
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<double> RemoteConfigValue::DoubleValue() const {
    if (!text_ || text_->empty()) return std::nullopt;
    const char* first = text_->data();
    const char* last = first + text_->size();
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // from_chars accepts "inf" and "nan", hence the extra check.
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> RemoteConfigValue::BooleanValue() const {
    if (!text_) return std::nullopt;
    std::string lower = *text_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return std::nullopt;
}

}  // namespace engine
