/*
 * Fills and runs a popup that raises the level, stars and evolve level of one bound tower, and
 * builds its widget tree in code. Bind must come before the show, because OnShow sets up the fixed
 * parts through InitUI and then the numbers through RefreshUI. RefreshUI takes a snapshot of stats
 * and prices and wires one button on each tab by the tower manager's state. A press pays through
 * the manager at once, then a routine plays the animation from the old snapshot and calls
 * RefreshUI again, which renews the snapshot and the buttons.
 */
#include "game/menus/PopupUpgradeTower.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/data/Formula.h"
#include "game/data/SceneName.h"
#include "game/data/Tables.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/ShopTab.h"
#include "game/menus/StatCells.h"
#include "game/menus/PopupUpgradeTowerWidgets.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/Notice.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/EnumName.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {

// The shop trips of the price boxes: the queued action from the battle and the section in the menu.
enum Trip { CardUnlock, Coins, Cards, Chips };
// Indexed by Trip, in step with TripSection below, so a new trip needs an entry in both at the
// same position. Cards is 2, which gives Open_Chest here and ShopChest there.
constexpr MissionID TripAction[] = {MissionID::Open_Free_Basic_Chest, MissionID::Open_Free_Gold_Shop,
                                    MissionID::Open_Chest, MissionID::Open_Free_Basic_Chest};
constexpr ShopID TripSection[] = {ShopID::ShopChest, ShopID::ShopGold, ShopID::ShopChest, ShopID::ShopChest};

// With no item manager the holding counts as 0, so the texts still have a number to show.
int32_t Held(ItemID id) {
    ItemManager* items = PlayerAccess::Items();
    return items ? items->Item(id) : 0;
}

// The instance can be null, which is why callers test it before reporting.
FirebaseManager* Analytics() { return FirebaseManager::Instance(); }

}  // namespace

// The names given here are tied to the members that BuildUpgradeTower fills. The two tab images
// are left out, since InitUI fetches them from the tab buttons at each show.
void PopupUpgradeTower::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("txtTowerName", txtTowerName);
    v.Field("txtLevel", txtLevel);
    v.Field("evolveStar", evolveStar);
    v.Field("evolveTuFx", evolveTuFx);
    v.Field("evolveOpenFx", evolveOpenFx);
    v.Field("titleBG", titleBG);
    v.Field("titleSprites", titleSprites);
    v.Field("turretBG", turretBG);
    v.Field("turretBGs", turretBGs);
    v.Field("turretIcon", turretIcon);
    v.Field("imgEffect", imgEffect);
    v.Field("txtParts", txtParts);
    v.Field("btnClose", btnClose);
    v.Field("attack", attack);
    v.Field("range", range);
    v.Field("speed", speed);
    v.Field("btnTabUpgrade", btnTabUpgrade);
    v.Field("btnTabEvolve", btnTabEvolve);
    v.Field("spriteButtonChoose", spriteButtonChoose);
    v.Field("spriteButtonNoChoose", spriteButtonNoChoose);
    v.Field("tabUpgrade", tabUpgrade);
    v.Field("tabEvolve", tabEvolve);
    v.Field("noticeUpgrade", noticeUpgrade);
    v.Field("noticeEvolve", noticeEvolve);
    v.Field("starEffectCellViews", starEffectCellViews);
    v.Field("iconSkill", iconSkill);
    v.Field("txtDefaultSkill", txtDefaultSkill);
    v.Field("btnUpStar", btnUpStar);
    v.Field("iconStarUpPart", iconStarUpPart);
    v.Field("txtStarUpPart", txtStarUpPart);
    v.Field("txtStarUpCoin", txtStarUpCoin);
    v.Field("btnUpLevel", btnUpLevel);
    v.Field("txtLevelUpCoin", txtLevelUpCoin);
    v.Field("btnLockLevel", btnLockLevel);
    v.Field("txtLockLevel", txtLockLevel);
    v.Field("btnUnlock", btnUnlock);
    v.Field("btnMaxLevel", btnMaxLevel);
    v.Field("evolveEffectCellViews", evolveEffectCellViews);
    v.Field("btnUnlockEvolve", btnUnlockEvolve);
    v.Field("btnEvolve", btnEvolve);
    v.Field("txtEvolveChip", txtEvolveChip);
    v.Field("btnMaxEvolve", btnMaxEvolve);
    v.Field("btnUnlockEvolveLevel", btnUnlockEvolveLevel);
}

// Keeps plain pointers that the popup does not own, so group and tower must outlive its use of
// them. A null tower also clears the record, and RefreshUI then leaves the screen as it is.
void PopupUpgradeTower::Bind(TowerGroupData* group, TowerData* tower) {
    towerGroupData = group;
    towerData = tower;
    towerRecord = tower ? Tables::Instance().Tower().Get(tower->id) : nullptr;
}

