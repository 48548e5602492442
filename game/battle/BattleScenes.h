#pragma once
// The battle scene's registration, and opening a campaign level straight away (the `--level N` flag).
#include <string>

namespace Dravik {

class BattleScenes {
public:
    // Registers "GameScene" to the battle world, with the battle's component types.
    static void Register();
    // Builds the run's managers as the splash does (and loads the player's data) unless they exist, sets the play
    // context to campaign level `levelId` and loads the battle scene. May be called again for another level in
    // the same run. False with `error` set when the map table has no such level.
    static bool OpenCampaignLevel(int levelId, std::string& error);
};

}  // namespace Dravik
