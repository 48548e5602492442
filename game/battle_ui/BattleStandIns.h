#pragma once
// Screens and services of the battle that later work builds (the game tips the tutorial brings): a call logs
// "Not built yet: <what>".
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

// Leaves the battle for the menu: the player's items are saved, the time scale returns to 1 and the menu scene
// is loaded through the loader.
void LeaveBattleToMenu();

}  // namespace Tarvel
