#include "game/composition/WiringParts.h"

#include <memory>

#include "engine/core/Scene.h"
#include "game/battle/BattleAssembly.h"
#include "game/battle_ui/BattleUi.h"

namespace Tarvel::wiring {

namespace {

// Builds each battle: its seams, then its interface over the world.
class GameBattleAssembly : public Dravik::BattleAssembly {
public:
    void WireBattle(RootScope& battle) override { Composition::WireBattle(battle); }
    void OnWorldBuilt(engine::Scene& scene) override { BattleUi::Build(scene); }
};

void WireGame(RootScope& game) { game.Wire<Dravik::BattleAssembly>(std::make_unique<GameBattleAssembly>()); }

void WireBattleScope(RootScope&) {}

void Required(std::string_view scene, std::vector<const RootSlot*>& game, std::vector<const RootSlot*>&) {
    if (scene == "GameScene") game.push_back(&SlotOf<Dravik::BattleAssembly>());
}

}  // namespace

const WiringPart Battle{"Battle", WireGame, WireBattleScope, Required};

}  // namespace Tarvel::wiring
