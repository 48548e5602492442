/*
 * Keeps the battle's popup ids and template builders in one table that both registration and
 * lookup walk, so a line added there is enough for Register and Has to know a new popup.
 */
#include "game/battle_ui/BattlePopups.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "game/battle_ui/PopupGameLose.h"
#include "game/battle_ui/PopupsInGame.h"
#include "game/menus/PopupManager.h"

namespace Tarvel {

const std::vector<BattlePopups::Entry>& BattlePopups::Table() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and callers share one vector.
    static const std::vector<Entry> table{
        {PopupID::PopupGameLose, &PopupGameLose::BuildTemplate},
        {PopupID::PopupEndLevel, &PopupEndLevel::BuildTemplate},
        {PopupID::PopupSettingInGame, &PopupSettingInGame::BuildTemplate},
        {PopupID::PopupShopGoldInGame, &PopupShopGoldInGame::BuildTemplate},
        {PopupID::PopupShopBoosterInGame, &PopupShopBoosterInGame::BuildTemplate},
        {PopupID::PopupAtkX2, &PopupAtkX2::BuildTemplate},
        {PopupID::PopupAirDrop, &PopupAirDrop::BuildTemplate},
    };
    return table;
}

void BattlePopups::Register() {
    for (const Entry& e : Table()) engine::Templates::Register(PopupManager::TemplatePath(e.id), e.build);
}

bool BattlePopups::Has(PopupID id) {
    const std::vector<Entry>& table = Table();
    return std::any_of(table.begin(), table.end(), [id](const Entry& e) { return e.id == id; });
}

}  // namespace Tarvel
