#pragma once
// Fills the reward cells along a mission reward track (the missions view does).
#include <cstdint>

namespace engine {
class GameObject;
}

namespace Tarvel {

class BaseMissionManager;

struct RewardCells {
    static constexpr const char* SeamName = "RewardCells";
    virtual ~RewardCells() = default;
    virtual void setRewardCell(engine::GameObject* cell, BaseMissionManager& manager, int32_t i) = 0;
};

}  // namespace Tarvel
