/*
 * Shows towers and droids as small cards (TurretCard) and as detailed cells (TurretCellView).
 * SetData binds a view to a group and a tower, replaces its event subscriptions and draws it; from
 * then on, manager and item events call the refresh methods, which read the bound TowerData again.
 * The views keep plain pointers to that data, so it must outlive the binding. TowerEventLinks
 * holds the undo step of each subscription, and Drop must run before a view binds again, or the
 * old handlers would still fire.
 */
#include "game/menus/TowerCards.h"

#include <algorithm>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemType.h"
#include "game/data/Loader.h"
#include "game/data/Tables.h"
#include "game/menus/BaseScene.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupSelectTower.h"
#include "game/menus/PopupUpgradeDroid.h"
#include "game/menus/PopupUpgradeTower.h"
#include "game/menus/ShopTab.h"
#include "game/menus/UIActionQueue.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/ItemManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/EnumName.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// Null when there is no player data; callers test the result before use.
TowerDataManager* Towers() {
    UserData* u = UserData::Instance();
    return u ? u->towerDataManager.get() : nullptr;
}

ItemManager* Items() {
    UserData* u = UserData::Instance();
    return u ? u->itemManager.get() : nullptr;
}

// Membership in ItemType::Droids decides which upgrade screen opens, what a tap on a locked cell
// does and which layout the cell uses.
bool IsDroid(ItemID id) {
    return std::find(ItemType::Droids.begin(), ItemType::Droids.end(), id) != ItemType::Droids.end();
}

// Whether an item change concerns a tower's view: chips, coins, the tower or its part.
bool Concerns(ItemID item, ItemID tower) {
    // Chips and coins concern every tower. The part is found by its number, the tower's id plus
    // 10000, so a tower with id 5 also answers to item 10005.
    return item == ItemID::Chip || item == ItemID::Coin || item == tower || int32_t(item) == int32_t(tower) + 10000;
}

// The upgrade screen of a tower or a droid, bound to it before it shows.
void OpenUpgradeScreen(TowerGroupData* group, TowerData* tower) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !tower) return;
    if (IsDroid(tower->id))
        popups->OpenPopup<PopupUpgradeDroid>(PopupID::PopupUpgradeDroid,
                                             [group, tower](PopupUpgradeDroid* p) { p->Bind(group, tower); });
    else
        popups->OpenPopup<PopupUpgradeTower>(PopupID::PopupUpgradeTower,
                                             [group, tower](PopupUpgradeTower* p) { p->Bind(group, tower); });
}

// What a locked droid's card or cell says when tapped.
void SayDroidLocked(const TowerRecord* record) {
    // The record's level is one below the number shown: a stored 4 reads as "campaign level 5".
    // Without a record the text says level 1.
    int32_t level = record ? record->UnlockCampaignLevel + 1 : 1;
    PopupMessage::Show("Unlock Droid", "Pass campaign level " + std::to_string(level) + " to unlock droid", nullptr,
                       nullptr, "Yes", "No");
}

}  // namespace

// ---- TowerEventLinks

void TowerEventLinks::OnTower(engine::Event<ItemID>& (*pick)(TowerDataManager&), std::function<void(ItemID)> fn) {
    // `pick` is a plain function that returns one of the manager's events. It is kept so that the
    // same event can be found again when unsubscribing. Without a manager nothing is subscribed
    // and there is nothing to undo.
    TowerDataManager* towers = Towers();
    if (!towers) return;
    // The undo step may run after the manager is gone, so it holds a checked reference and does
    // nothing in that case.
    engine::Ref<TowerDataManager> source(towers);
    engine::EventToken token = pick(*towers).Subscribe(std::move(fn));
    undo_.push_back([source, pick, token]() mutable {
        if (source) pick(*source).Unsubscribe(token);
    });
}

