#pragma once
// Which campaign levels bring a boss: the campaign's level-generation setups decide, and they belong to the
// battle, so the map table asks through this seam.
#include <cstdint>

namespace Tarvel {

struct BossLevels {
    static constexpr const char* SeamName = "BossLevels";
    virtual ~BossLevels() = default;
    virtual bool IsBossLevel(int32_t levelId) const = 0;
};

}  // namespace Tarvel
