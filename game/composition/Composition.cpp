/*
 * Runs the wiring parts over the current root and compares what a scene needs with what is wired.
 * Assemble registers the scenes, marks the root, installs a check on scene loads and lets each
 * part fill the game scope; WireBattle does the same later for a battle scope. The marker in the
 * game scope also carries the interface choice that battles read back. The needed slots are
 * gathered anew from the parts at each check, so a part's list and its wiring have to change
 * together.
 */
#include "game/composition/Composition.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleScenes.h"
#include "game/battle_ui/BattleUi.h"
#include "game/composition/WiringParts.h"
#include "game/menus/GameScenes.h"

namespace Tarvel {

namespace {

// Marks a root as assembled, so that a second Assemble on it wires nothing twice.
struct Assembled {
    BattleInterface ui = BattleInterface::Shown;
};

// The scenes and the templates they build from (registered again after the templates were cleared).
void RegisterScenes() {
    Dravik::BattleScenes::Register();
    GameScenes::Register();
    BattleUi::Register();
}

}  // namespace

const std::vector<const WiringPart*>& Composition::Parts() {
    // Built at the first call and kept, so wiring and checking walk the same parts in the same
    // order.
    static const std::vector<const WiringPart*> parts = wiring::AllParts();
    return parts;
}

void Composition::Assemble(BattleInterface ui) {
    RegisterScenes();
    RootScope& game = GameRoot::Current().Game();
    // The first call decides the interface: Assemble(Hidden) followed by Assemble(Shown) on one
    // root stays Hidden. Only the registration above is repeated.
    if (game.FindState<Assembled>()) return;
    game.State<Assembled>().ui = ui;
    // Looks the root up at each load instead of capturing `game`, so a scene loaded under an
    // unassembled root is not checked.
    engine::SceneManager::sceneLoaded().push_back([](engine::Scene* scene) {
        if (scene && GameRoot::Current().Game().FindState<Assembled>()) Composition::CheckScene(scene->name());
    });
    for (const WiringPart* p : Parts())
        if (p->wireGame) p->wireGame(game);
}

BattleInterface Composition::BattleInterfaceOf() {
    const Assembled* a = GameRoot::Current().Game().FindState<Assembled>();
    return a ? a->ui : BattleInterface::Shown;
}

void Composition::WireBattle(RootScope& battle) {
    for (const WiringPart* p : Parts())
        if (p->wireBattle) p->wireBattle(battle);
}

void Composition::RequiredSeams(std::string_view scene, std::vector<const RootSlot*>& game,
                                std::vector<const RootSlot*>& battle) {
    for (const WiringPart* p : Parts())
        if (p->required) p->required(scene, game, battle);
}

std::vector<std::string> Composition::MissingSeams(std::string_view scene) {
    std::vector<const RootSlot*> game, battle;
    RequiredSeams(scene, game, battle);
    std::vector<std::string> missing;
    for (const std::string& m : GameRoot::Current().Game().Missing(game)) missing.push_back("game:" + m);
    // The battle scope is touched only when a part asks for battle seams, so a menu scene can be
    // examined without a battle.
    if (!battle.empty())
        for (const std::string& m : GameRoot::Current().Battle().Missing(battle)) missing.push_back("battle:" + m);
    return missing;
}

bool Composition::CheckScene(std::string_view scene) {
    std::vector<const RootSlot*> game, battle;
    RequiredSeams(scene, game, battle);
    bool ok = GameRoot::Current().Game().Check(game, scene);
    // Check stands to the left of && so that it runs, and logs the battle's gaps, even when the
    // game scope has already failed.
    if (!battle.empty()) ok = GameRoot::Current().Battle().Check(battle, scene) && ok;
    return ok;
}

std::vector<std::string> Composition::StandIns() {
    std::vector<std::string> names = GameRoot::Current().Game().StandInNames();
    if (GameRoot::Current().HasBattle())
        for (std::string& n : GameRoot::Current().Battle().StandInNames()) names.push_back(std::move(n));
    return names;
}

}  // namespace Tarvel