// The same scheme as OnTower, for the one event of the item manager.
void TowerEventLinks::OnItem(std::function<void(ItemID, int32_t)> fn) {
    ItemManager* items = Items();
    if (!items) return;
    engine::Ref<ItemManager> source(items);
    engine::EventToken token = items->OnItemChange.Subscribe(std::move(fn));
    undo_.push_back([source, token]() mutable {
        if (source) source->OnItemChange.Unsubscribe(token);
    });
}

// Clearing the list after the undo steps have run makes a second Drop harmless.
void TowerEventLinks::Drop() {
    for (auto& undo : undo_) undo();
    undo_.clear();
}

// ---- TurretCard

void TurretCard::Visit(engine::FieldVisitor& v) {
    v.Field("useCanvasGroup", useCanvasGroup);
    v.Field("showObjectUp", showObjectUp);
    v.Field("showActive", showActive);
    v.Field("bg", bg);
    v.Field("imgEffect", imgEffect);
    v.Field("bgIdx", bgIdx);
    v.Field("bgSprites", bgSprites);
    v.Field("turretIcon", turretIcon);
    v.Field("txtName", txtName);
    v.Field("txtLevel", txtLevel);
    v.Field("txtTurretCount", txtTurretCount);
    v.Field("btnSelect", btnSelect);
    v.Field("objUp", objUp);
    v.Field("objActive", objActive);
}

// flashCount counts the requests; the effect itself is played by PopupUpgradeTower on this card's
// effect image.
void TurretCard::Flash() {
    ++flashCount;
    PopupUpgradeTower::OnEffectSprite(imgEffect.get());
}

void TurretCard::SetData(TowerGroupData* group, TowerData* tower) {
    // Must come before the new pointers are stored, as it compares old with new. The first binding
    // and a rebinding to the same tower do not flash.
    if (towerData && tower && towerData != tower) Flash();
    towerGroupData = group;
    towerData = tower;
    if (!tower) return;
    towerRecord = Tables::Instance().Tower().Get(tower->id);
    // The id is reduced to 0 to 3 first, then to the sprites at hand: id 7 with three sprites
    // gives 7 % 4 = 3, then 3 % 3 = 0.
    if (bg && !bgSprites.empty()) bg->sprite = bgSprites[size_t(int32_t(tower->id) % 4) % bgSprites.size()];
    if (turretIcon) {
        turretIcon->sprite = ItemSprite(tower->id);
        // Build makes the icon transparent so that an unbound card shows no blank square; here it
        // becomes visible.
        turretIcon->color = engine::Color::white();
    }
    if (txtName) txtName->text = towerRecord ? towerRecord->DisplayName : EnumName(tower->id);
    // A rebinding replaces the card's subscriptions instead of adding to them.
    links_.Drop();
    // The handlers keep the id by value and compare each event with the tower bound here.
    ItemID id = tower->id;
    // The changed id is ignored on purpose in this handler and the next: the card that loses its
    // place must redraw as well as the one that gains it.
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnChangeActiveTower; },
                   [this](ItemID) { RefreshUsingTower(); });
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnChangeUsingDroid; },
                   [this](ItemID) { RefreshUsingTower(); });
    // A bonus change only flashes the card; it redraws nothing.
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnChangeBonusDroid; },
                   [this, id](ItemID changed) {
                       if (changed == id) Flash();
                   });
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnUpgradeTower; },
                   [this, id](ItemID changed) {
                       if (changed == id) RefreshUI();
                   });
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnEvolveTower; },
                   [this, id](ItemID changed) {
                       if (changed == id) RefreshUI();
                   });
    links_.OnItem([this, id](ItemID item, int32_t) {
        if (Concerns(item, id)) RefreshUI();
    });
    RefreshUI();
}

// A disabled card follows no events. It needs another SetData to follow them again.
void TurretCard::OnDisable() { links_.Drop(); }

