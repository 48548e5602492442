#pragma once
// The parts of the game's wiring, one file of this folder each.
#include <vector>

#include "game/composition/Composition.h"

namespace Tarvel::wiring {

extern const WiringPart Battle;    // WireBattle.cpp: the battle runtime, its interface and the combat units
extern const WiringPart Menus;     // WireMenus.cpp: the player's progress, the menus and the rewards
extern const WiringPart StandIns;  // WireStandIns.cpp: what is not built yet

inline std::vector<const WiringPart*> AllParts() { return {&Menus, &Battle, &StandIns}; }

}  // namespace Tarvel::wiring
