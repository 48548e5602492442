#pragma once
// The table of the popups built in code: one line per popup, its id and the registration of its template under
// "Popups/<id name>". A popup of the table opens through the popup manager; an id without a line opens its stand-in.
#include <vector>

#include "game/menus/PopupID.h"

namespace Tarvel {

class MenuPopups {
public:
    struct Entry {
        PopupID id;
        void (*registerTemplate)();
    };
    static const std::vector<Entry>& Table();
    static void RegisterAll();
    static bool Has(PopupID id);
};

}  // namespace Tarvel
