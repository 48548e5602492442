/*
 * Shows one droid's stats, stars and next action, and buys its next star for chips. Bind supplies
 * the droid before the popup shows; OnShow then writes the fixed parts through InitUI and the
 * changing state through RefreshUI. RefreshUI leaves the current stats in oldStat and the price in
 * requireDroidChip, and OnUpStar relies on both as the values from before the purchase. After the
 * purchase StarUpRoutine animates the attack bar from old to new, and a last RefreshUI brings the
 * screen up to date.
 */
#include "game/menus/PopupUpgradeDroid.h"

#include "engine/anim/Tween.h"
#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Loader.h"
#include "game/data/SceneName.h"
#include "game/data/Tables.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupUpgradeTower.h"
#include "game/menus/PopupUpgradeTowerWidgets.h"
#include "game/menus/StatCells.h"
#include "game/menus/UIActionQueue.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

void PopupUpgradeDroid::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("txtTowerName", txtTowerName);
    v.Field("evolveStar", evolveStar);
    v.Field("turretBG", turretBG);
    v.Field("turretBGs", turretBGs);
    v.Field("turretIcon", turretIcon);
    v.Field("imgEffect", imgEffect);
    v.Field("btnClose", btnClose);
    v.Field("attack", attack);
    v.Field("moveSpeed", moveSpeed);
    v.Field("speed", speed);
    v.Field("starEffectCellViews", starEffectCellViews);
    v.Field("btnUnlock", btnUnlock);
    v.Field("txtCampaignLevelUnlock", txtCampaignLevelUnlock);
    v.Field("btnUpStar", btnUpStar);
    v.Field("txtRequireDroidChip", txtRequireDroidChip);
    v.Field("btnMaxStar", btnMaxStar);
}

// Keeps the pointers without owning them, so group and droid must outlive their use here. Nothing
// on screen changes until OnShow or RefreshUI; a null droid also clears the record.
void PopupUpgradeDroid::Bind(TowerGroupData* group, TowerData* droid) {
    towerGroupData = group;
    towerData = droid;
    towerRecord = droid ? Tables::Instance().Tower().Get(droid->id) : nullptr;
}

// A table value of 4 reads as level 5; without a record the answer is 1.
int32_t PopupUpgradeDroid::UnlockLevel() const { return towerRecord ? towerRecord->UnlockCampaignLevel + 1 : 1; }

void PopupUpgradeDroid::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* a = FirebaseManager::Instance()) a->menuShowUp("PopupUpgradeDroid");
    // Looks the record up again, which also covers towerData being set without Bind.
    if (towerData) towerRecord = Tables::Instance().Tower().Get(towerData->id);
    SceneName scene = BaseScene::currentSceneName();
    if (BaseScene* bar = BaseScene::Of(scene); bar && scene != SceneName::SplashScene) {
        bar->ShowTopMenuInPopup();
        bar->ShowDroidChip(true);
    }
    InitUI();
    RefreshUI();
}

void PopupUpgradeDroid::OnDisable() {
    Popup::OnDisable();
    SceneName scene = BaseScene::currentSceneName();
    if (BaseScene* bar = BaseScene::Of(scene); bar && scene != SceneName::SplashScene) {
        bar->HideTopMenuInPopup();
        bar->HideDroidChip();
    }
}

void PopupUpgradeDroid::InitUI() {
    if (txtTowerName) txtTowerName->text = towerRecord ? towerRecord->DisplayName : std::string();
    // The id picks the background by remainder: with the four defaults, an id of 6 takes index 2.
    // The empty check also keeps the remainder from dividing by zero.
    if (turretBG && towerData && !turretBGs.empty())
        turretBG->sprite = turretBGs[size_t(int32_t(towerData->id)) % turretBGs.size()];
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        if (FirebaseManager* a = FirebaseManager::Instance()) a->buttonPress("PopupUpgradeDroid", FirebaseManager::BtnID::Close);
        Close();
    });
    if (txtCampaignLevelUnlock) txtCampaignLevelUnlock->text = "Pass campaign level " + std::to_string(UnlockLevel());
}

