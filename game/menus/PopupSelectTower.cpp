/*
 * Shows which tower each group fields before a battle, starts that battle for tickets, and builds
 * the lists where those towers are chosen. The tower data manager is the shared state: the popup
 * listens to its events while enabled and redraws its cards, while the lists read the same groups
 * through GroupTowers. OnShow must run before OnStart is used, as it sets the level and wires the
 * buttons. BuildGroupPages assembles the list components, whose Init then binds saved towers to
 * cells and cards.
 */
#include "game/menus/PopupSelectTower.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/data/Loader.h"
#include "game/data/Tables.h"
#include "game/menus/BaseScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

TowerDataManager* Towers() {
    UserData* u = UserData::Instance();
    return u ? u->towerDataManager.get() : nullptr;
}

// Gives the scene whose top menu the popup shows and hides. Only the menu and game scenes qualify;
// elsewhere the result is null and callers skip the bar.
BaseScene* Bar() {
    if (BaseScene::currentSceneName() == SceneName::MenuScene) return BaseScene::Of(SceneName::MenuScene);
    if (BaseScene::currentSceneName() == SceneName::GameScene) return BaseScene::Of(SceneName::GameScene);
    return nullptr;
}

}  // namespace

// An id without a name gives an empty string, which the Init methods below take as a sign to leave
// the title text as it is.
std::string GroupName(TowerGroupId groupId) {
    switch (groupId) {
        case TowerGroupId::Mg: return "Machine Gun";
        case TowerGroupId::Acid: return "Acid";
        case TowerGroupId::Ice: return "Frozen";
        case TowerGroupId::Cannon: return "Rocket";
        case TowerGroupId::Thunder: return "Thunder";
        case TowerGroupId::Droid: return "Droid";
        default: return {};
    }
}

// ---- PopupSelectTower

void PopupSelectTower::Visit(engine::FieldVisitor& v) {
    Popup::Visit(v);
    v.Field("btnClose", btnClose);
    v.Field("btnStart", btnStart);
    v.Field("txtLevel", txtLevel);
    v.Field("usingTurretCellViews", usingTurretCellViews);
    v.Field("btnDroidAds", btnDroidAds);
}

void PopupSelectTower::OnEnable() {
    // Dropping old links first keeps a repeated enable from subscribing twice and redrawing the
    // cards twice for one event.
    links_.Drop();
    auto refresh = [this](ItemID id) { UpdateUsingTurretCellViews(id); };
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnChangeActiveTower; }, refresh);
    links_.OnTower([](TowerDataManager& t) -> engine::Event<ItemID>& { return t.OnUnlockTower; }, refresh);
}

// Undoes what OnEnable and OnShow set up: the top menu is hidden again, and the links go because
// their handlers hold a raw this pointer and should not fire for a disabled popup.
void PopupSelectTower::OnDisable() {
    Popup::OnDisable();
    if (BaseScene* bar = Bar()) bar->HideTopMenuInPopup();
    links_.Drop();
}

void PopupSelectTower::OnShow() {
    Popup::OnShow();
    if (BaseScene* bar = Bar()) bar->ShowTopMenuInPopup();
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (analytics) analytics->menuShowUp("PopupSelectTower");
    UserData* u = UserData::Instance();
    // Without level data the field keeps its earlier value, which is 0 at first. OnStart later
    // reports this same value to analytics.
    if (u && u->levelDataManager) playingLevel = u->levelDataManager->playingLevel();
    MenuUi::Rewire(btnClose, [this] {
        MenuUi::Sound("BtnClose");
        if (FirebaseManager* a = FirebaseManager::Instance())
            a->buttonPress("PopupSelectTower", FirebaseManager::BtnID::Close);
        Close();
    });
    MenuUi::Rewire(btnStart, [this] { OnStart(); });
    MenuUi::Rewire(btnDroidAds, [this] { OnDroidAds(); });
    TowerDataManager* towers = Towers();
    // The bonus is offered only while no bonus droid is held. If the tower data is missing, the
    // button stays usable.
    if (btnDroidAds) btnDroidAds->interactable = !towers || towers->bonusDroidIds().empty();
    // Levels count from 0 inside and from 1 on screen, so playingLevel 0 reads "Level 1".
    if (txtLevel) txtLevel->text = "Level " + std::to_string(playingLevel + 1);
    UpdateUsingTurretCellViews(ItemID::None);
}

