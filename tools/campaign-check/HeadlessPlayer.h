#pragma once
// A player without a screen, for tests and tuning: it opens a battle of a control mode and level, builds and
// upgrades towers on the platforms by a fixed rule, taps creeps near the gate and plays the battle to its end in
// fixed steps, as fast as the machine runs.
//
// The player's towers at campaign level L: every tower of the tower table whose unlock row has a `LevelUnlock`
// at or below L (the rule the world map's locks use: a feature is open once the highest level reaches its unlock
// level); in each family the player takes the last of those in table order (its strongest) into battle.
// Gauntlet runs and quests use the towers of the level the player reached (`reachedLevel`). The player takes no
// droids. Without towers the player owns none, so no platform builds anything and nothing is pre-built.
//
// The building rule, checked every half second of battle: while gold allows, the platform with the fewest
// towers (the first in platform order on a tie) gets its platform's tower on its first free node, up to
// `towersPerPlatform` a platform; when every platform is full, the tower with the lowest in-battle level (the
// first built on a tie) is upgraded while gold allows. At the same checks, the creep nearest the gate is tapped
// when it is within 5 units of it, through the pointer at its place on the battle camera's screen.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/ItemID.h"
#include "game/data/TowerGroupId.h"
#include "game/data/GameModeControl.h"

namespace Tarvel {

struct PlayRequest {
    GameModeControl mode = GameModeControl::Tower_Defense;
    int32_t level = 0;            // the campaign level, the gauntlet level or the quest tier
    int32_t reachedLevel = -1;    // the campaign level the player reached; -1: `level` in the campaign, 30 else
    bool towers = true;           // false: the player builds nothing
    bool taps = true;             // tap creeps that come near the gate
    int32_t towersPerPlatform = 8;
    float maxSeconds = 3600;      // battle time after which a battle that has not ended counts as lost
};

struct PlayResult {
    bool opened = false;    // the battle could be opened (else `error` says why)
    bool ended = false;     // the battle ended before `maxSeconds`
    bool won = false;
    int32_t life = 0;       // life left at the end
    float seconds = 0;      // battle time from the first wave to the end
    double simulated = 0;   // game time the play's frames covered, from the battle's opening to its last frame
    int32_t gameOvers = 0;  // game-over events raised
    int32_t towersBuilt = 0;
    int32_t upgrades = 0;
    int32_t taps = 0;
    int32_t kills = 0;
    std::vector<int32_t> lifeAtWaves;  // life as each wave started
    std::string sites;                 // per platform: its tower and how many were built
    int32_t attackLevel = 0;           // the attack level of a tower on the first platform built on
    std::string error;
};

class HeadlessPlayer {
public:
    static PlayResult Play(const PlayRequest& request);

    // The towers the player owns at campaign level `level`, in tower-table order (droids left out).
    static std::vector<ItemID> OwnedTowers(int32_t level);
    // The family's tower the player takes into battle at that level; `ItemID::None` when it owns none.
    static ItemID ChosenTower(TowerGroupId group, int32_t level);
    // The level and evolve level of the player's towers at campaign level `level`: half the level, capped at 30
    // (the map table's required tower level less one), and one evolve per 20 levels, up to 3.
    static int32_t TowerLevel(int32_t level);
    static int32_t TowerEvolve(int32_t level);
};

}  // namespace Tarvel