// Names the place of a purchase for the spending reports: the popup name, an underscore and the
// tower's enum name. Without a tower only the prefix remains.
std::string PopupUpgradeTower::Location() const {
    return "PopupUpgradeTower_" + (towerData ? EnumName(towerData->id) : std::string());
}

void PopupUpgradeTower::OnEffectSprite(engine::Image* image) { UpgradeWidgets::Flash(image, true); }

// InitUI goes before RefreshUI: it hides leftover effects and picks the first tab, and RefreshUI
// then fills both tabs with numbers.
void PopupUpgradeTower::OnShow() {
    Popup::OnShow();
    if (FirebaseManager* a = Analytics()) a->menuShowUp("PopupUpgradeTower");
    if (towerData) towerRecord = Tables::Instance().Tower().Get(towerData->id);
    // The top menu and the chip count belong to the scene beneath, which may have no bar.
    // OnDisable tests the same condition to undo this, so the two must change together.
    if (BaseScene* bar = BaseScene::Of(BaseScene::currentSceneName()); bar && BaseScene::currentSceneName() != SceneName::SplashScene) {
        bar->ShowTopMenuInPopup();
        bar->ShowChip(true);
    }
    InitUI();
    RefreshUI();
}

void PopupUpgradeTower::OnDisable() {
    Popup::OnDisable();
    if (BaseScene* bar = BaseScene::Of(BaseScene::currentSceneName()); bar && BaseScene::currentSceneName() != SceneName::SplashScene) {
        bar->HideTopMenuInPopup();
        bar->HideChip();
    }
    // The level was raised at the press; a close before the animation's end still tells the listeners.
    if (levelUpPending_) {
        // Cleared before the event goes out, so a listener that leads back here does not cause a
        // second one.
        levelUpPending_ = false;
        OnUpgradeLevelDone().Invoke();
    }
}

void PopupUpgradeTower::InitUI() {
    if (txtTowerName) txtTowerName->text = towerRecord ? towerRecord->DisplayName : std::string();
    // The group id is used directly as the index of the title picture. No group counts as 0, and
    // an id past the end of the list leaves the title picture unchanged.
    size_t group = towerGroupData ? size_t(towerGroupData->groupId) : 0;
    if (titleBG && group < titleSprites.size()) titleBG->sprite = titleSprites[group];
    // The background follows the tower id: id 203 gives 203 % 4 = 3, the fourth picture. The
    // second remainder keeps the index inside a shorter list, so with two pictures 3 % 2 = 1.
    if (turretBG && towerData && !turretBGs.empty())
        turretBG->sprite = turretBGs[size_t(int32_t(towerData->id) % 4) % turretBGs.size()];
    // EvolveRoutine switches these effects on and off across several waits, so each show starts
    // with all of them off, whatever the last one left.
    if (evolveTuFx) evolveTuFx->SetActive(false);
    for (auto& fx : evolveOpenFx)
        if (fx) fx->SetActive(false);
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        if (FirebaseManager* a = Analytics()) a->buttonPress("PopupUpgradeTower", FirebaseManager::BtnID::Close);
        Close();
    });
    imgTabUpgrade = btnTabUpgrade ? btnTabUpgrade->gameObject()->GetComponent<engine::Image>() : nullptr;
    imgTabEvolve = btnTabEvolve ? btnTabEvolve->gameObject()->GetComponent<engine::Image>() : nullptr;
    MenuUi::Rewire(btnTabUpgrade, [this] { ChangeTab(Tab::Upgrade); });
    MenuUi::Rewire(btnTabEvolve, [this] { ChangeTab(Tab::Evolve); });
    // Each show opens on the upgrade tab. This has to follow the fetch of the tab images above,
    // because ChangeTab colours them.
    ChangeTab(Tab::Upgrade);
}

// Changes only what is visible. RefreshUI fills both tabs whichever one is open, so a switch needs
// no new numbers.
void PopupUpgradeTower::ChangeTab(Tab t) {
    tab = t;
    if (tabUpgrade) tabUpgrade->SetActive(t == Tab::Upgrade);
    if (tabEvolve) tabEvolve->SetActive(t == Tab::Evolve);
    if (imgTabUpgrade) imgTabUpgrade->sprite = t == Tab::Upgrade ? spriteButtonChoose : spriteButtonNoChoose;
    if (imgTabEvolve) imgTabEvolve->sprite = t == Tab::Evolve ? spriteButtonChoose : spriteButtonNoChoose;
    // Both sprite names default to the same picture, so with the defaults it is the tint that
    // tells the chosen tab from the other.
    if (imgTabUpgrade) imgTabUpgrade->color = t == Tab::Upgrade ? UpgradeWidgets::Chosen : UpgradeWidgets::NotChosen;
    if (imgTabEvolve) imgTabEvolve->color = t == Tab::Evolve ? UpgradeWidgets::Chosen : UpgradeWidgets::NotChosen;
}