void TurretCard::RegisterButton(std::function<void()> action) {
    if (!btnSelect) return;
    // Replaces whatever the button did before, so registering twice does not run two actions on
    // one tap. An empty action still plays the sound.
    btnSelect->onClick.Clear();
    btnSelect->onClick.Subscribe([action] {
        MenuUi::Sound("SelectTower");
        if (action) action();
    });
}

void TurretCard::OpenPopupUpgradeTower() { OpenUpgradeScreen(towerGroupData, towerData); }

// Does not redraw the card itself; the redraw depends on the OnChangeActiveTower subscription made
// in SetData.
void TurretCard::ChangeUsingTower() {
    TowerDataManager* towers = Towers();
    if (towers && towerGroupData && towerData) towers->usingTowerId(*towerGroupData, towerData->id);
}

void TurretCard::ChangeUsingDroid() {
    Flash();
    TowerDataManager* towers = Towers();
    // Passes a list that holds this droid alone.
    if (towers && towerData) towers->usingDroidIds({towerData->id});
}

void TurretCard::ShowUnlockTower() {
    // Without a record the name in the message is left empty.
    std::string name = towerRecord ? towerRecord->DisplayName : std::string();
    PopupMessage::Show("Unlock", "Need a " + name + " card to unlock",
                       [] { ShopTab::Trip(MissionID::Open_Free_Basic_Chest, ShopID::ShopChest); },
                       [] {}, "Shop", "No");
}

void TurretCard::ShowUnlockDroid() { SayDroidLocked(towerRecord); }

// Redraws what an upgrade or an item change can alter, then ends with RefreshUsingTower, so
// callers need not call both. Nothing is drawn for an unbound card or for the id None.
void TurretCard::RefreshUI() {
    if (!towerData || towerData->id == ItemID::None) return;
    // An evolve changes the tower's picture.
    if (turretIcon) turretIcon->sprite = ItemSprite(towerData->id);
    if (txtLevel) txtLevel->text = "Level " + std::to_string(towerData->_level);
    TowerDataManager* towers = Towers();
    // With showObjectUp off the mark is left as it is, which on a card made by Build means hidden.
    if (showObjectUp && objUp && towers) {
        bool droidGroup = towerGroupData && towerGroupData->groupId == TowerGroupId::Droid;
        // A droid can only gain stars, while a tower shows the mark for a level, a star or an
        // evolve.
        bool up = droidGroup ? towers->DroidCanUpgradeStar(*towerData)
                             : towers->CanUpgradeLevel(*towerData) || towers->CanUpgradeStar(*towerData) ||
                                   towers->CanEvolve(*towerData);
        objUp->SetActive(up);
    }
    RefreshUsingTower();
}

void TurretCard::RefreshUsingTower() {
    if (!towerData) return;
    // Cleared first, so an old "x2" disappears when the droid is no longer used twice.
    if (txtTurretCount) txtTurretCount->text.clear();
    TowerDataManager* towers = Towers();
    bool fielded = false;
    if (towers && towerGroupData && towerGroupData->groupId == TowerGroupId::Droid) {
        std::vector<ItemID> used = towers->totalUsingDroidIds();
        // The same droid may be listed more than once. With droids A, B, A in use, card A shows
        // "x2" and card B is marked active without a number.
        auto n = std::count(used.begin(), used.end(), towerData->id);
        fielded = n > 0;
        if (n >= 2 && txtTurretCount) txtTurretCount->text = "x" + std::to_string(n);
    } else if (towers && towerGroupData) {
        // A group other than the droids has one tower in use, so equality is enough.
        fielded = towers->usingTowerId(*towerGroupData) == towerData->id;
    }
    if (showActive && objActive) objActive->SetActive(fielded);
    // The `||` binds before the `?`, so the card is dimmed to 0.3 only when the tower is both
    // locked and not in use.
    if (useCanvasGroup) UiCanvas::SetGroupAlpha(gameObject(), towerData->_unlocked || fielded ? 1.0f : 0.3f, true);
}

