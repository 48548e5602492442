/*
 * Converts between ";" separated cell text and lists, and parses single numbers strictly. Split
 * cuts the text, TryList runs a parser over the pieces and gives up at the first bad one, and
 * ListOrEmpty turns that failure into a logged empty list. The Parse and Try functions report
 * failure through an empty optional and log nothing. No state is kept between calls.
 */
#include "game/data/QuorExtensions.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace Tarvel {
namespace {

// The pieces are views into `str` and must not outlive its text. Empty pieces are kept: "1;;2"
// gives three, and "1;" gives two with the last one empty, which the number parsers then refuse.
std::vector<std::string_view> Split(std::string_view str) {
    std::vector<std::string_view> pieces;
    if (str.empty()) return pieces;
    size_t start = 0;
    while (true) {
        size_t at = str.find(';', start);
        pieces.push_back(str.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T value{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        // Plain or exponent notation only: the words "inf" and "nan" are not table numbers.
        char c = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
        if (!(c >= '0' && c <= '9') && c != '.') return std::nullopt;
        r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
        if (r.ec == std::errc() && !std::isfinite(value)) return std::nullopt;
    } else {
        r = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    }
    // from_chars stops quietly at the first character it cannot use, so the end pointer must be
    // checked too: "12a" yields 12 with no error code, yet is refused here.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T, class Parse>
std::optional<std::vector<T>> TryList(std::string_view str, Parse parse) {
    std::vector<T> out;
    for (auto piece : Split(str)) {
        auto v = parse(piece);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

template <class T>
std::vector<T> ListOrEmpty(std::optional<std::vector<T>> list, std::string_view str) {
    if (list) return std::move(*list);
    engine::Log::Error("Table cell \"" + std::string(str) + "\" is not a \";\" list of numbers; reading an empty list");
    return {};
}

std::string FloatText(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

template <class T, class Text>
std::string Join(const std::vector<T>& list, Text text) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ';';
        out += text(list[i]);
    }
    return out;
}

}  // namespace

std::optional<int32_t> QuorExtensions::ParseInt(std::string_view text) { return ParseWhole<int32_t>(text); }
std::optional<int64_t> QuorExtensions::ParseInt64(std::string_view text) { return ParseWhole<int64_t>(text); }
std::optional<float> QuorExtensions::ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> QuorExtensions::ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

std::optional<std::vector<int32_t>> QuorExtensions::TryListInt(std::string_view str, int32_t ignoreValue) {
    auto list = TryList<int32_t>(str, ParseInt);
    // Removal follows parsing, so an ignored number must still be well formed. With -1 ignored,
    // "3;-1;5" gives 3 and 5.
    if (list) std::erase(*list, ignoreValue);
    return list;
}

std::optional<std::vector<float>> QuorExtensions::TryListFloat(std::string_view str) {
    return TryList<float>(str, ParseFloat);
}

std::vector<int32_t> QuorExtensions::ToListInt(std::string_view str, int32_t ignoreValue) {
    return ListOrEmpty(TryListInt(str, ignoreValue), str);
}

std::vector<float> QuorExtensions::ToListFloat(std::string_view str) { return ListOrEmpty(TryListFloat(str), str); }

std::vector<std::string> QuorExtensions::ToListString(std::string_view str) {
    std::vector<std::string> out;
    for (auto piece : Split(str)) out.emplace_back(piece);
    return out;
}

std::string QuorExtensions::ToStringLine(const std::vector<int32_t>& list) {
    return Join(list, [](int32_t i) { return std::to_string(i); });
}
std::string QuorExtensions::ToStringLine(const std::vector<float>& list) { return Join(list, FloatText); }
// Items are written without escaping, so a ";" inside one acts as a separator when read back. A
// list holding one empty string gives empty text, which reads back as a list without items.
std::string QuorExtensions::ToStringLine(const std::vector<std::string>& list) {
    return Join(list, [](const std::string& s) { return s; });
}

}  // namespace Tarvel