// Ignores which tower changed and goes through the whole row, so both events and OnShow can share
// it. A card's position in usingTurretCellViews is its group id: card 2 shows the group with id 2,
// so the cards must be stored in id order.
void PopupSelectTower::UpdateUsingTurretCellViews(ItemID) {
    TowerDataManager* towers = Towers();
    if (!towers) return;
    for (size_t i = 0; i < usingTurretCellViews.size(); ++i) {
        TurretCard* card = usingTurretCellViews[i].get();
        TowerGroupData* group = towers->GetTowerGroupDataById(TowerGroupId(int32_t(i)));
        if (!card || !group) continue;
        ItemID using_ = towers->usingTowerId(*group);
        // A group that fields no tower is skipped, and its card keeps whatever data and handler it
        // had.
        if (using_ == ItemID::None) continue;
        card->SetData(group, towers->GetTowerDataById(using_));
        // The handler holds a Ref and tests it before use, instead of relying on a raw card
        // pointer that could outlive the card.
        engine::Ref<TurretCard> ref(card);
        card->RegisterButton([ref] {
            if (ref) ref->OpenPopupUpgradeTower();
        });
    }
}

// Pays first, then saves, and only then loads the battle, so a failed payment leaves the popup
// open with nothing started.
void PopupSelectTower::OnStart() {
    MenuUi::Sound("Btn_Battle");
    UserData* u = UserData::Instance();
    ItemManager* items = u ? u->itemManager.get() : nullptr;
    // Five tickets are enough, four lead to the ticket popup. A missing item manager is handled
    // like too few tickets.
    if (!items || items->Item(ItemID::PlayTicket) < TicketPrice) {
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupBuyPlayTicket, nullptr);
        return;
    }
    // The spend can still be refused after the check above; returning here keeps the battle from
    // starting unpaid.
    if (!items->SpendItem(ItemID::PlayTicket, TicketPrice)) return;
    items->Save();
    // The interstitial is asked for only when the next battle is started from within the game
    // scene, not from the menu.
    if (BaseScene::currentSceneName() == SceneName::GameScene)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(nullptr);
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        analytics->play_level_campaign(playingLevel);
        analytics->buttonPress("PopupSelectTower", FirebaseManager::BtnID::Next);
    }
    if (Loader* loader = Loader::GetInstance()) loader->LoadScene(std::string(ToString(SceneName::GameScene)), true);
    Close();
}

// Switches the button off before asking for the video, so a second tap can't ask for another one
// meanwhile. A failure switches it on again; after a success it stays off.
void PopupSelectTower::OnDroidAds() {
    if (btnDroidAds) btnDroidAds->interactable = false;
    MenuUi::Sound("BtnClick");
    AdsManager* ads = AdsManager::Instance();
    // The result may arrive after the popup is gone, so the callback keeps a Ref and touches the
    // button only if that still holds. The reward itself goes to the tower data and doesn't need
    // the popup.
    engine::Ref<PopupSelectTower> self(this);
    auto done = [self](bool success) {
        if (success) {
            std::vector<ItemID> ready = Tables::Instance().Tower().GetReadyDroid();
            TowerDataManager* towers = Towers();
            // Passes a list with one droid picked at random from the ready ones. Once the held
            // list is not empty, OnShow keeps the bonus button off at later showings.
            if (!ready.empty() && towers)
                towers->bonusDroidIds({ready[size_t(engine::Random::Range(0, int(ready.size())))]});
            return;
        }
        PopupMessage::ShowAdsNotAvailable();
        if (self && self->btnDroidAds) self->btnDroidAds->interactable = true;
    };
    // Without an ads manager the failure path runs at once, so the player still gets the message
    // and the button back.
    if (ads) ads->ShowRewardBasedVideo("PopupSelectTower", done);
    else done(false);
}

