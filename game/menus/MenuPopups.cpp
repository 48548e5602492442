#include "game/menus/MenuPopups.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupUpgradeDroid.h"
#include "game/menus/PopupUpgradeTower.h"
#include "game/menus/StandIns.h"

namespace Tarvel {

const std::vector<MenuPopups::Entry>& MenuPopups::Table() {
    static const std::vector<Entry> table{
        // The tower and droid upgrade screens.
        {PopupID::PopupUpgradeTower, &PopupUpgradeTower::BuildTemplate},
        {PopupID::PopupUpgradeDroid, &PopupUpgradeDroid::BuildTemplate},
    };
    return table;
}

void MenuPopups::Register() {
    for (const Entry& e : Table()) engine::Templates::Register(PopupManager::TemplatePath(e.id), e.build);
}

bool MenuPopups::Has(PopupID id) {
    const std::vector<Entry>& table = Table();
    return std::any_of(table.begin(), table.end(), [id](const Entry& e) { return e.id == id; });
}

void MenuPopups::Open(PopupID id) {
    PopupManager* popups = PopupManager::Instance();
    if (Has(id) && popups) popups->OpenPopupAny(id, nullptr);
    else StandIns::Open(id);
}

}  // namespace Tarvel
