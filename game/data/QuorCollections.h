#pragma once
// Random picks and shuffles over the engine's one shared generator, and small list helpers. The draws are part of
// the game's behaviour: each pick takes exactly one draw, a shuffle of n items takes n - 1.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tarvel {

class QuorCollections {
public:
    // The element at a uniformly drawn position; the default value (0, none, the zero vector) for an empty or
    // absent sequence, which draws nothing and logs a warning.
    template <std::ranges::sized_range R>
    static std::ranges::range_value_t<R> GetRandom(const R& enumerable);
    template <std::ranges::sized_range R>
    static std::ranges::range_value_t<R> GetRandom(const R* enumerable);

    // In place: each position from the first to the one before last swaps with a uniformly drawn position at or
    // after it. Returns the same list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& ts);

    // The position of the first element equal to `ele`, or -1.
    template <class T>
    static int IndexOf(const std::vector<T>& arr, const T& ele);
    // A copy one longer, with `ele` last.
    template <class T>
    static std::vector<T> Insert(const std::vector<T>& arr, T ele);
    // Copies listValue[i] over listIn[i] for every i both lists have; listIn never grows. Nothing for none.
    template <class T>
    static void FillValue(std::vector<T>& listIn, const std::vector<T>* listValue);
    template <class T>
    static void FillValue(std::vector<T>& listIn, const std::vector<T>& listValue) { FillValue(listIn, &listValue); }

    // The member of T named `value`, or given as the decimal number of a member. Any other text is none, with an
    // error line naming the text and the enumeration.
    template <class T>
    static std::optional<T> ToEnum(std::string_view value, bool ignoreCase);
};

template <std::ranges::sized_range R>
std::ranges::range_value_t<R> QuorCollections::GetRandom(const R& enumerable) {
    auto count = std::ranges::size(enumerable);
    if (count == 0) {
        engine::Log::Warning("GetRandom: nothing to pick from; using the default value");
        return {};
    }
    int at = engine::Random::Range(0, int(count));
    return *std::ranges::next(std::ranges::begin(enumerable), at);
}

template <std::ranges::sized_range R>
std::ranges::range_value_t<R> QuorCollections::GetRandom(const R* enumerable) {
    if (!enumerable) {
        engine::Log::Warning("GetRandom: nothing to pick from; using the default value");
        return {};
    }
    return GetRandom(*enumerable);
}

template <class T>
std::vector<T>& QuorCollections::Shuffle(std::vector<T>& ts) {
    int count = int(ts.size());
    for (int i = 0; i < count - 1; ++i) {
        int j = engine::Random::Range(i, count);
        std::swap(ts[size_t(i)], ts[size_t(j)]);
    }
    return ts;
}

template <class T>
int QuorCollections::IndexOf(const std::vector<T>& arr, const T& ele) {
    for (size_t i = 0; i < arr.size(); ++i)
        if (arr[i] == ele) return int(i);
    return -1;
}

template <class T>
std::vector<T> QuorCollections::Insert(const std::vector<T>& arr, T ele) {
    std::vector<T> out;
    out.reserve(arr.size() + 1);
    out = arr;
    out.push_back(std::move(ele));
    return out;
}

template <class T>
void QuorCollections::FillValue(std::vector<T>& listIn, const std::vector<T>* listValue) {
    if (!listValue) return;
    size_t n = std::min(listIn.size(), listValue->size());
    for (size_t i = 0; i < n; ++i) listIn[i] = (*listValue)[i];
}

template <class T>
std::optional<T> QuorCollections::ToEnum(std::string_view value, bool ignoreCase) {
    static_assert(requires { engine::EnumInfo<T>::Names(); }, "ToEnum needs the member names (ENGINE_ENUM_NAMES)");
    auto same = [ignoreCase](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (ignoreCase) {
                x = char(std::tolower((unsigned char)x));
                y = char(std::tolower((unsigned char)y));
            }
            if (x != y) return false;
        }
        return true;
    };
    const auto& names = engine::EnumInfo<T>::Names();
    for (auto& [name, number] : names)
        if (same(name, value)) return T(number);

    int32_t number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec == std::errc() && end == value.data() + value.size())
        for (auto& [name, member] : names)
            if (member == number) return T(number);

    engine::Log::Error("ToEnum: \"" + std::string(value) + "\" is no member of " +
                       std::string(engine::EnumInfo<T>::name));
    return std::nullopt;
}

}  // namespace Tarvel
