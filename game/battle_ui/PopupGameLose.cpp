/*
 * Runs the lose popup and the end-of-levels popup. On a lost tower defense battle, OnShow saves
 * the battle's earnings, records the loss, keeps a copy of the level's record and reports the
 * result; OnShowDone later reads that copy to decide on the spin, so it depends on OnShow having
 * run first. The menu and guide buttons both pass through OnMenu to Close, which loads the main
 * menu, while the retry opens tower selection over the popup. In both classes leaving_ lets one
 * showing leave only once, and OnShow resets it.
 */
#include "game/battle_ui/PopupGameLose.h"

#include <cstdlib>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/SpawnManager.h"
#include "game/battle_ui/PopupRevive.h"
#include "game/data/LevelUnlockID.h"
#include "game/data/Tables.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupUpgradeTowerWidgets.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupSelectTower.h"
#include "game/menus/UIActionQueue.h"
#include "game/progress/LevelDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

namespace {

constexpr const char* LoseLocation = "PopupGameLose";

// Null without user data; OnShow then records no loss, and no spin follows.
LevelDataManager* Levels() {
    UserData* u = UserData::HasInstance() ? UserData::Instance() : nullptr;
    return u ? u->levelDataManager.get() : nullptr;
}

}  // namespace

void GameLoseGuide::Visit(engine::FieldVisitor& v) { v.Field("action", action); }

// ---- PopupGameLose

void PopupGameLose::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnRestartLevel", btnRestartLevel);
    v.Field("btnMenu", btnMenu);
    v.Field("guides", guides);
}

// The count already includes the loss just recorded, because levelData is copied after the update.
// With a spin unlock level of 5, a second loss in a row on level 5 offers the spin, while the same
// on level 4 does not.
bool PopupGameLose::OffersSpin(const LevelData& level, int32_t spinUnlockLevel) {
    return level.continueFailedCount >= 2 && level.level >= spinUnlockLevel;
}

// Multiplies in 64 bits before dividing, so the product cannot overflow and the fraction is
// dropped only at the end: wave 2 of 3 gives 200 / 3 = 66. A count of zero or less gives 0 instead
// of a division by zero.
int32_t PopupGameLose::PercentComplete(int32_t waveIdx, int32_t waveCount) {
    if (waveCount <= 0) return 0;
    return int32_t(int64_t(waveIdx) * 100 / waveCount);
}

void PopupGameLose::OnEnable() {
    MenuUi::Rewire(btnRestartLevel, [this] { OnRestartLevel(); });
    MenuUi::Rewire(btnMenu, [this] { OnMenu(); });
    for (const engine::Ref<GameLoseGuide>& g : guides) {
        if (!g) continue;
        // The handler holds its own Ref to the guide and tests it at the click, since the guide
        // may be gone by then.
        engine::Ref<GameLoseGuide> guide = g;
        if (engine::Button* b = g->gameObject()->GetComponent<engine::Button>()) {
            b->onClick.Clear();
            b->onClick.Subscribe([this, guide] { if (guide) OnPowerUpGuideClick(guide.get()); });
        }
    }
    // The old token is dropped before subscribing, so enabling the popup again cannot leave two
    // listeners that would each open a spin.
    PopupManager::OnShowDone().Unsubscribe(showDone_);
    showDone_ = PopupManager::OnShowDone().Subscribe([this](PopupID id, Popup* p) { OnShowDone(id, p); });
}

void PopupGameLose::OnDisable() {
    Popup::OnDisable();
    PopupManager::OnShowDone().Unsubscribe(showDone_);
}

void PopupGameLose::OnShow() {
    Popup::OnShow();
    leaving_ = false;
    recorded_ = false;
    AudioManager::OnPlayerLost();
    // What the battle earned so far is kept whatever follows.
    Dravik::GameControl::SaveItems();
    LevelDataManager* levels = Levels();
    // In other modes recorded_ stays false, which also keeps OnShowDone from offering the spin.
    if (!levels || levels->ControlMode != GameModeControl::Tower_Defense) return;
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (analytics) analytics->menuShowUp(LoseLocation);
    // The sign of the playing level is dropped, as records are looked up by the positive number.
    const int32_t level = std::abs(levels->playingLevel());
    // A loss is stored with zero stars. The record is copied because OnShowDone needs it after
    // this method has returned.
    if (LevelData* d = levels->UpdateLevelData(level, 0, false)) levelData = *d;
    // Set before the analytics check, so the spin does not depend on analytics being present.
    recorded_ = true;
    if (!analytics) return;
    FirebaseManager::WinrateParams p;
    p.level = level;
    p.isWin = false;
    if (Dravik::RscManager* rsc = Dravik::RscManager::GetInstance()) {
        p.spend_coin_ingame = rsc->spend_coin_ingame;
        p.earn_coin_ingame = rsc->earn_coin_ingame();
    }
    Dravik::SpawnManager* sm = Dravik::SpawnManager::GetInstance();
    // Without a spawn manager the wave index counts as 0, which reports 0 percent.
    p.percent_complete = PercentComplete(sm ? sm->currentWaveIdx : 0, Dravik::SpawnManager::GetTotalWaveCount());
    p.firstWinCount = levelData.firstWinCount;
    p.revive_total = PopupRevive::ReviveTotal();
    analytics->winrate(&p);
    analytics->LoseLevel(Dravik::SpawnManager::GetCurrentWaveIndex());
}