// Creates the card with empty texts and with its up and active marks hidden; SetData must follow
// before it shows a tower.
TurretCard* TurretCard::Build(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    engine::Image* bg = MenuUi::Panel(parent, std::move(name), pos, {160, 220}, "CardBG0", {0.3f, 0.3f, 0.4f, 1});
    auto* card = bg->gameObject()->AddComponent<TurretCard>();
    card->bg = bg;
    card->btnSelect = bg->gameObject()->AddComponent<engine::Button>();
    // Transparent at the start, so the overlay does not cover the card before the first flash.
    card->imgEffect = MenuUi::Panel(bg->transform(), "Effect", {0, 0}, {160, 220}, "CardFlash", engine::Color::clear());
    card->turretIcon = MenuUi::Panel(bg->transform(), "Icon", {0, 30}, {100, 100}, "", engine::Color::clear());
    // One line for the longest name ("Machine Gun IV"), clear of the level under it.
    card->txtName = MenuUi::Label(bg->transform(), "Name", {0, -45}, {156, 30}, "");
    card->txtName->fontSize = 18;
    card->txtLevel = MenuUi::Label(bg->transform(), "Level", {0, -80}, {150, 30}, "");
    card->txtTurretCount = MenuUi::Label(bg->transform(), "Count", {55, 90}, {50, 30}, "");
    card->objUp = MenuUi::Panel(bg->transform(), "Up", {-60, 90}, {30, 30}, "UpMark", engine::Color::green())->gameObject();
    card->objUp->SetActive(false);
    card->objActive = MenuUi::Panel(bg->transform(), "Active", {0, 100}, {60, 16}, "ActiveMark", engine::Color::yellow())->gameObject();
    card->objActive->SetActive(false);
    return card;
}

// ---- TurretCellView

void TurretCellView::Visit(engine::FieldVisitor& v) {
    v.Field("btnSelect", btnSelect);
    v.Field("iconTurret", iconTurret);
    v.Field("turretBG", turretBG);
    v.Field("turretBGs", turretBGs);
    v.Field("txtName", txtName);
    v.Field("txtLevel", txtLevel);
    v.Field("starGroup", starGroup);
    v.Field("stars", stars);
    v.Field("objUp", objUp);
    v.Field("txtAtk", txtAtk);
    v.Field("txtRangeLabel", txtRangeLabel);
    v.Field("txtRange", txtRange);
    v.Field("txtSpeed", txtSpeed);
    v.Field("iconSkill", iconSkill);
    v.Field("txtSkillDescription", txtSkillDescription);
    v.Field("lockLevelBG", lockLevelBG);
    v.Field("txtLockLevel", txtLockLevel);
}

void TurretCellView::SetData(TowerGroupData* group, TowerData* tower) {
    towerGroupData = group;
    towerData = tower;
    if (!tower) return;
    towerRecord = Tables::Instance().Tower().Get(tower->id);
    if (iconTurret) iconTurret->sprite = ItemSprite(tower->id);
    // Unlike the card, the cell takes the id modulo the number of backgrounds directly: id 7 with
    // three backgrounds gives index 1.
    if (turretBG && !turretBGs.empty()) turretBG->sprite = turretBGs[size_t(int32_t(tower->id)) % turretBGs.size()];
    if (txtName) txtName->text = towerRecord ? towerRecord->DisplayName : EnumName(tower->id);
    if (btnSelect) {
        // The cell can be bound again, and without this each binding would add another tap
        // handler.
        btnSelect->onClick.Clear();
        // The handler reads towerData at the tap, not at binding, so a droid unlocked in the
        // meantime opens its upgrade screen.
        btnSelect->onClick.Subscribe([this] {
            // A locked droid says what opens it; a locked tower's screen shows how to unlock it.
            if (towerData && IsDroid(towerData->id) && !towerData->_unlocked) {
                MenuUi::Sound("BtnClick");
                SayDroidLocked(towerRecord);
            } else {
                OpenPopupUpgradeTower();
            }
        });
    }
    links_.Drop();
    ItemID id = tower->id;
    // Shared by the upgrade and evolve events, each of which takes its own copy. The cell does not
    // show whether a tower is in use, so it does not listen for that.
    auto refreshIf = [this, id](ItemID changed) {
        if (changed == id) RefreshUI();
    };
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnUpgradeTower; }, refreshIf);
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnEvolveTower; }, refreshIf);
    links_.OnItem([this, id](ItemID item, int32_t) {
        if (Concerns(item, id)) RefreshUI();
    });
    RefreshUI();
}

