#pragma once
// The game's closed-form balance rules: tower damage and creep hit points by level, the coin price of a tower's
// next level, the cap on rewards doubled by a video, and the item a kill drops in the timed events.
#include <string>
#include <vector>

#include "game/data/GameMode.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

struct TowerData;

class Formula {
public:
    // floor((attackLevel / 5 + 2)^3) + 10, in single precision.
    static int GetDamageTower(float attackLevel);
    // A creep of a level has the hit points a tower of that attack level deals.
    static int GetHpEnemy(float level);
    // At the tower's attack level: its row's AttackLevel + its level + 5 x its evolve level.
    static int GetDamageTower(const TowerData& tData);
    // Coins for the tower's next level.
    static int GetLevelUpCoin(const TowerData& tower);
    // The reward a video doubles, capped: gems at 50, coins at a drawn cap, a booster becomes three of a drawn
    // attack booster, a tower, droid or part counts once; anything else is unchanged.
    static ItemValue GetBonusValue(const ItemValue& itemValue);
    // The item a kill drops in a timed event: chips in the tech farm, a tower card otherwise.
    static ItemID GetGauntletItemDrop(GameMode gMode);

    // An item amount: "1000", "1.0K", "25.5K", "2.3M" (the decimal cut, not rounded).
    static std::string ShortNumber(int num);

    static const std::vector<ItemID> dropTowerCardList;
    static const std::vector<ItemID> dropChipList;
};

}  // namespace Tarvel
