#pragma once
// The one place the game is put together. Each subsystem that calls a later one does so through an interface it
// declares (a seam); the implementations are wired here, into the current root: the game's seams once per root,
// the battle's seams into each fresh battle scope. When a scene starts, the seams it needs are checked, and an
// unwired one is logged as an error naming it.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameRoot.h"

namespace Tarvel {

// One subsystem's share of the wiring, kept in its own file of this folder.
struct WiringPart {
    const char* name;
    // Wires the part's game-wide seams.
    void (*wireGame)(RootScope& game) = nullptr;
    // Wires the part's seams of one battle, into the battle's fresh scope, before the battle's world is built.
    void (*wireBattle)(RootScope& battle) = nullptr;
    // Adds the seams scene `scene` needs, of the game scope and of the battle scope.
    void (*required)(std::string_view scene, std::vector<const RootSlot*>& game,
                     std::vector<const RootSlot*>& battle) = nullptr;
};

// Whether battles get their interface: the game shows it; a headless player of whole battles goes without.
enum class BattleInterface { Shown, Hidden };

class Composition {
public:
    // Registers the game's scenes and templates and wires every game-wide seam into the current root; the
    // scenes check their seams as they load. A second call on the same root wires nothing again.
    static void Assemble(BattleInterface ui = BattleInterface::Shown);
    // Whether the battles of the current root get their interface.
    static BattleInterface BattleInterfaceOf();
    // Wires the battle's seams into the current root's battle scope (the battle world calls it through its seam).
    static void WireBattle(RootScope& battle);

    // The seams `scene` needs, in the game scope and in the battle scope.
    static void RequiredSeams(std::string_view scene, std::vector<const RootSlot*>& game,
                              std::vector<const RootSlot*>& battle);
    // The seams `scene` needs that are not wired, as "scope:name".
    static std::vector<std::string> MissingSeams(std::string_view scene);
    // Logs an error for each seam `scene` needs that is not wired; true when none is missing.
    static bool CheckScene(std::string_view scene);
    // The seams wired as stand-ins for what is not built yet.
    static std::vector<std::string> StandIns();

    // The parts of the wiring, in the order they are wired.
    static const std::vector<const WiringPart*>& Parts();
};

}  // namespace Tarvel