namespace {

engine::GameObject* BuildSelectTower(engine::Scene& scene) {
    engine::Transform* box = nullptr;
    auto* p = MenuPopupTemplates::Frame<PopupSelectTower>(scene, PopupID::PopupSelectTower, {1160, 580}, &box);
    p->txtLevel = MenuUi::Label(box, "Level", {0, 240}, {500, 60}, "");
    p->btnClose = MenuUi::MakeButton(box, "BtnClose", {540, 250}, {60, 60}, "X", nullptr, {0.7f, 0.2f, 0.2f, 1});
    engine::GameObject* cards = MenuUi::Node(box, "Cards", {0, 30}, {1100, 240});
    // Cards are added in group id order, which UpdateUsingTurretCellViews relies on. Their centres
    // run from x -450 to 450 in steps of 180.
    for (int i = 0; i < 6; ++i) {
        TurretCard* card = TurretCard::Build(cards->transform(), "Card" + std::to_string(i), {-450.0f + 180.0f * float(i), 0});
        MenuUi::Label(card->transform(), "Group", {0, 130}, {170, 30}, GroupName(TowerGroupId(i)));
        p->usingTurretCellViews.push_back(card);
    }
    p->btnDroidAds = MenuUi::MakeButton(box, "BtnDroidAds", {-300, -200}, {260, 80}, "Bonus droid");
    p->btnStart = MenuUi::MakeButton(box, "BtnStart", {0, -200}, {260, 80}, "Start", nullptr, {0.2f, 0.65f, 0.3f, 1});
    // This price is fixed text and is not taken from TicketPrice, so the two must be changed
    // together.
    MenuUi::Label(p->btnStart->transform(), "Price", {0, -55}, {200, 30}, "5 tickets");
    return p->gameObject();
}

}  // namespace

void PopupSelectTower::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplatePath(PopupID::PopupSelectTower), BuildSelectTower);
}

// ---- group lists

namespace {

// The saved group of `groupId` and its towers in saved order.
TowerGroupData* GroupTowers(TowerGroupId groupId, std::vector<TowerData*>& out) {
    // Cleared first, so a missing manager or group leaves an empty list rather than the towers of
    // an earlier call.
    out.clear();
    TowerDataManager* towers = Towers();
    TowerGroupData* group = towers ? towers->GetTowerGroupDataById(groupId) : nullptr;
    // Stores pointers to the saved towers themselves, not copies. They hold only while those
    // elements stay in place in the group, and a change made through them changes the saved data.
    if (group)
        for (TowerData& t : group->towers) out.push_back(&t);
    return group;
}

}  // namespace

void PopupTurretGroup::Visit(engine::FieldVisitor& v) {
    v.Field("groupId", groupId);
    v.Field("titleBG", titleBG);
    v.Field("titleSprites", titleSprites);
    v.Field("txtGroupName", txtGroupName);
    v.Field("cellViews", cellViews);
}

// Init reads groupId and cellViews, which BuildGroupPages fills in after adding the component, so
// it has to run later than that.
void PopupTurretGroup::Start() { Init(); }

