#include "game/battle_ui/BattleStandIns.h"

#include "game/battle/GameControl.h"
#include "game/menus/StandIns.h"

namespace Tarvel {

void BattleStandIns::Call(std::string_view what) { StandIns::Call(what); }

void BattleStandIns::Open(PopupID popupID) { StandIns::Open(popupID); }

void LeaveBattleToMenu() { Dravik::GameControl::MainMenu(); }

}  // namespace Tarvel
