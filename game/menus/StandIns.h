#pragma once
// Screens of the game that later work builds (the tutorial, the battle's screens not built yet): a call logs
// "Not built yet: <what>" and does nothing else.
#include <string>
#include <string_view>

#include "game/menus/PopupID.h"

namespace Tarvel {

class StandIns {
public:
    static void Open(PopupID popupID);
    static void Call(std::string_view what);
};

}  // namespace Tarvel