// Recomputes the whole screen from the tower's present state. It runs at the show and at the end
// of each upgrade animation, and the prices it stores are the ones the press handlers later report
// as spent. Without a tower or a tower manager it changes nothing.
void PopupUpgradeTower::RefreshUI() {
    TowerDataManager* towers = PlayerAccess::Towers();
    if (!towerData || !towers) return;
    const TowerData& tower = *towerData;
    // This snapshot stays as it is until the next refresh. The press handlers copy it as the state
    // before the upgrade, so it must not be renewed between the payment and the animation.
    oldStat = TowerStatsInfo::Get(tower);
    if (turretIcon) turretIcon->sprite = ItemSprite(tower.id);
    if (txtLevel) txtLevel->text = "Level " + std::to_string(tower._level);
    // One flag serves both the attack bar and the badge of the upgrade tab: either a level or a
    // star can be bought now. The range and speed bars are given false whatever the flag says.
    bool canUp = towers->CanUpgradeLevel(tower) || towers->CanUpgradeStar(tower);
    if (attack) attack->SetData(oldStat.DamageCurrent, oldStat.DamageNext, oldStat.DamageMax, canUp);
    if (range) range->SetData(oldStat.RangeCurrent, oldStat.RangeNext, oldStat.RangeMax, false);
    if (speed) speed->SetData(oldStat.SpeedCurrent, oldStat.SpeedNext, oldStat.SpeedMax, false);
    if (noticeUpgrade) noticeUpgrade->OnNotice(NoticeID::Max_Notice_ID, canUp, "");
    if (noticeEvolve) noticeEvolve->OnNotice(NoticeID::Max_Notice_ID, towers->CanEvolve(tower), "");

    // Star rows: the first star record (the tower's start) has no row.
    for (auto& row : starEffectCellViews)
        if (row) row->gameObject()->SetActive(false);
    // Star record k goes to row k - 1, and both lists must reach k. With four records, k runs from
    // 1 to 3 and fills rows 0 to 2; the other rows stay hidden from the loop above.
    for (size_t k = 1; k < oldStat.StarUnlockPerkIds.size() && k < oldStat.StarLevelRequireds.size(); ++k) {
        // The template has five rows, enough for six star records. A seventh would be logged, and
        // the rows already filled would stay.
        if (k - 1 >= starEffectCellViews.size() || !starEffectCellViews[k - 1]) {
            engine::Log::Error("PopupUpgradeTower: no row for star " + std::to_string(k) + " of " + EnumName(tower.id));
            break;
        }
        const PerkRecord* perk = Tables::Instance().Perk().Get(oldStat.StarUnlockPerkIds[k]);
        int32_t required = oldStat.StarLevelRequireds[k];
        StarEffectCellView* row = starEffectCellViews[k - 1].get();
        row->gameObject()->SetActive(true);
        // The row counts as reached at the required level itself: a requirement of 10 is met at
        // level 10 and not at 9. A missing perk record leaves the text empty but still shows the
        // row.
        row->SetData(required, perk ? perk->Description : std::string(), tower._level >= required);
    }

    levelUpCoin = Formula::GetLevelUpCoin(tower);
    starUpPart = TowerStarTable::GetCostCard(tower);
    // A tower's parts are an item of their own, whose id is the tower id moved up by a fixed
    // offset. OnUpStar builds the same id when it reports the parts spent.
    userPart = Held(ItemID(int32_t(tower.id) + int32_t(ItemID::Part_Offset)));
    if (txtParts) txtParts->text = std::to_string(userPart);
    // A star costs the same coins as a level, so one price fills both texts. OnUpStar tests and
    // reports that same amount.
    if (txtStarUpCoin) txtStarUpCoin->text = Formula::ShortNumber(levelUpCoin);
    if (txtLevelUpCoin) txtLevelUpCoin->text = Formula::ShortNumber(levelUpCoin);
    // Held over needed: 3 parts towards a price of 10 read "3/10".
    if (txtStarUpPart) txtStarUpPart->text = std::to_string(userPart) + "/" + std::to_string(starUpPart);

    const SkillRecord* skill = Tables::Instance().Skill().Get(oldStat.EvolveSkillId);
    if (txtDefaultSkill) txtDefaultSkill->text = skill ? skill->Description : std::string();
    // A missing skill record clears the icon as well as the text, so nothing remains from an
    // earlier tower.
    if (iconSkill) iconSkill->sprite = skill ? UpgradeWidgets::SkillSprite(skill->Icon) : std::string();
    // Has to come after starUpPart is set above, because the star button hides its part price by
    // that value.
    WireUpgradeButton();

    // Evolve level 2 lights stars 0 and 1. The test sets each star both ways, so a star lit for
    // another tower goes out again.
    for (size_t i = 0; i < evolveStar.size(); ++i)
        if (evolveStar[i]) evolveStar[i]->SetActive(int32_t(i) < tower._levelEvolve);
    // Row j stands for evolve level j + 1 and takes the description at that index, so the
    // description at index 0 has no row. At evolve level 1, row 0 is open with text 1, and row 1
    // is still locked.
    for (size_t j = 0; j < evolveEffectCellViews.size(); ++j) {
        if (!evolveEffectCellViews[j]) continue;
        const auto& texts = oldStat.EvolveSkillDescriptions;
        // The zero stands in the place of a required tower level. The label is written after this
        // call so that the evolve wording is the one that remains.
        evolveEffectCellViews[j]->SetData(0, j + 1 < texts.size() ? texts[j + 1] : std::string(),
                                         int32_t(j) < tower._levelEvolve);
        // An evolve row needs no tower level: it names its evolve level.
        if (evolveEffectCellViews[j]->txtUnlockLevel)
            evolveEffectCellViews[j]->txtUnlockLevel->text = "Evolve " + std::to_string(j + 1);
        evolveEffectCellViews[j]->lockReason = "Reach Evolve " + std::to_string(j + 1) + " to unlock.";
    }
    // Holds no value when the table gives no chip price, and the price text is then left empty
    // instead of showing a zero.
    requireChip = Tables::Instance().TowerEvolve().GetChipCost(tower);
    if (txtEvolveChip)
        txtEvolveChip->text = requireChip ? std::to_string(Held(ItemID::Chip)) + "/" + std::to_string(*requireChip) : "";
    WireEvolveButton();
}

