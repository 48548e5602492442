#include "game/menus/MenuPopups.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "game/menus/PopupDailyReward.h"
#include "game/menus/PopupEvents.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupZombie.h"
#include "game/menus/StandIns.h"

namespace Tarvel {

const std::vector<MenuPopups::Entry>& MenuPopups::Table() {
    static const std::vector<Entry> table{
        // The daily reward, the events and their quests.
        {PopupID::PopupDailyReward, &PopupDailyReward::BuildTemplate},
        {PopupID::PopupEvents, &PopupEvents::BuildTemplate},
        {PopupID::PopupZombie, &PopupZombie::BuildTemplate},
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
