/*
 * Joins the battle world to the screen classes that present it. One game-wide assembly object
 * wires each battle's scope and then, once the world is built, lays the interface over it. The
 * battle scope receives new objects for drops, boosters, notices, offers and build buttons each
 * time it is wired. The slots demanded of GameScene mirror those wired here, so a seam added to
 * one list belongs in the other.
 */
#include "game/composition/WiringParts.h"

#include <memory>

#include "engine/core/Scene.h"
#include "game/battle/AirDrop.h"
#include "game/battle/BattleBoosters.h"
#include "game/battle/BattleAssembly.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle_ui/BattleUi.h"
#include "game/battle_ui/UIBuildButton.h"
#include "game/battle_ui/PopupNewZombie.h"
#include "game/battle_ui/GameScene.h"
#include "game/battle_ui/PopupRevive.h"
#include "game/battle_ui/PopupsInGame.h"
#include "game/battle_ui/PopupChoosePerkGauntlet.h"

namespace Tarvel::wiring {

namespace {

// Builds each battle: its seams, then its interface over the world.
class GameBattleAssembly : public Dravik::BattleAssembly {
public:
    void WireBattle(RootScope& battle) override { Composition::WireBattle(battle); }
    void OnWorldBuilt(engine::Scene& scene) override {
        // The choice is read at each world build from the root's marker, so a headless run gets
        // the same seams but no interface.
        if (Composition::BattleInterfaceOf() == BattleInterface::Shown) BattleUi::Build(scene);
    }
};

// The drops of kills and events, shown by the battle's scene controller.
class GameSceneDrops : public Dravik::BattleDrops {
public:
    void DropItem(ItemID id, engine::Vector3 from, engine::Vector3 halo) override {
        // With no scene controller the drop is not shown, and nothing is queued here for later.
        if (GameScene* g = GameScene::Instance()) g->DropItem(id, from, halo);
    }
    void CollectDrops() override {
        if (GameScene* g = GameScene::Instance()) g->CollectDropItem(nullptr);
    }
};

// The assembly lives in the game scope because it is what fills a battle scope, so it has to exist
// before the first one.
void WireGame(RootScope& game) { game.Wire<Dravik::BattleAssembly>(std::make_unique<GameBattleAssembly>()); }

void WireBattleScope(RootScope& battle) {
    battle.Wire<Dravik::BattleDrops>(std::make_unique<GameSceneDrops>());
    battle.Wire<Dravik::BoosterField>(std::make_unique<Dravik::BattleBoosters>());
    battle.Wire<Dravik::NewZombieNotice>(std::make_unique<PopupNewZombieNotice>());
    battle.Wire<Dravik::ReviveOffer>(std::make_unique<ReviveOfferPopup>());
    battle.Wire<Dravik::GauntletPerkChoice>(std::make_unique<PopupChoosePerkGauntlet::Seam>());
    battle.Wire<AirDropOffer>(std::make_unique<AirDropOfferPopup>());
    battle.Wire<Dravik::BuildButtons>(std::make_unique<Dravik::UIBuildButtonBar>());
}

void Required(std::string_view scene, std::vector<const RootSlot*>& game, std::vector<const RootSlot*>& battle) {
    // The name must match exactly. For any other scene this part asks for nothing and cannot make
    // the check fail.
    if (scene != "GameScene") return;
    game.push_back(&SlotOf<Dravik::BattleAssembly>());
    battle.push_back(&SlotOf<Dravik::BattleDrops>());
    battle.push_back(&SlotOf<Dravik::BoosterField>());
    battle.push_back(&SlotOf<Dravik::NewZombieNotice>());
    battle.push_back(&SlotOf<Dravik::ReviveOffer>());
    battle.push_back(&SlotOf<Dravik::GauntletPerkChoice>());
    battle.push_back(&SlotOf<AirDropOffer>());
    battle.push_back(&SlotOf<Dravik::BuildButtons>());
}

}  // namespace

// The initialisers are positional, and the two wiring functions share one type: swapping them
// would still compile but fill the wrong scopes.
const WiringPart Battle{"Battle", WireGame, WireBattleScope, Required};

}  // namespace Tarvel::wiring