// Asks whether to go to the shop. The trip is a plain int because the Trip enum is local to the
// source file and the class declaration cannot name it; it must be a valid index of both trip
// tables.
void PopupUpgradeTower::NotEnough(const std::string& title, const std::string& message, int trip) {
    MenuUi::Sound("BtnClick");
    // The message box can outlast this popup, so the answer holds a Ref and tests it before
    // closing. The shop trip takes place either way, while "No" leaves the popup open.
    engine::Ref<PopupUpgradeTower> self(this);
    PopupMessage::Show(title, message,
                       [self, trip] {
                           if (self) self->Close();
                           ShopTab::Trip(TripAction[trip], TripSection[trip]);
                       },
                       [] {}, "Shop", "No");
}

void PopupUpgradeTower::WireUpgradeButton() {
    TowerDataManager* towers = PlayerAccess::Towers();
    // All five buttons occupy one place, so each is reset before the one for the present state is
    // shown. This also drops the handler of the previous state.
    for (auto* b : {&btnUnlock, &btnMaxLevel, &btnLockLevel, &btnUpLevel, &btnUpStar}) UpgradeWidgets::Reset(*b);
    if (!towers || !towerData) return;
    // Copied into the handler by value, because the press comes long after this function has
    // returned. Without a table record the enum name stands in.
    std::string name = towerRecord ? towerRecord->DisplayName : EnumName(towerData->id);
    switch (towers->upgradeType(*towerData)) {
        case UpgradeType::Unlock:
            UpgradeWidgets::ShowWired(btnUnlock, [this, name] {
                NotEnough("Unlock", "Need a " + name + " card to unlock", CardUnlock);
            });
            break;
        case UpgradeType::MaxLevel:
            UpgradeWidgets::ShowWired(btnMaxLevel, [] {
                MenuUi::Sound("BtnClick");
                PopupMessage::Show("Max Level", "Reached the highest level", [] {}, [] {}, "Yes", "No");
            });
            break;
        case UpgradeType::LockLevel: {
            // The player sees the manager's number plus one: a required map level of 4 reads "Pass
            // level 5 campaign". The handler keeps the same number, so the button and the message
            // agree.
            int32_t level = towers->requireMapLevel(*towerData) + 1;
            if (txtLockLevel) txtLockLevel->text = "Pass level " + std::to_string(level) + " campaign";
            engine::Ref<PopupUpgradeTower> self(this);
            UpgradeWidgets::ShowWired(btnLockLevel, [self, level] {
                MenuUi::Sound("BtnClick");
                PopupMessage::Show("Notification", "Need to pass level " + std::to_string(level) + " campaign to upgrade more",
                                   [self] {
                                       if (self) self->Close();
                                       MenuScene* menu = MenuScene::Instance();
                                       // The jump to the campaign happens only in the menu scene,
                                       // and only when the world map is not already the open page.
                                       // A menu without a panel view counts as being elsewhere.
                                       if (BaseScene::currentSceneName() == SceneName::MenuScene && menu &&
                                           (!menu->panelView || menu->panelView->CurrentPage() != int(MenuScene::MenuTab::WorldMap)))
                                           menu->PlayCampaign();
                                   },
                                   [] {}, "Battle", "No");
            });
            break;
        }
        case UpgradeType::Level:
            // The button is wired without a look at the coins. OnUpLevel tests them at the press
            // and offers the shop when they fall short.
            UpgradeWidgets::ShowWired(btnUpLevel, [this] { OnUpLevel(); });
            break;
        case UpgradeType::Star: {
            // A star may cost no parts. The part icon and count are then hidden and the button
            // shows coins alone; they are set both ways because the next star may need parts
            // again.
            bool parts = starUpPart > 0;
            if (txtStarUpPart) txtStarUpPart->gameObject()->SetActive(parts);
            if (iconStarUpPart) iconStarUpPart->gameObject()->SetActive(parts);
            UpgradeWidgets::ShowWired(btnUpStar, [this] { OnUpStar(); });
            break;
        }
    }
}