void TurretCellView::OpenPopupUpgradeTower() {
    MenuUi::Sound("BtnClick");
    OpenUpgradeScreen(towerGroupData, towerData);
}

// Reads the statistics afresh on each call, then fills one of two layouts: droids show movement,
// stars and a lock banner; towers show range, a skill and a level number.
void TurretCellView::RefreshUI() {
    if (!towerData || towerData->id == ItemID::None) return;
    if (iconTurret) iconTurret->sprite = ItemSprite(towerData->id);
    towerStatsInfo = TowerStatsInfo::Get(*towerData);
    if (txtAtk) txtAtk->text = std::to_string(towerStatsInfo.DamageCurrent);
    if (txtSpeed) txtSpeed->text = std::to_string(towerStatsInfo.SpeedCurrent);
    TowerDataManager* towers = Towers();
    int32_t level = towerData->_level;
    bool unlocked = towerData->_unlocked;
    if (IsDroid(towerData->id)) {
        if (txtRangeLabel) txtRangeLabel->text = "Move";
        if (txtRange) txtRange->text = std::to_string(towerStatsInfo.MoveSpeedCurrent);
        auto& d = towerStatsInfo.DroidEffectDesctiptions;
        // Descriptions are listed from level 1, so level 1 reads entry 0. Level 0, or a level
        // beyond the list, gives an empty text instead of an index out of range.
        if (txtSkillDescription)
            txtSkillDescription->text = level >= 1 && size_t(level - 1) < d.size() ? d[size_t(level - 1)] : std::string();
        if (iconSkill) iconSkill->gameObject()->SetActive(false);
        // The level text and the stars sit at the same place in the cell, so one is cleared or
        // hidden when the other is used.
        if (txtLevel) txtLevel->text.clear();
        if (starGroup) starGroup->SetActive(true);
        // A droid's level is its number of stars: level 3 lights indexes 0, 1 and 2.
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i]) stars[i]->SetActive(int32_t(i) < level);
        if (objUp) objUp->SetActive(towers && towers->DroidCanUpgradeStar(*towerData));
        if (lockLevelBG) lockLevelBG->SetActive(!unlocked);
        // Adds one to the stored level, as SayDroidLocked does, so the banner and the message name
        // the same level.
        if (txtLockLevel && towerRecord)
            txtLockLevel->text = "Unlock at campaign level " + std::to_string(towerRecord->UnlockCampaignLevel + 1);
        UiCanvas::SetGroupAlpha(gameObject(), unlocked ? 1.0f : 0.7f, true);
    } else {
        if (txtRangeLabel) txtRangeLabel->text = "Range";
        if (txtRange) txtRange->text = std::to_string(towerStatsInfo.RangeCurrent);
        // A tower without a skill record gets an empty description, and its icon sprite stays as
        // it was.
        const SkillRecord* skill = Tables::Instance().Skill().Get(towerStatsInfo.EvolveSkillId);
        if (txtSkillDescription) txtSkillDescription->text = skill ? skill->Description : std::string();
        if (iconSkill && skill) iconSkill->sprite = skill->Icon;
        if (txtLevel) txtLevel->text = "Level " + std::to_string(level);
        if (starGroup) starGroup->SetActive(false);
        if (objUp)
            objUp->SetActive(towers && (towers->CanUpgradeLevel(*towerData) || towers->CanUpgradeStar(*towerData) ||
                                        towers->CanEvolve(*towerData)));
        // A locked tower has no banner; it is only dimmed, and more strongly than a locked droid
        // (0.5 against 0.7).
        if (lockLevelBG) lockLevelBG->SetActive(false);
        UiCanvas::SetGroupAlpha(gameObject(), unlocked ? 1.0f : 0.5f, true);
    }
}

