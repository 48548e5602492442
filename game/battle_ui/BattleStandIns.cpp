#include "game/battle_ui/BattleStandIns.h"

#include <cstdlib>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/battle/GameControl.h"
#include "game/data/SceneName.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/StandIns.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

void BattleStandIns::Call(std::string_view what) { StandIns::Call(what); }

void BattleStandIns::Open(PopupID popupID) { StandIns::Open(popupID); }

void LeaveBattleToMenu() { Dravik::GameControl::MainMenu(); }

// ---- Seams of the battle to come

void GauntletPerkChoiceStandIn::OnGauntletPopupWakeup() {
    BattleStandIns::Call("PopupChoosePerkGauntlet.Wakeup: forget the perks of an earlier run");
}

void GauntletPerkChoiceStandIn::ShowChoosePerk(int level) {
    BattleStandIns::Call("PopupChoosePerkGauntlet.ShowChoosePerk level " + std::to_string(level));
}

// ---- Popups to come

void PopupStandIn::OnShow() {
    Popup::OnShow();
    BattleStandIns::Open(popupID);
    Close();
}

void PopupStandIn::RegisterTemplates() {
    for (PopupID id : {PopupID::PopupChoosePerkGauntlet, PopupID::PopupPerkList})
        engine::Templates::Register(PopupManager::TemplatePath(id), [id](engine::Scene& scene) {
            engine::Transform* box = nullptr;
            auto* p = MenuPopupTemplates::Frame<PopupStandIn>(scene, id, {400, 160}, &box);
            MenuUi::Label(box, "Text", {0, 0}, {360, 60}, "Coming soon");
            return p->gameObject();
        });
}

}  // namespace Tarvel
