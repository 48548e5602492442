#pragma once
// Screens and services of the battle that later work builds (the lose popup's retry, guides and spin offer, the
// revive offer, the pause menu, the in-battle shops, the boosters, the tutorial, the new-zombie
// notice, the pick-a-card reward): a call logs "Not built yet: <what>".
//
// The lose popup has a small stand-in of its own, so that a lost battle is recorded and can be left: it counts
// the failure of a campaign level, saves the items, and every way of closing it leads to the menu.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle/AirDrop.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/data/ItemValue.h"
#include "game/menus/Popup.h"
#include "game/menus/PopupID.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}

namespace Tarvel {

class BattleStandIns {
public:
    static void Call(std::string_view what);
    static void Open(PopupID popupID);
    // The pick-a-card reward of a first boss win: logs its entries, then `onClosed` runs at once.
    static void RandomReward(const std::vector<ItemValue>& entries, std::function<void()> onClosed);
};

// The revive offer: none is shown, so a lost last life ends the battle.
class ReviveOfferStandIn : public Dravik::ReviveOffer {
public:
    bool TryToShowRevive() override;
};

// The supply offer of the air drop: its popup stand-in, which closes again at once.
class AirDropOfferStandIn : public AirDropOffer {
public:
    void OpenPopupAirDrop() override;
};

// The framework's build bar, which the battle does not show: a change of its button's state is only logged.
class BuildButtonsStandIn : public Dravik::BuildButtons {
public:
    void SetBuildButtonInteractable(bool on) override;

private:
    int last_ = -1;  // the state last logged; none yet
};

// A popup of the battle that later work builds: opening it logs the call, and it closes again at once.
class PopupStandIn : public Popup {
public:
    void OnShow() override;
    // Registers the stand-in template of every such popup the battle opens by identifier.
    static void RegisterTemplates();
};

class LosePopupStandIn : public Popup {
public:
    void OnShow() override;
    void Close() override;
    void OnMenu();

    static void RegisterTemplate();
    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button> btnMenu;
    engine::Ref<engine::Button> btnClose;

private:
    bool leaving_ = false;
};

// Leaves the battle for the menu: the player's items are saved, the time scale returns to 1 and the menu scene
// is loaded through the loader.
void LeaveBattleToMenu();

}  // namespace Tarvel
