#pragma once
// Screens of the menu that later work builds (the shop's sections, the lucky spin, the daily reward, the
// events, the offers, the ticket shop, the idle reward, the settings, the upgrade screens, the unlock notice):
// a call logs "Not built yet: <what>" and does nothing else.
#include <string>
#include <string_view>

#include "game/data/LevelUnlockID.h"
#include "game/menus/PopupID.h"

namespace engine {
class GameObject;
}

namespace Tarvel {

class StandIns {
public:
    static void Open(PopupID popupID);
    static void ShopMoveTo(std::string_view section);
    static void ShowUnlock(LevelUnlockID lockID, engine::GameObject* from);
    static void Call(std::string_view what);
};

}  // namespace Tarvel
