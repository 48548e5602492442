#pragma once
// Lists of in-battle resource amounts (gold first), as the units and the battle's resources reckon with them:
// modifiers add, multipliers scale, and whole amounts round to the nearest (ties to even) and saturate at the ends
// of int, so a hostile value never wraps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Dravik::RscList {

inline int Saturate(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int Add(int a, int b) { return Saturate(int64_t(a) + int64_t(b)); }
inline int Sub(int a, int b) { return Saturate(int64_t(a) - int64_t(b)); }

// Nearest whole number, ties to even; NaN reads 0.
inline int Round(float v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(double(v));
    if (r >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(r);
}

// Each list changes only when the two have the same length.
inline std::vector<int>& ApplyModifier(std::vector<int>& list, const std::vector<float>& mod) {
    if (list.size() == mod.size())
        for (size_t i = 0; i < list.size(); ++i) list[i] = Round(std::trunc(float(list[i]) + mod[i]));
    return list;
}
inline std::vector<float>& ApplyModifier(std::vector<float>& list, const std::vector<float>& mod) {
    if (list.size() == mod.size())
        for (size_t i = 0; i < list.size(); ++i) list[i] += mod[i];
    return list;
}
inline std::vector<float>& ApplyMultiplier(std::vector<float>& list, const std::vector<float>& mul) {
    if (list.size() == mul.size())
        for (size_t i = 0; i < list.size(); ++i) list[i] *= mul[i];
    return list;
}
inline std::vector<float>& ApplyMultiplier(std::vector<float>& list, float mul) {
    for (float& v : list) v *= mul;
    return list;
}
inline std::vector<int>& ApplyMultiplier(std::vector<int>& list, float mul) {
    for (int& v : list) v = Round(float(v) * mul);
    return list;
}

}  // namespace Dravik::RscList