void PopupUpgradeDroid::RefreshUI() {
    TowerDataManager* towers = PlayerAccess::Towers();
    ItemManager* items = PlayerAccess::Items();
    if (!towerData || !towers) return;
    const TowerData& droid = *towerData;
    oldStat = TowerStatsInfo::Get(droid);
    if (turretIcon) turretIcon->sprite = ItemSprite(droid.id);
    // Only the attack bar gets this flag; the two speed bars are passed false in any state.
    bool canUp = towers->DroidCanUpgradeStar(droid);
    if (attack) attack->SetData(oldStat.DamageCurrent, oldStat.DamageNext, oldStat.DamageMax, canUp);
    if (moveSpeed) moveSpeed->SetData(oldStat.MoveSpeedCurrent, oldStat.MoveSpeedNext, oldStat.MoveSpeedMax, false);
    if (speed) speed->SetData(oldStat.SpeedCurrent, oldStat.SpeedNext, oldStat.SpeedMax, false);
    int32_t stars = droid._level;
    for (size_t i = 0; i < evolveStar.size(); ++i)
        if (evolveStar[i]) evolveStar[i]->SetActive(int32_t(i) < stars);
    // One row per star record, unlocked by the star count.
    const auto& levels = oldStat.StarLevelRequireds;
    const auto& texts = oldStat.DroidEffectDesctiptions;
    // The texts decide how many rows show, and a text without a level passes 0. Row index 2
    // belongs to star 3: with 2 stars it is locked and its reason reads "Reach star 3 to unlock."
    for (size_t j = 0; j < starEffectCellViews.size(); ++j) {
        StarEffectCellView* row = starEffectCellViews[j].get();
        if (!row) continue;
        bool has = j < texts.size();
        row->gameObject()->SetActive(has);
        if (has) {
            row->SetData(j < levels.size() ? levels[j] : 0, texts[j], int32_t(j) < stars);
            row->lockReason = "Reach star " + std::to_string(j + 1) + " to unlock.";
        }
    }
    // The label reads owned over needed, such as "12/30", with 0 owned when there is no item
    // manager.
    requireDroidChip = Tables::Instance().TowerStar().GetCostDroidChip(droid);
    if (txtRequireDroidChip)
        txtRequireDroidChip->text =
            std::to_string(items ? items->Item(ItemID::DroidChip) : 0) + "/" + std::to_string(requireDroidChip);

    // All three buttons are reset first, so the one shown for the previous state does not stay
    // when the state changes, for example from Upgrade to Max after the last star.
    for (auto* b : {&btnUnlock, &btnUpStar, &btnMaxStar}) UpgradeWidgets::Reset(*b);
    switch (towers->droidUpgradeType(droid)) {
        case DroidUpgradeType::Max:
            UpgradeWidgets::ShowWired(btnMaxStar, [] {
                MenuUi::Sound("BtnClick");
                PopupMessage::Show("Max Star", "Reached the highest star", [] {}, [] {}, "Yes", "No");
            });
            break;
        case DroidUpgradeType::Upgrade:
            UpgradeWidgets::ShowWired(btnUpStar, [this] { OnUpStar(); });
            break;
        case DroidUpgradeType::Unlock: {
            int32_t level = UnlockLevel();
            // The level is captured by value because the local is gone when the button is pressed.
            UpgradeWidgets::ShowWired(btnUnlock, [level] {
                MenuUi::Sound("BtnClick");
                PopupMessage::Show("Unlock Droid", "Pass campaign level " + std::to_string(level) + " to unlock droid",
                                   [] {}, [] {}, "Yes", "No");
            });
            break;
        }
    }
}

// Unlike the tower screen's flash, a running flash is not stopped first.
void PopupUpgradeDroid::OnEffectSprite() { UpgradeWidgets::Flash(imgEffect.get(), false); }

void PopupUpgradeDroid::OnUpStar() {
    TowerDataManager* towers = PlayerAccess::Towers();
    if (!towers || !towerData) return;
    // The star-up button is wired by the upgrade type alone, so whether the star can be bought now
    // is decided at the press.
    if (!towers->DroidCanUpgradeStar(*towerData)) {
        MenuUi::Sound("BtnClick");
        // The message can be answered after this popup is gone, so the handler holds a Ref and
        // tests it instead of capturing this.
        engine::Ref<PopupUpgradeDroid> self(this);
        PopupMessage::Show("Not enough Droid Chip!", "Get more chips in Campaign or Event mode",
                           [self] {
                               if (self) self->Close();
                               // The events are reached from the menu: from the battle the action waits for it.
                               if (BaseScene::currentSceneName() == SceneName::GameScene) {
                                   UIActionQueue::AddAction(MissionID::Play_Event);
                                   if (Loader* loader = Loader::GetInstance())
                                       loader->LoadScene(std::string(ToString(SceneName::MenuScene)), true);
                               } else {
                                   UIActionQueue::Invoke(MissionID::Play_Event);
                               }
                           },
                           [] {}, "Play Event", "No");
        return;
    }
    MenuUi::Sound("UpLevel");
    // Copies from the last RefreshUI, taken before the star is bought: the animation starts from
    // the old stats, and the spending report needs the price of this star, not of the next.
    TowerStatsInfo before = oldStat;
    int32_t price = requireDroidChip;
    if (!towers->UpgradeDroidStar(towerData->id)) return;
    OnEffectSprite();
    if (FirebaseManager* a = FirebaseManager::Instance()) {
        a->buttonPress("PopupUpgradeDroid", FirebaseManager::BtnID::UpStar);
        a->spend_virtual_currency(ItemID::DroidChip, price, "PopupUpgradeDroid_" + EnumName(towerData->id));
    }
    // Blocks a second press during the routine, when oldStat and the stored price are still those
    // from before this purchase.
    if (btnUpStar) btnUpStar->interactable = false;
    upgradedStat = TowerStatsInfo::Get(*towerData);
    // Holds the old values against the new maximum so that the animation can start from them.
    if (attack) attack->SetData(before.DamageCurrent, before.DamageNext, upgradedStat.DamageMax, true);
    StartRoutine(StarUpRoutine(before));
}

