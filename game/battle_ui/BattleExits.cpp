/*
 * Writes one log line for each way out of a battle; no scene is loaded and no battle state
 * changes.
 */
#include "game/battle_ui/BattleExits.h"

#include "engine/core/Log.h"

namespace Dravik {

void BattleExits::RestartLevel() { engine::Log::Info("Battle stand-in: GameControl.RestartLevel"); }
void BattleExits::NextLevel() { engine::Log::Info("Battle stand-in: GameControl.NextLevel"); }
void BattleExits::MainMenu() { engine::Log::Info("Battle stand-in: GameControl.MainMenu"); }

}  // namespace Dravik
