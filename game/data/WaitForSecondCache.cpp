/*
 * Keeps one wait per distinct duration in a function-local map that lives until the program ends;
 * GetWFSCache finds or adds the entry.
 */
#include "game/data/WaitForSecondCache.h"

#include <bit>
#include <cmath>
#include <limits>

namespace Tarvel {

std::unordered_map<uint32_t, engine::WaitSeconds>& WaitForSecondCache::_dictionaryWPS() {
    static std::unordered_map<uint32_t, engine::WaitSeconds> waits;
    return waits;
}

const engine::WaitSeconds& WaitForSecondCache::GetWFSCache(float seconds) {
    float key = seconds;
    if (key == 0) key = 0;  // -0 is 0
    if (std::isnan(key)) key = std::numeric_limits<float>::quiet_NaN();
    // Nothing is erased and a rehash moves no element, so references handed out earlier stay
    // valid.
    auto [it, added] = _dictionaryWPS().try_emplace(std::bit_cast<uint32_t>(key), engine::WaitSeconds{seconds});
    return it->second;
}

}  // namespace Tarvel