// The stats come by value because the routine outlives its caller's local; a reference would
// dangle after the first wait.
engine::Routine PopupUpgradeDroid::StarUpRoutine(TowerStatsInfo before) {
    co_await engine::WaitRealSeconds{0.2f};
    if (attack) attack->ShowUpgradedAnim(before.DamageCurrent, upgradedStat.DamageCurrent, upgradedStat.DamageMax);
    // Gives the bar a second to animate before RefreshUI rewrites it and picks the button again,
    // 1.2 seconds after the purchase in all.
    co_await engine::WaitRealSeconds{1.0f};
    RefreshUI();
}

namespace {

engine::GameObject* BuildUpgradeDroid(engine::Scene& scene) {
    using W = UpgradeWidgets;
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupUpgradeDroid>(scene, PopupID::PopupUpgradeDroid, {1120, 640}, &box);
    engine::Image* title = MenuUi::Panel(box, "TitleBG", {-330, 270}, {420, 64}, "TitleDroid", {0.1f, 0.1f, 0.2f, 1});
    p->txtTowerName = MenuUi::Label(title->transform(), "Name", {0, 0}, {400, 56}, "");
    p->txtTowerName->bold = true;
    p->turretBG = MenuUi::Panel(box, "TurretBG", {-330, 120}, {210, 210}, "CellBG0", {0.3f, 0.3f, 0.45f, 1});
    p->turretIcon = MenuUi::Panel(p->turretBG->transform(), "Icon", {0, 0}, {170, 170}, "", engine::Color::white());
    p->imgEffect = MenuUi::Panel(p->turretBG->transform(), "Effect", {0, 0}, {220, 220}, "CardFlash", {1, 1, 1, 0});
    p->imgEffect->raycastTarget = false;
    // Five stars 60 apart run from x = -450 to -210, centred on the turret at -330. RefreshUI goes
    // by the size of the list, so the count can change here.
    for (int i = 0; i < 5; ++i)
        p->evolveStar.push_back(MenuUi::Panel(box, "Star" + std::to_string(i), {-450.0f + 60.0f * float(i), -20}, {48, 48},
                                              "Star", engine::Color::yellow())
                                    ->gameObject());
    p->attack = W::StatRow(box, "Attack", {-330, -110}, "Attack");
    p->moveSpeed = W::StatRow(box, "MoveSpeed", {-330, -170}, "Move");
    p->speed = W::StatRow(box, "Speed", {-330, -230}, "Speed");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {525, 285}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    MenuUi::Label(box, "StarsTitle", {225, 270}, {600, 50}, "Star perks")->bold = true;
    // Rows step down by 62 from y = 190 to -58. A sixth perk text would have no row to show in.
    for (int j = 0; j < 5; ++j)
        p->starEffectCellViews.push_back(W::PerkRow(box, "StarRow" + std::to_string(j), {225, 190.0f - 62.0f * float(j)}, 56));
    // The three buttons share one place because RefreshUI shows one of them at a time.
    engine::Vector2 at{225, -230};
    p->txtRequireDroidChip = W::Price(box, "DroidChip", {225, -150});
    p->btnUpStar = MenuUi::MakeButton(box, "BtnUpStar", at, {300, 84}, "Star Up", nullptr, {0.75f, 0.55f, 0.1f, 1});
    engine::Text* unlock = nullptr;
    p->btnUnlock = MenuUi::MakeButton(box, "BtnUnlock", at, {340, 84}, "", &unlock, {0.4f, 0.4f, 0.45f, 1});
    p->txtCampaignLevelUnlock = unlock;
    p->txtCampaignLevelUnlock->fontSize = 20;
    p->btnMaxStar = MenuUi::MakeButton(box, "BtnMaxStar", at, {300, 84}, "Max Star", nullptr, {0.4f, 0.4f, 0.45f, 1});
    return p->gameObject();
}

}  // namespace

engine::GameObject* PopupUpgradeDroid::BuildTemplate(engine::Scene& scene) { return BuildUpgradeDroid(scene); }

}  // namespace Tarvel