// The event reports other popups too, so the id is checked first; the popup opened here would
// otherwise come back through the same handler.
void PopupGameLose::OnShowDone(PopupID popupID, Popup*) {
    if (popupID != PopupID::PopupGameLose || !recorded_) return;
    if (!OffersSpin(levelData, Tables::Instance().UnlockItems().GetLevel(LevelUnlockID::Spin))) return;
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupSpin, nullptr);
}

// Leaves this popup open and leaving_ unset, so the menu button still works if the player returns
// from tower selection.
void PopupGameLose::OnRestartLevel() {
    MenuUi::Sound("BtnClick");
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress(LoseLocation, FirebaseManager::BtnID::Restart);
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSelectTower>(PopupID::PopupSelectTower);
}

void PopupGameLose::OnMenu() {
    // Tested before the ad and the analytics, so a second tap while leaving shows no second ad.
    if (leaving_) return;
    MenuUi::Sound("BtnClick");
    if (!TutorialManager::IsPlaying())
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(nullptr);
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress(LoseLocation, FirebaseManager::BtnID::Menu);
    Close();
}

void PopupGameLose::OnPowerUpGuideClick(GameLoseGuide* guide) {
    // Queued before OnMenu, because that call closes the popup and starts the move to the menu.
    if (guide) UIActionQueue::pendingAction() = guide->action;
    OnMenu();
}

// The battle is over: every way of closing the popup (its menu button, the back key) leaves for the menu.
void PopupGameLose::Close() {
    if (isClosing() || leaving_) return;
    // Set before the base close and the scene change, so a repeated call returns above and
    // MainMenu is asked for once per showing.
    leaving_ = true;
    Popup::Close();
    Dravik::GameControl::MainMenu();
}

// The buttons get no handlers here; OnEnable attaches them on the live popup.
engine::GameObject* PopupGameLose::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupGameLose>(scene, PopupID::PopupGameLose, {720, 480}, &box);
    MenuUi::Label(box, "Title", {0, 190}, {600, 70}, "Defeat", {0.9f, 0.3f, 0.3f, 1});
    MenuUi::Label(box, "Message", {0, 135}, {640, 50}, "The gate has fallen. Grow stronger:");
    struct Guide { const char* name; const char* label; MissionID action; float x; };
    for (const Guide& g : {Guide{"GuideUpgrade", "Upgrade towers", MissionID::Upgrade_Tower, -170},
                           Guide{"GuideBooster", "Get boosters", MissionID::Open_Free_Booster_Shop, 170}}) {
        engine::Button* b = MenuUi::MakeButton(box, g.name, {g.x, 55}, {300, 70}, g.label, nullptr,
                                               {0.3f, 0.5f, 0.35f, 1});
        // The guide sits on the button's own object, because OnEnable finds the button by asking
        // the guide's object for it.
        auto* guide = b->gameObject()->AddComponent<GameLoseGuide>();
        guide->action = g.action;
        p->guides.push_back(guide);
    }
    p->btnRestartLevel = MenuUi::MakeButton(box, "BtnRestart", {0, -40}, {240, 80}, "Retry", nullptr,
                                            {0.2f, 0.6f, 0.3f, 1});
    p->btnMenu = MenuUi::MakeButton(box, "BtnMenu", {0, -130}, {240, 80}, "Menu");
    return p->gameObject();
}

// ---- PopupEndLevel

void PopupEndLevel::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("btnRate", btnRate);
}

void PopupEndLevel::OnShow() {
    Popup::OnShow();
    leaving_ = false;
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->menuShowUp("PopupEndLevel");
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        Close();
    });
    MenuUi::Rewire(btnRate, [this] { OnRate(); });
}

// The rating popup opens over this one, which stays open until it is closed itself.
void PopupEndLevel::OnRate() {
    MenuUi::Sound("BtnClick");
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupRateGame, nullptr);
}

void PopupEndLevel::Close() {
    // The same guard as in the lose popup: the first close leads to the menu, later ones do
    // nothing.
    if (isClosing() || leaving_) return;
    leaving_ = true;
    Popup::Close();
    Dravik::GameControl::MainMenu();
}

engine::GameObject* PopupEndLevel::BuildTemplate(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupEndLevel>(scene, PopupID::PopupEndLevel, {680, 400}, &box);
    MenuUi::Label(box, "Title", {0, 140}, {600, 70}, "Congratulations!", {1, 0.85f, 0.3f, 1});
    MenuUi::Label(box, "Message", {0, 45}, {600, 110}, "You have finished every level. More are on the way!");
    p->btnRate = MenuUi::MakeButton(box, "BtnRate", {0, -120}, {260, 80}, "Rate us", nullptr, {0.2f, 0.6f, 0.3f, 1});
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {310, 170}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    return p->gameObject();
}

}  // namespace Tarvel