// Builds the parts of both layouts at once; RefreshUI later decides which of them show, so a cell
// can hold a tower or a droid.
TurretCellView* TurretCellView::Build(engine::Transform* parent, std::string name, engine::Vector2 pos) {
    engine::Image* bg = MenuUi::Panel(parent, std::move(name), pos, {300, 420}, "CellBG0", {0.3f, 0.3f, 0.4f, 1});
    auto* cell = bg->gameObject()->AddComponent<TurretCellView>();
    cell->turretBG = bg;
    cell->btnSelect = bg->gameObject()->AddComponent<engine::Button>();
    engine::Transform* t = bg->transform();
    cell->iconTurret = MenuUi::Panel(t, "Icon", {0, 110}, {140, 140}, "", engine::Color::white());
    cell->txtName = MenuUi::Label(t, "Name", {0, 20}, {280, 34}, "");
    cell->txtLevel = MenuUi::Label(t, "Level", {0, -15}, {280, 30}, "");
    MenuUi::Label(t, "AtkLabel", {-70, -50}, {120, 28}, "Attack");
    cell->txtAtk = MenuUi::Label(t, "Atk", {70, -50}, {120, 28}, "");
    // Left empty because RefreshUI writes "Move" or "Range" here, while the attack and speed
    // labels are the same for both kinds.
    cell->txtRangeLabel = MenuUi::Label(t, "RangeLabel", {-70, -80}, {120, 28}, "");
    cell->txtRange = MenuUi::Label(t, "Range", {70, -80}, {120, 28}, "");
    MenuUi::Label(t, "SpeedLabel", {-70, -110}, {120, 28}, "Speed");
    cell->txtSpeed = MenuUi::Label(t, "Speed", {70, -110}, {120, 28}, "");
    cell->iconSkill = MenuUi::Panel(t, "SkillIcon", {-115, -160}, {44, 44}, "", engine::Color::white());
    cell->txtSkillDescription = MenuUi::Label(t, "Skill", {30, -160}, {220, 60}, "");
    cell->txtSkillDescription->fontSize = 12;
    engine::GameObject* starGroup = MenuUi::Node(t, "Stars", {0, -15}, {200, 30});
    cell->starGroup = starGroup;
    // Five stars, 40 apart and centred on the group: x is -80, -40, 0, 40 and 80. They are
    // children of starGroup, so hiding the group hides them together.
    for (int i = 0; i < 5; ++i)
        cell->stars.push_back(MenuUi::Panel(starGroup->transform(), "Star" + std::to_string(i), {-80.0f + 40.0f * float(i), 0},
                                            {30, 30}, "Star", engine::Color::yellow())
                                  ->gameObject());
    cell->objUp = MenuUi::Panel(t, "Up", {-120, 180}, {34, 34}, "UpMark", engine::Color::green())->gameObject();
    engine::Image* lock = MenuUi::Panel(t, "LockLevel", {0, 170}, {300, 40}, "LockBanner", {0, 0, 0, 0.7f});
    cell->lockLevelBG = lock->gameObject();
    // A child of the banner, so it appears and disappears with it.
    cell->txtLockLevel = MenuUi::Label(lock->transform(), "Text", {0, 0}, {290, 36}, "");
    // Small enough to stay on one line on the droid page's narrower cards.
    cell->txtLockLevel->fontSize = 16;
    return cell;
}

}  // namespace Tarvel
