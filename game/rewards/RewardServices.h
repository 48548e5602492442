#pragma once
// Points the hooks of the player-progress managers at the reward screens: the idle claim at the reward
// presenter, the mission tracks at the shop's booster draw, and the badges at the shop modules and the spin.
namespace Tarvel {

class RewardServices {
public:
    static void Connect();
};

}  // namespace Tarvel
