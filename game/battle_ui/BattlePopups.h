#pragma once
// The popups of the battle built in code and opened by id, one line each in BattlePopups.cpp: the id and the
// builder of its template, registered under "Popups/<id name>".
#include <vector>

#include "game/menus/MenuPopups.h"

namespace Tarvel {

class BattlePopups {
public:
    using Entry = MenuPopups::Entry;

    static const std::vector<Entry>& Table();
    static void Register();
    static bool Has(PopupID id);
};

}  // namespace Tarvel