void PopupTurretGroup::Init() {
    towerGroupData = GroupTowers(groupId, allTowerDatas);
    // Droids are listed by the campaign level that unlocks them, other groups in saved order.
    // Sorting moves only the pointers in allTowerDatas, so the saved order is untouched.
    if (groupId == TowerGroupId::Droid) {
        TowerTable& table = Tables::Instance().Tower();
        auto level = [&table](const TowerData* t) {
            const TowerRecord* r = table.Get(t->id);
            return r ? r->UnlockCampaignLevel : 0;
        };
        // A droid without a table record counts as level 0 and comes first. The stable sort keeps
        // ties in saved order: levels 10, 0, 10 become 0, 10, 10 with the two tens in their old
        // sequence.
        std::stable_sort(allTowerDatas.begin(), allTowerDatas.end(),
                         [&level](const TowerData* a, const TowerData* b) { return level(a) < level(b); });
    }
    size_t g = size_t(groupId);
    // The group id indexes titleSprites, so that list must follow the id order; an id beyond its
    // end leaves the image unchanged.
    if (titleBG && g < titleSprites.size()) titleBG->sprite = titleSprites[g];
    std::string name = GroupName(groupId);
    if (txtGroupName && !name.empty()) txtGroupName->text = name;
    // Stops at the shorter of the two lists, so spare cells are not filled and spare towers are
    // not shown.
    for (size_t i = 0; i < cellViews.size() && i < allTowerDatas.size(); ++i)
        if (cellViews[i]) cellViews[i]->SetData(towerGroupData, allTowerDatas[i]);
}

void PopupTurretGroupActiveUI::Visit(engine::FieldVisitor& v) {
    v.Field("groupId", groupId);
    v.Field("txtGroupName", txtGroupName);
    v.Field("cellViews", cellViews);
}

void PopupTurretGroupActiveUI::OnEnable() { Init(); }

// Binds cards to towers in saved order, without the sort that the other list uses for droids. It
// runs again at every enable and so picks up changes made while the object was off.
void PopupTurretGroupActiveUI::Init() {
    towerGroupData = GroupTowers(groupId, allTowerDatas);
    std::string name = GroupName(groupId);
    if (txtGroupName && !name.empty()) txtGroupName->text = name;
    for (size_t i = 0; i < cellViews.size() && i < allTowerDatas.size(); ++i) {
        TurretCard* card = cellViews[i].get();
        if (!card) continue;
        TowerData* tower = allTowerDatas[i];
        card->SetData(towerGroupData, tower);
        engine::Ref<TurretCard> ref(card);
        // Copied into the handler at binding time; the next Init reads the state anew and decides
        // again between using and unlocking.
        bool unlocked = tower->_unlocked;
        // Droids have their own pair of card actions, so the group decides which handler is bound;
        // within each, the unlock state picks between taking the tower into use and showing how to
        // unlock it.
        if (groupId == TowerGroupId::Droid)
            card->RegisterButton([ref, unlocked] {
                if (!ref) return;
                if (unlocked) ref->ChangeUsingDroid();
                else ref->ShowUnlockDroid();
            });
        else
            card->RegisterButton([ref, unlocked] {
                if (!ref) return;
                if (unlocked) ref->ChangeUsingTower();
                else ref->ShowUnlockTower();
            });
    }
}

