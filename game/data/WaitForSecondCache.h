#pragma once
// Shared waits for routines: fixed ones by name, and one game-time wait per duration asked of GetWFSCache.
//   co_await WaitForSecondCache::WAIT_TIME_ONE;
#include <cstdint>
#include <unordered_map>

#include "engine/routine/Routine.h"

namespace Tarvel {

class WaitForSecondCache {
public:
    // Game time: these stop while the time scale is 0.
    static constexpr engine::WaitSeconds WAIT_TIME_MIN{0.05f};
    static constexpr engine::WaitSeconds WAIT_TIME_ZERO_POINT_ONE{0.1f};
    static constexpr engine::WaitSeconds WAIT_TIME_QUARTER{0.25f};
    static constexpr engine::WaitSeconds WAIT_TIME_ZERO_POINT_THIRTY_FIVE{0.35f};
    static constexpr engine::WaitSeconds WAIT_TIME_HAFT{0.5f};
    static constexpr engine::WaitSeconds WAIT_TIME_ONE{1};
    static constexpr engine::WaitSeconds WAIT_TIME_ONE_POINT_FIVE{1.5f};
    static constexpr engine::WaitSeconds WAIT_TIME_TWO{2};
    static constexpr engine::WaitSeconds WAIT_TIME_THREE{3};
    static constexpr engine::WaitSeconds WAIT_TIME_FOUR{4};
    static constexpr engine::WaitSeconds WAIT_TIME_FIVE{5};
    static constexpr engine::WaitSeconds WAIT_TIME_EIGHT{8};
    // Real time: these go on while the game is paused.
    static constexpr engine::WaitRealSeconds WAIT_REAL_ZERO_POINT_ONE{0.1f};
    static constexpr engine::WaitRealSeconds WAIT_REAL_TWO{2};
    static constexpr engine::WaitRealSeconds WAIT_REAL_ONE{1};
    static constexpr engine::WaitRealSeconds WAIT_REAL_THREE{3};

    // The one game-time wait of exactly this many seconds, made on first request and kept for the run.
    static const engine::WaitSeconds& GetWFSCache(float seconds);

private:
    // Keyed by the float's bits, so equal durations share an entry (0 and -0 as one, every NaN as one).
    static std::unordered_map<uint32_t, engine::WaitSeconds>& _dictionaryWPS();
};

}  // namespace Tarvel