void PopupUpgradeTower::WireEvolveButton() {
    TowerDataManager* towers = PlayerAccess::Towers();
    for (auto* b : {&btnUnlockEvolve, &btnEvolve, &btnMaxEvolve, &btnUnlockEvolveLevel}) UpgradeWidgets::Reset(*b);
    if (!towers || !towerData) return;
    // The handlers keep these pointers, not copies of the text, so the arguments must live as long
    // as the buttons. String literals do; the buffer of a temporary string would not.
    auto box = [](const char* title, const char* text) {
        return [title, text] {
            MenuUi::Sound("BtnClick");
            PopupMessage::Show(title, text, [] {}, [] {}, "Yes", "No");
        };
    };
    switch (towers->evolveType(*towerData)) {
        case EvolveType::Unlock: UpgradeWidgets::ShowWired(btnUnlockEvolve, box("Unlock Tower", "Need to unlock tower")); break;
        case EvolveType::LockLevel:
            // The state comes from the tower manager while the level in this text is fixed, so the
            // two must be kept in agreement.
            UpgradeWidgets::ShowWired(btnUnlockEvolveLevel, box("Unlock Evolve", "Need to pass level 10 campaign to evolve"));
            break;
        // As with the level button, the chips are tested at the press and not here.
        case EvolveType::Upgrade: UpgradeWidgets::ShowWired(btnEvolve, [this] { OnEvovle(); }); break;
        case EvolveType::Max:
            UpgradeWidgets::ShowWired(btnMaxEvolve, box("Max Evolve", "Reached the highest evolve level"));
            break;
    }
}

// The prices are checked again at the press: the tower manager pays and raises the level in one step, or changes
// nothing when the holdings no longer cover the price.
void PopupUpgradeTower::OnUpLevel() {
    TowerDataManager* towers = PlayerAccess::Towers();
    if (!towers || !towerData) return;
    if (!towers->CanUpgradeLevel(*towerData)) {
        NotEnough("Not enough Coin!", "Get more coin in shop?", Coins);
        return;
    }
    MenuUi::Sound("UpLevel");
    // Taken before the upgrade: the animation starts from the old damage, and the amount reported
    // as spent is the price the button showed, not that of the following level.
    TowerStatsInfo before = oldStat;
    int32_t price = levelUpCoin;
    if (!towers->UpgradeLevel(towerData->id)) {
        NotEnough("Not enough Coin!", "Get more coin in shop?", Coins);
        return;
    }
    if (FirebaseManager* a = Analytics()) {
        a->FirstSession("open_up_tower_" + EnumName(towerData->id));
        a->buttonPress("PopupUpgradeTower", FirebaseManager::BtnID::UpLevel);
        a->spend_virtual_currency(ItemID::Coin, price, Location());
    }
    // Holds off a second paid press during the 1.2 seconds of animation. RefreshUI sets the
    // buttons up again at the end.
    if (btnUpLevel) btnUpLevel->interactable = false;
    OnEffectSprite(imgEffect.get());
    // Set before the routine starts, so a close at any moment from here on still sends the event
    // from OnDisable.
    levelUpPending_ = true;
    StartRoutine(LevelUpRoutine(before));
}

// The stats are taken by value because a coroutine goes on after its caller has returned; a
// reference to the caller's local would be left dangling at the first wait.
engine::Routine PopupUpgradeTower::LevelUpRoutine(TowerStatsInfo before) {
    co_await engine::WaitRealSeconds{0.2f};
    // A level-up lands on the value the old snapshot called next, so that snapshot alone describes
    // the whole movement of the bar.
    if (attack) attack->ShowUpgradedAnim(before.DamageCurrent, before.DamageNext, before.DamageMax);
    co_await engine::WaitRealSeconds{1.0f};
    // The screen is renewed first, so listeners find it up to date. The flag is then cleared
    // before the event, so a listener that closes the popup does not make OnDisable send it again.
    RefreshUI();
    levelUpPending_ = false;
    OnUpgradeLevelDone().Invoke();
}

