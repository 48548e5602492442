#pragma once
// Screens and services of the battle that later work builds (the boosters, the perk screens, the tutorial, the
// new-zombie notice, the pick-a-card reward): a call logs "Not built yet: <what>".
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"
#include "game/menus/PopupID.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}

namespace Tarvel {

class BattleStandIns {
public:
    static void Call(std::string_view what);
    static void Open(PopupID popupID);
};

// The gauntlet's perk choice: neither the reset of the earlier battle's perks nor the choice is shown.
class GauntletPerkChoiceStandIn : public Dravik::GauntletPerkChoice {
public:
    void OnGauntletPopupWakeup() override;
    void ShowChoosePerk(int level) override;
};

// A popup of the battle that later work builds: opening it logs the call, and it closes again at once.
class PopupStandIn : public Popup {
public:
    void OnShow() override;
    // Registers the stand-in template of every such popup the battle opens by identifier.
    static void RegisterTemplates();
};


// Leaves the battle for the menu: the player's items are saved, the time scale returns to 1 and the menu scene
// is loaded through the loader.
void LeaveBattleToMenu();

}  // namespace Tarvel
