#pragma once
// Screens of the menu that later work builds (the shop's sections, the lucky spin, the daily reward, the
// events, the idle reward, the upgrade screens): a call logs "Not built yet: <what>" and does nothing else.
#include <string>
#include <string_view>

#include "game/menus/PopupID.h"

namespace Tarvel {

class StandIns {
public:
    static void Open(PopupID popupID);
    static void ShopMoveTo(std::string_view section);
    static void Call(std::string_view what);
};

}  // namespace Tarvel