void PopupUpgradeTower::OnUpStar() {
    TowerDataManager* towers = PlayerAccess::Towers();
    if (!towers || !towerData) return;
    // The manager gives one answer for two prices, so the cause is worked out here. With a price
    // of 500, holding 499 coins brings the coin message even if parts are short too; holding 500
    // leaves the parts as the reason.
    if (!towers->CanUpgradeStar(*towerData)) {
        // The coins are tested first.
        if (Held(ItemID::Coin) < Formula::GetLevelUpCoin(*towerData)) NotEnough("Not enough Coin!", "Get more coin in shop?", Coins);
        else NotEnough("Not enough card!", "Get more card in shop?", Cards);
        return;
    }
    MenuUi::Sound("UpStar");
    OnEffectSprite(imgEffect.get());
    TowerStatsInfo before = oldStat;
    ItemID part = ItemID(int32_t(towerData->id) + int32_t(ItemID::Part_Offset));
    if (!towers->UpgradeStar(towerData->id)) {
        NotEnough("Not enough card!", "Get more card in shop?", Cards);
        return;
    }
    if (FirebaseManager* a = Analytics()) {
        a->buttonPress("PopupUpgradeTower", FirebaseManager::BtnID::UpStar);
        // Both amounts are those of the last refresh, the ones shown on the button. Working them
        // out again here would use the tower as it is after the star.
        a->spend_virtual_currency(ItemID::Coin, levelUpCoin, Location());
        a->spend_virtual_currency(part, starUpPart, Location());
    }
    if (btnUpStar) btnUpStar->interactable = false;
    // Read after the star is applied, so it holds the new damage and the new maximum, while the
    // copy above keeps the old ones.
    upgradedStat = TowerStatsInfo::Get(*towerData);
    // Puts the bar at the old damage but on the new maximum, so the animation that follows moves
    // on the scale it will end with.
    if (attack) attack->SetData(before.DamageCurrent, before.DamageNext, upgradedStat.DamageMax, true);
    StartRoutine(StarUpRoutine(before));
}

// Unlike a level-up, the target is the damage read after the upgrade. The routine sends no
// level-up event, so listeners of OnUpgradeLevelDone hear nothing of a star.
engine::Routine PopupUpgradeTower::StarUpRoutine(TowerStatsInfo before) {
    co_await engine::WaitRealSeconds{0.2f};
    if (attack) attack->ShowUpgradedAnim(before.DamageCurrent, upgradedStat.DamageCurrent, upgradedStat.DamageMax);
    co_await engine::WaitRealSeconds{1.0f};
    RefreshUI();
}

void PopupUpgradeTower::OnEvovle() {
    TowerDataManager* towers = PlayerAccess::Towers();
    if (!towers || !towerData) return;
    if (!towers->CanEvolve(*towerData)) {
        NotEnough("Not enough Chip!", "Get more chip in shop?", Chips);
        return;
    }
    MenuUi::Sound("UpLevel");
    // The evolve level before the upgrade is also the index of the star about to be earned: going
    // from 1 to 2 lights star 1. Read after Evolve, it would point one star too far.
    int32_t earnedStar = towerData->_levelEvolve;
    if (!towers->Evolve(towerData->id)) {
        NotEnough("Not enough Chip!", "Get more chip in shop?", Chips);
        return;
    }
    if (FirebaseManager* a = Analytics()) {
        a->buttonPress("PopupUpgradeTower", FirebaseManager::BtnID::Evolve);
        a->spend_virtual_currency(ItemID::Chip, requireChip.value_or(0), Location());
    }
    if (btnEvolve) btnEvolve->interactable = false;
    StartRoutine(EvolveRoutine(earnedStar));
}

// The star pops at once, the charge effect runs from 0.3 to 1.3 s, the burst from 1.3 to 1.9 s
// with the attack bar zooming at 1.6 s, and the screen is refreshed at 1.9 s. A star index outside
// the list skips only the pop.
engine::Routine PopupUpgradeTower::EvolveRoutine(int32_t earnedStar) {
    if (size_t(earnedStar) < evolveStar.size() && evolveStar[size_t(earnedStar)]) {
        evolveStar[size_t(earnedStar)]->SetActive(true);
        UpgradeWidgets::Pop(evolveStar[size_t(earnedStar)].get());
    }
    co_await engine::WaitRealSeconds{0.3f};
    if (evolveTuFx) evolveTuFx->SetActive(true);
    co_await engine::WaitRealSeconds{1.0f};
    if (evolveTuFx) evolveTuFx->SetActive(false);
    // The hundreds of the tower id choose the burst: id 305 gives 305 / 100 = 3. A family without
    // an effect in the list goes through the same waits with no burst.
    size_t family = towerData ? size_t(int32_t(towerData->id) / 100) : 0;
    if (family < evolveOpenFx.size() && evolveOpenFx[family]) evolveOpenFx[family]->SetActive(true);
    co_await engine::WaitRealSeconds{0.3f};
    if (attack) attack->ZoomAnim();
    co_await engine::WaitRealSeconds{0.3f};
    if (family < evolveOpenFx.size() && evolveOpenFx[family]) evolveOpenFx[family]->SetActive(false);
    RefreshUI();
    co_await engine::WaitNextFrame{};
}

