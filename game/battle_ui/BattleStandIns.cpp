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

void BattleStandIns::RandomReward(const std::vector<ItemValue>& entries, std::function<void()> onClosed) {
    std::string list;
    for (const ItemValue& e : entries)
        list += (list.empty() ? "" : ", ") + EnumName(e.item) + " x" + std::to_string(e.value);
    Call("open PopupRandomReward levelBoss (" + list + ")");
    if (onClosed) onClosed();
}

void LeaveBattleToMenu() { Dravik::GameControl::MainMenu(); }

// ---- Seams of the battle to come

bool ReviveOfferStandIn::TryToShowRevive() {
    BattleStandIns::Call("PopupRevive: the revive offer");
    return false;
}

void AirDropOfferStandIn::OpenPopupAirDrop() {
    if (PopupManager* popups = PopupManager::GetOrCreate()) popups->OpenPopupAny(PopupID::PopupAirDrop, nullptr);
    else BattleStandIns::Open(PopupID::PopupAirDrop);
}

void BuildButtonsStandIn::SetBuildButtonInteractable(bool on) {
    if (last_ == int(on)) return;
    last_ = int(on);
    BattleStandIns::Call(std::string("the build bar's build button ") + (on ? "interactable" : "not interactable"));
}

// ---- Popups to come

void PopupStandIn::OnShow() {
    Popup::OnShow();
    BattleStandIns::Open(popupID);
    Close();
}

void PopupStandIn::RegisterTemplates() {
    for (PopupID id : {PopupID::PopupSettingInGame, PopupID::PopupShopGoldInGame, PopupID::PopupShopBoosterInGame,
                       PopupID::PopupNewZombie,
                       PopupID::PopupAirDrop, PopupID::PopupAtkX2, PopupID::PopupEndLevel})
        engine::Templates::Register(PopupManager::TemplatePath(id), [id](engine::Scene& scene) {
            engine::Transform* box = nullptr;
            auto* p = MenuPopupTemplates::Frame<PopupStandIn>(scene, id, {400, 160}, &box);
            MenuUi::Label(box, "Text", {0, 0}, {360, 60}, "Coming soon");
            return p->gameObject();
        });
}

// ---- The lose popup's stand-in

void LosePopupStandIn::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnMenu", btnMenu);
    v.Field("btnClose", btnClose);
}

void LosePopupStandIn::OnShow() {
    Popup::OnShow();
    leaving_ = false;
    BattleStandIns::Call("PopupGameLose: retry, guides and the lucky spin offer");
    UserData* u = UserData::Instance();
    LevelDataManager* levels = u ? u->levelDataManager.get() : nullptr;
    // A lost campaign level counts a failure; the battle's earnings so far are kept.
    if (levels && levels->ControlMode == GameModeControl::Tower_Defense)
        levels->UpdateLevelData(std::abs(levels->playingLevel()), 0, false);
    if (u && u->itemManager) u->itemManager->Save();
    if (btnMenu) {
        btnMenu->onClick.Clear();
        btnMenu->onClick.Subscribe([this] { OnMenu(); });
    }
    if (btnClose) {
        btnClose->onClick.Clear();
        btnClose->onClick.Subscribe([this] { OnMenu(); });
    }
}

void LosePopupStandIn::OnMenu() {
    MenuUi::Sound("BtnClick");
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress("PopupGameLose", FirebaseManager::BtnID::Menu);
    Close();
}

// Every way of closing it (its buttons, the back key) leaves the battle, which is over.
void LosePopupStandIn::Close() {
    if (isClosing() || leaving_) return;
    leaving_ = true;
    Popup::Close();
    LeaveBattleToMenu();
}

engine::GameObject* LosePopupStandIn::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<LosePopupStandIn>(scene, PopupID::PopupGameLose, {700, 420}, &box);
    MenuUi::Label(box, "Title", {0, 140}, {600, 80}, "Defeat", {0.9f, 0.3f, 0.3f, 1});
    MenuUi::Label(box, "Message", {0, 30}, {600, 100}, "The gate has fallen.");
    p->btnMenu = MenuUi::MakeButton(box, "BtnMenu", {0, -130}, {240, 90}, "Menu");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {320, 180}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    return p->gameObject();
}

void LosePopupStandIn::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupGameLose), BuildTemplate);
}

}  // namespace Tarvel