// Builds either one droid list directly on the page, or a scrolling strip with a page per tower
// group. The caller gets the ScrollSnap only in the second case and must expect null for droids.
engine::ScrollSnap* PopupTurretGroup::BuildGroupPages(engine::Transform* page, bool droids) {
    auto fill = [](engine::Transform* parent, TowerGroupId id, int cells) {
        auto* list = parent->gameObject()->AddComponent<PopupTurretGroup>();
        list->groupId = id;
        list->titleBG = MenuUi::Panel(parent, "Title", {0, 270}, {420, 60}, "", {0.1f, 0.1f, 0.2f, 1});
        list->txtGroupName = MenuUi::Label(list->titleBG->transform(), "Text", {0, 0}, {400, 50}, "");
        // Five droid cells fit the width at a smaller scale.
        float spacing = cells == 5 ? 262.0f : 320.0f;
        // Subtracting half of cells - 1 centres the row: four cells land at x -480, -160, 160 and
        // 480, five at -524, -262, 0, 262 and 524.
        for (int i = 0; i < cells; ++i) {
            TurretCellView* cell = TurretCellView::Build(parent, "Cell" + std::to_string(i),
                                                         {spacing * (float(i) - float(cells - 1) / 2), -10});
            if (cells == 5) MenuUi::ScaleKeepingLetters(cell->transform(), 0.85f);
            list->cellViews.push_back(cell);
        }
    };
    if (droids) {
        engine::GameObject* holder = MenuUi::Node(page, "DroidList", {0, 0}, MenuUi::ScreenSize);
        fill(holder->transform(), TowerGroupId::Droid, 5);
        return nullptr;
    }
    engine::GameObject* view = MenuUi::Node(page, "Groups", {0, 0}, MenuUi::ScreenSize);
    engine::GameObject* content = MenuUi::Node(view->transform(), "Content", {0, 0}, MenuUi::ScreenSize);
    auto* snap = view->AddComponent<engine::ScrollSnap>();
    snap->content = content->transform();
    // Pages lie side by side at multiples of 1366: 0, 1366, 2732, 4098 and 5464. The loop number
    // is cast to the group id, so ids 0 to 4 must be the groups meant for this view.
    for (int g = 0; g < 5; ++g) {
        engine::GameObject* groupPage = MenuUi::Node(content->transform(), "Group" + std::to_string(g),
                                                     {1366.0f * float(g), 0}, MenuUi::ScreenSize);
        engine::GameObject* cells = MenuUi::Node(groupPage->transform(), "Cells", {0, 50}, MenuUi::ScreenSize);
        fill(cells->transform(), TowerGroupId(g), 4);
        // The cells have a node of their own so that this scaling doesn't shrink the "In battle"
        // row, which hangs on the page itself.
        MenuUi::ScaleKeepingLetters(cells->transform(), 0.8f);
        // Below the cells, the cards that choose the tower this group takes into battle.
        engine::GameObject* choice = MenuUi::Node(groupPage->transform(), "InBattle", {0, -215}, {1100, 130});
        choice->SetActive(false);  // its cards bind when it is enabled, once they exist
        auto* active = choice->AddComponent<PopupTurretGroupActiveUI>();
        active->groupId = TowerGroupId(g);
        MenuUi::Label(choice->transform(), "Title", {-470, 0}, {160, 40}, "In battle:");
        // The four cards stand at x -300, -100, 100 and 300, to the right of the row's title.
        // Their order decides which saved tower Init gives to each.
        for (int i = 0; i < 4; ++i) {
            TurretCard* card = TurretCard::Build(choice->transform(), "Card" + std::to_string(i), {-300.0f + 200.0f * float(i), 0});
            // The small card's name and level get smaller letters, and the name a wider box than the card, so
            // "Machine Gun IV" stays on one line above the level.
            card->txtName->fontSize = 12;
            card->txtName->gameObject()->GetComponent<engine::RectTransform>()->size = {200, 30};
            card->txtLevel->fontSize = 12;
            MenuUi::ScaleKeepingLetters(card->transform(), 0.55f);
            active->cellViews.push_back(card);
        }
        // Enabling comes last because it triggers Init, which needs groupId and the cards pushed
        // above.
        choice->SetActive(true);
    }
    // The arrows are children of the view, not of Content, so they are not part of what the snap
    // scrolls.
    engine::Button* prev = MenuUi::MakeButton(view->transform(), "BtnPrevGroup", {-620, 0}, {70, 120}, "<");
    engine::Button* next = MenuUi::MakeButton(view->transform(), "BtnNextGroup", {620, 0}, {70, 120}, ">");
    // The arrow handlers share a Ref to the snap and do nothing once it no longer holds.
    engine::Ref<engine::ScrollSnap> ref(snap);
    prev->onClick.Subscribe([ref] {
        if (ref) ref->PreviousScreen();
    });
    next->onClick.Subscribe([ref] {
        if (ref) ref->NextScreen();
    });
    return snap;
}

}  // namespace Tarvel