// ---- template

namespace {

// Positions are offsets from the centre of the parent: the box reaches 560 to each side and 320 up
// and down, with the tower column around x -330 and the tabs around x 225. Texts left empty here
// are filled by InitUI and RefreshUI.
engine::GameObject* BuildUpgradeTower(engine::Scene& scene) {
    using W = UpgradeWidgets;
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupUpgradeTower>(scene, PopupID::PopupUpgradeTower, {1120, 640}, &box);
    // The tower: name, picture, level, parts held and the three bars.
    p->titleBG = MenuUi::Panel(box, "TitleBG", {-330, 270}, {420, 64}, "", {0.1f, 0.1f, 0.2f, 1});
    p->txtTowerName = MenuUi::Label(p->titleBG->transform(), "Name", {0, 0}, {400, 56}, "");
    p->txtTowerName->bold = true;
    p->turretBG = MenuUi::Panel(box, "TurretBG", {-330, 120}, {210, 210}, "CellBG0", {0.3f, 0.3f, 0.45f, 1});
    p->turretIcon = MenuUi::Panel(p->turretBG->transform(), "Icon", {0, 0}, {170, 170}, "", engine::Color::white());
    // Starts with zero alpha, so it stays unseen until an upgrade flashes it.
    p->imgEffect = MenuUi::Panel(p->turretBG->transform(), "Effect", {0, 0}, {220, 220}, "CardFlash", {1, 1, 1, 0});
    // The picture is larger than the tower's cell and lies over it even while invisible, so it
    // must not catch presses.
    p->imgEffect->raycastTarget = false;
    p->evolveTuFx = MenuUi::Panel(p->turretBG->transform(), "EvolveCharge", {0, 0}, {230, 230}, "EvolveCharge",
                                  {0.6f, 0.8f, 1, 0.6f})->gameObject();
    for (int f = 0; f < 5; ++f)
        p->evolveOpenFx.push_back(MenuUi::Panel(p->turretBG->transform(), "EvolveBurst" + std::to_string(f), {0, 0},
                                                {260, 260}, "EvolveBurst" + std::to_string(f), {1, 0.9f, 0.4f, 0.6f})
                                      ->gameObject());
    p->txtLevel = MenuUi::Label(box, "Level", {-330, -8}, {400, 40}, "");
    MenuUi::Panel(box, "PartIcon", {-380, -50}, {34, 34}, "Part", engine::Color::white());
    MenuUi::Label(box, "PartLabel", {-300, -50}, {120, 34}, "Parts")->alignment = engine::TextAnchor::MiddleLeft;
    p->txtParts = MenuUi::Label(box, "Parts", {-190, -50}, {100, 34}, "");
    p->attack = W::StatRow(box, "Attack", {-330, -110}, "Attack");
    p->range = W::StatRow(box, "Range", {-330, -170}, "Range");
    p->speed = W::StatRow(box, "Speed", {-330, -230}, "Speed");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {525, 285}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});

    // The two tabs.
    p->btnTabUpgrade = MenuUi::MakeButton(box, "BtnTabUpgrade", {90, 270}, {250, 58}, "Upgrade");
    p->btnTabEvolve = MenuUi::MakeButton(box, "BtnTabEvolve", {360, 270}, {250, 58}, "Evolve");
    p->noticeUpgrade = W::Badge(p->btnTabUpgrade->transform(), {112, 22});
    p->noticeEvolve = W::Badge(p->btnTabEvolve->transform(), {112, 22});

    // Both tab nodes have the same place and size; ChangeTab shows one and hides the other.
    engine::Transform* up = MenuUi::Node(box, "TabUpgrade", {225, -25}, {620, 520})->transform();
    p->tabUpgrade = up->gameObject();
    p->iconSkill = MenuUi::Panel(up, "SkillIcon", {-265, 195}, {64, 64}, "", engine::Color::white());
    p->txtDefaultSkill = MenuUi::Label(up, "Skill", {40, 195}, {530, 80}, "");
    p->txtDefaultSkill->fontSize = 17;
    p->txtDefaultSkill->alignment = engine::TextAnchor::MiddleLeft;
    for (int k = 0; k < 5; ++k)
        p->starEffectCellViews.push_back(W::PerkRow(up, "StarRow" + std::to_string(k), {0, 120.0f - 52.0f * float(k)}));
    // One button at a time, in the same place.
    engine::Vector2 at{0, -205};
    // Each MakeButton call given its address points this at the new button's text, so a label must
    // be set up before the next such call.
    engine::Text* label = nullptr;
    p->btnUpLevel = MenuUi::MakeButton(up, "BtnUpLevel", at, {300, 84}, "", &label, {0.2f, 0.6f, 0.3f, 1});
    label->text = "Level Up";
    label->transform()->SetLocalPosition({0, 16, 0});
    p->txtLevelUpCoin = W::Price(p->btnUpLevel->transform(), "Coin", {0, -20});
    p->btnUpStar = MenuUi::MakeButton(up, "BtnUpStar", at, {300, 84}, "", &label, {0.75f, 0.55f, 0.1f, 1});
    label->text = "Star Up";
    label->transform()->SetLocalPosition({0, 16, 0});
    // Moved to the left to leave room for the part icon and count on the same line.
    p->txtStarUpCoin = W::Price(p->btnUpStar->transform(), "Coin", {-70, -20});
    p->iconStarUpPart = MenuUi::Panel(p->btnUpStar->transform(), "PartIcon", {30, -20}, {28, 28}, "Part", engine::Color::white());
    p->txtStarUpPart = MenuUi::Label(p->btnUpStar->transform(), "Parts", {90, -20}, {90, 30}, "");
    p->txtStarUpPart->fontSize = 18;
    p->btnLockLevel = MenuUi::MakeButton(up, "BtnLockLevel", at, {300, 84}, "", &label, {0.4f, 0.4f, 0.45f, 1});
    // The button's own label is kept, because the campaign level in it is written later, by
    // WireUpgradeButton.
    p->txtLockLevel = label;
    p->txtLockLevel->fontSize = 20;
    p->btnUnlock = MenuUi::MakeButton(up, "BtnUnlock", at, {300, 84}, "Unlock", nullptr, {0.4f, 0.4f, 0.45f, 1});
    p->btnMaxLevel = MenuUi::MakeButton(up, "BtnMaxLevel", at, {300, 84}, "Max Level", nullptr, {0.4f, 0.4f, 0.45f, 1});

    engine::Transform* ev = MenuUi::Node(box, "TabEvolve", {225, -25}, {620, 520})->transform();
    p->tabEvolve = ev->gameObject();
    // The three places of the evolve stars, dim until earned.
    for (int i = 0; i < 3; ++i)
        MenuUi::Panel(ev, "EvolveSlot" + std::to_string(i), {-70.0f + 70.0f * float(i), 190}, {56, 56}, "Star",
                      {0.3f, 0.3f, 0.35f, 1});
    // The earned stars lie exactly over the dim slots, at x -70, 0 and 70, and are created after
    // them. RefreshUI switches only these, so a slot shows wherever its star is off.
    for (int i = 0; i < 3; ++i)
        p->evolveStar.push_back(MenuUi::Panel(ev, "EvolveStar" + std::to_string(i), {-70.0f + 70.0f * float(i), 190},
                                              {56, 56}, "Star", engine::Color::yellow())
                                    ->gameObject());
    for (int j = 0; j < 3; ++j)
        p->evolveEffectCellViews.push_back(W::PerkRow(ev, "EvolveRow" + std::to_string(j), {0, 105.0f - 70.0f * float(j)}, 62));
    // Placed on the tab and not on the evolve button, so the chip count stays in view whichever of
    // the four buttons below is shown.
    p->txtEvolveChip = W::Price(ev, "Chip", {0, -130});
    // The evolve buttons share one place as well, and WireEvolveButton resets all four before it
    // shows one.
    p->btnEvolve = MenuUi::MakeButton(ev, "BtnEvolve", at, {300, 84}, "Evolve", nullptr, {0.2f, 0.6f, 0.3f, 1});
    p->btnMaxEvolve = MenuUi::MakeButton(ev, "BtnMaxEvolve", at, {300, 84}, "Max Evolve", nullptr, {0.4f, 0.4f, 0.45f, 1});
    p->btnUnlockEvolve = MenuUi::MakeButton(ev, "BtnUnlockEvolve", at, {300, 84}, "Unlock", nullptr, {0.4f, 0.4f, 0.45f, 1});
    p->btnUnlockEvolveLevel = MenuUi::MakeButton(ev, "BtnUnlockEvolveLevel", at, {300, 84}, "Locked", nullptr,
                                                 {0.4f, 0.4f, 0.45f, 1});
    return p->gameObject();
}

}  // namespace

engine::GameObject* PopupUpgradeTower::BuildTemplate(engine::Scene& scene) { return BuildUpgradeTower(scene); }

}  // namespace Tarvel
