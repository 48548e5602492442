#pragma once
// The parts of the game's wiring, one file of this folder each. A seam whose real implementation is not built
// yet is wired in its part as a stand-in (RootScope::WireStandIn); Composition::StandIns lists them all.
#include <vector>

#include "game/composition/Composition.h"

namespace Tarvel::wiring {

extern const WiringPart Menus;   // WireMenus.cpp: the player's progress, the menus and the rewards
extern const WiringPart Combat;  // WireCombat.cpp: the combat units and what they ask of the battle
extern const WiringPart Perks;   // WirePerks.cpp: perks and abilities and what they ask of the battle
extern const WiringPart Battle;  // WireBattle.cpp: the battle runtime and its interface
extern const WiringPart Tips;    // WireTips.cpp: the game tips and the record of the tips shown
extern const WiringPart Debug;   // WireDebug.cpp: the debug page of a debug build (nothing in a release build)
extern const WiringPart Tutorial;  // WireTutorial.cpp: the tutorial runner and the signals it hears

inline std::vector<const WiringPart*> AllParts() { return {&Menus, &Combat, &Perks, &Battle, &Tutorial, &Tips, &Debug}; }

}  // namespace Tarvel::wiring
