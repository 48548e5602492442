#include "game/menus/MenuPopups.h"

#include <algorithm>

#include "game/menus/PopupBoosterInfo.h"
#include "game/menus/PopupChests.h"
#include "game/menus/PopupSelectTower.h"
#include "game/menus/PopupSpin.h"
#include "game/menus/PopupStarChest.h"

namespace Tarvel {

const std::vector<MenuPopups::Entry>& MenuPopups::Table() {
    static const std::vector<Entry> table{
        {PopupID::PopupSelectTower, &PopupSelectTower::RegisterTemplate},
        // The reward screens.
        {PopupID::PopupSpin, &PopupSpin::RegisterTemplate},
        {PopupID::PopupRandomReward, &PopupRandomReward::RegisterTemplate},
        {PopupID::PopupOpenChest, &PopupOpenChest::RegisterTemplate},
        {PopupID::PopupStarChest, &PopupStarChest::RegisterTemplate},
        {PopupID::PopupIdleReward, &PopupIdleReward::RegisterTemplate},
        {PopupID::PopupBoosterInfo, &PopupBoosterInfo::RegisterTemplate},
        {PopupID::PopupRewardDetail, &PopupRewardDetail::RegisterTemplate},
    };
    return table;
}

void MenuPopups::RegisterAll() {
    for (const Entry& e : Table()) e.registerTemplate();
}

bool MenuPopups::Has(PopupID id) {
    const auto& t = Table();
    return std::any_of(t.begin(), t.end(), [id](const Entry& e) { return e.id == id; });
}

}  // namespace Tarvel
