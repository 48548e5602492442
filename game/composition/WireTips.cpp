/*
 * Keeps the record of shown tips inside the player's item data. Both methods fetch the item
 * manager anew, so the adapter can be wired before the player data exists.
 */
#include "game/composition/WiringParts.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "game/progress/ItemManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/GameTipManager.h"

namespace Tarvel::wiring {

namespace {

// The tips the player has seen, in the item record; a tip is saved the moment it shows.
class ItemRecordGameTips : public GameTipSaves {
public:
    bool IsShown(GameTipEnum id) override {
        ItemManager* items = Items();
        // Without an item record a tip counts as not shown, so it may appear again rather than be
        // lost.
        if (!items || !items->itemData) return false;
        const std::vector<GameTipEnum>& shown = items->itemData->gameTipsShown;
        return std::find(shown.begin(), shown.end(), id) != shown.end();
    }
    void MarkShown(GameTipEnum id) override {
        ItemManager* items = Items();
        if (!items || !items->itemData) {
            engine::Log::Error("GameTipManager: no item record to keep the shown tip in");
            return;
        }
        // Marking twice neither adds a duplicate nor saves again, so the list holds one entry per
        // tip marked here.
        if (IsShown(id)) return;
        items->itemData->gameTipsShown.push_back(id);
        items->Save();
    }

private:
    static ItemManager* Items() {
        UserData* u = UserData::Instance();
        return u ? u->itemManager.get() : nullptr;
    }
};

void WireGame(RootScope& game) { game.Wire<GameTipSaves>(std::make_unique<ItemRecordGameTips>()); }

// The splash scene is left out, so it can start without this seam.
void Required(std::string_view scene, std::vector<const RootSlot*>& game, std::vector<const RootSlot*>&) {
    if (scene == "MenuScene" || scene == "GameScene") game.push_back(&SlotOf<GameTipSaves>());
}

}  // namespace

const WiringPart Tips{"Tips", WireGame, nullptr, Required};

}  // namespace Tarvel::wiring
