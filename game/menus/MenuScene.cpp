/*
 * Builds the menu's object tree in code and then runs it. Build creates the camera, the pages, the
 * tab bar and the currency bar and stores what it makes in the menu component; Start later wires
 * the stored buttons to handlers and decides which popup greets the player. Page changes reach
 * OnMenuPanelChanged and OnTurretPanelChanged, which pass the page index on through events kept in
 * the game-scoped state, beside the current menu instance. Popups open mostly through
 * MenuPopups::Open, and the routes that first scroll to the world map run as a routine with a
 * short wait.
 */
#include "game/menus/MenuScene.h"

#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/data/LevelUnlockID.h"
#include "game/data/Tables.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/menus/WorldMap.h"
#include "game/menus/MenuPopups.h"
#include "game/menus/MenuUi.h"
#include "game/menus/MissionTab.h"
#include "game/menus/PopupEvents.h"
#include "game/menus/PopupStarChest.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupSelectTower.h"
#include "game/menus/ShopTab.h"
#include "game/menus/UIActionQueue.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/Notice.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/TimeSchedule.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"

namespace Tarvel {

namespace {

// Null until the user data exists, so callers test the result: the daily reward check then counts
// the playing level as 0, and the event check gives up.
LevelDataManager* Levels() {
    UserData* u = UserData::Instance();
    return u ? u->levelDataManager.get() : nullptr;
}

}  // namespace

// The coin, gem, ticket and chip counters that this file fills and wires are not members of this
// class but inherited, so they are not named here.
void MenuScene::Visit(engine::FieldVisitor& v) {
    BaseScene::Visit(v);
    v.Field("mainCamera", mainCamera);
    v.Field("panelView", panelView);
    v.Field("towerGroupView", towerGroupView);
    v.Field("btnSetting", btnSetting);
    v.Field("btnDailyReward", btnDailyReward);
    v.Field("btnSpin", btnSpin);
    v.Field("btnSpecialOffer", btnSpecialOffer);
    v.Field("btn_OpenExpedition", btn_OpenExpedition);
    v.Field("btn_OpenEvents", btn_OpenEvents);
}

// Returns the remembered menu while its object's hooks are live. Otherwise the entry is dropped
// and the loaded menus are searched for the first live one, which is remembered for the next call.
// The result is null when none is live, so callers must check it.
MenuScene* MenuScene::Instance() {
    if (S().instance && S().instance->gameObject()->HooksLive()) return S().instance.get();
    S().instance = nullptr;
    for (MenuScene* m : engine::GameObject::FindObjectsOfType<MenuScene>())
        if (m->gameObject()->HooksLive()) {
            S().instance = m;
            break;
        }
    return S().instance.get();
}

void MenuScene::OnDestroy() {
    BaseScene::OnDestroy();
    // Clears the entry only if it still points at this menu. When a new menu has already put
    // itself there, the late destruction of the old one must not erase it.
    if (S().instance.get() == this) S().instance = nullptr;
}

void MenuScene::Start() {
    BaseScene::Start();
    // Set before anything else is called, so code that asks for Instance() during the rest of the
    // start finds this menu.
    S().instance = this;
    // The popup and claim effect managers get this menu's camera here, ahead of the popups that
    // the end of this method may open.
    if (PopupManager* popups = PopupManager::Instance()) popups->OnSetupCamera(mainCamera.get());
    if (FxClaimItemManager* fx = FxClaimItemManager::Instance()) fx->OnSetupCamera(mainCamera.get());
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->PropertyUpdateAll();
    if (AdsManager* ads = AdsManager::Instance()) ads->RequestInterstitial();

    if (panelView) {
        panelView->Init();
        // Called by hand once, so the chip counters and the listeners start from the page that is
        // in view instead of waiting for the first change.
        OnMenuPanelChanged();
        // Dropping the earlier listeners first leaves exactly one call of the handler for a page
        // change. The handler ignores the index passed to it and reads CurrentPage() itself.
        panelView->OnSelectionPageChangedEvent.Clear();
        panelView->OnSelectionPageChangedEvent.Subscribe([this](int) { OnMenuPanelChanged(); });
    }
    // The tower groups' inner view follows the same order: initialise, report the current page,
    // then listen.
    if (towerGroupView) {
        towerGroupView->Init();
        OnTurretPanelChanged();
        towerGroupView->OnSelectionPageChangedEvent.Clear();
        towerGroupView->OnSelectionPageChangedEvent.Subscribe([this](int) { OnTurretPanelChanged(); });
    }

    // Rewire skips a missing button and replaces old listeners, so these bindings need no null
    // checks and do not pile up.
    MenuUi::Rewire(btnSetting, [this] { OnSetting(); });
    MenuUi::Rewire(btnBuyGem, [this] { OpenShopGem(); });
    MenuUi::Rewire(btnBuyCoin, [this] { OpenShopGold(); });
    MenuUi::Rewire(btnBuyPlayCard, [this] { OpenPlayCardPopup(); });
    MenuUi::Rewire(btnBuyChip, [this] { OpenBuyChipPopup(); });
    MenuUi::Rewire(btnDailyReward, [this] {
        MenuUi::Sound("BtnClick");
        MenuPopups::Open(PopupID::PopupDailyReward);
    });
    MenuUi::Rewire(btnSpin, [this] {
        MenuUi::Sound("BtnClick");
        MenuPopups::Open(PopupID::PopupSpin);
    });
    MenuUi::Rewire(btnSpecialOffer, [this] {
        MenuUi::Sound("BtnClick");
        MenuPopups::Open(PopupID::PopupSpecialOffers);
    });
    MenuUi::Rewire(btn_OpenEvents, [this] {
        if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->FirstSession("open_event");
        MenuUi::Sound("BtnClick");
        MenuPopups::Open(PopupID::PopupEvents);
    });

    // Back from an event or quest battle, the campaign's playing level is the player's again.
    PopupEvents::RestoreCampaignPlayingLevel();
    // The campaign level has to be restored before this point, because the daily reward check
    // below compares playingLevel() with the unlock level. The queue is initialised before its
    // action is read; the action itself is held back until the daily reward has had its turn.
    UIActionQueue::Init();
    MissionID pending = UIActionQueue::GetAction();
    DailyRewardOrPendingAction(pending);
    // Independent of the daily reward decision: after an event or quest battle the events popup is
    // requested as well, after whatever the line above opened.
    ShowPopupEventIfNeed();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic("main_menu");
}

// Takes one of three ways, in this order: the first daily reward, a daily reward not yet offered
// today, or the pending action. Both reward branches return early, so `pending` is not invoked on
// a start that shows the daily reward.
void MenuScene::DailyRewardOrPendingAction(MissionID pending) {
    DailyRewardManager* daily = DailyRewardManager::Instance();
    LevelDataManager* levels = Levels();
    int32_t unlockLevel = Tables::Instance().UnlockItems().GetLevel(LevelUnlockID::DailyReward);
    // Without level data the player counts as level 0, which fails the test below for any unlock
    // level above 0.
    int32_t playing = levels ? levels->playingLevel() : 0;
    if (daily && !daily->ClaimFirstReward() && daily->Day() == 0 && playing >= unlockLevel) {
        daily->ForceFinish();
        // This is the flag tested in the condition above, so once it is set the first-reward
        // branch is passed over and later starts go by the day check.
        daily->ClaimFirstReward(true);
        MenuPopups::Open(PopupID::PopupDailyReward);
        return;
    }
    auto now = TimeSchedule::GetTime();
    // When no time is available the day is taken as 0, and that 0 is also what gets stored if the
    // popup opens.
    int32_t today = now ? now->DayOfYear() : 0;
    // Limits the automatic popup to one a day by comparing day numbers. With 44 stored and today
    // 45 the popup opens and 45 is stored; coming back from a battle on the same day finds 45
    // equal to 45 and goes on to the pending action.
    if (daily && daily->HasAchievedReward() && daily->OpenPopupDay() != today && playing >= unlockLevel) {
        daily->OpenPopupDay(today);
        MenuPopups::Open(PopupID::PopupDailyReward);
        return;
    }
    UIActionQueue::Invoke(pending);
}

// The enum's value is used directly as the page index, so MenuTab and the order of the pages made
// in Build must stay the same. The shop and quest tabs are reported to analytics before the
// scroll, even if there is no panel view to move.
void MenuScene::OpenTab(MenuTab menuTab) {
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (analytics && menuTab == MenuTab::Shop) analytics->FirstSession("open_shop");
    if (analytics && menuTab == MenuTab::Quest) analytics->FirstSession("open_mission");
    if (panelView) panelView->GoToScreen(int(menuTab));
}

void MenuScene::OnSetting() {
    MenuUi::Sound("BtnClick");
    MenuPopups::Open(PopupID::PopupSetting);
}

void MenuScene::OpenShopGem() {
    MenuUi::Sound("BtnClick");
    ShopTab::Open(ShopID::ShopGem);
}

void MenuScene::OpenShopGold() {
    MenuUi::Sound("BtnClick");
    ShopTab::Open(ShopID::ShopGold);
}

// The chip counter leads to the chest section, while the gem and gold counters each have a section
// of their own.
void MenuScene::OpenBuyChipPopup() {
    MenuUi::Sound("BtnClick");
    ShopTab::Open(ShopID::ShopChest);
}

void MenuScene::OpenPlayCardPopup() {
    MenuUi::Sound("BtnClick");
    MenuPopups::Open(PopupID::PopupBuyPlayTicket);
}

// Scrolls to the world map, lets half a second pass and then opens the popup. The id is a by-value
// parameter, so the routine keeps its own copy across the wait, and nothing after the wait touches
// a member of the menu.
engine::Routine MenuScene::GoToWorldMapThenOpen(PopupID popupID) {
    OpenTab(MenuTab::WorldMap);
    co_await engine::WaitSeconds{0.5f};
    // The tower selection is opened by its type straight from the popup manager, and nothing opens
    // if there is no manager. Other ids go through the table of listed popups.
    if (popupID == PopupID::PopupSelectTower) {
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup<PopupSelectTower>(popupID);
    } else {
        MenuPopups::Open(popupID);
    }
}

// These three only start the routine and return; the popup follows about half a second later.
void MenuScene::PlayCampaign() { StartRoutine(GoToWorldMapThenOpen(PopupID::PopupSelectTower)); }
void MenuScene::OpenLuckySpin() { StartRoutine(GoToWorldMapThenOpen(PopupID::PopupSpin)); }
void MenuScene::ClaimIdleReward() { StartRoutine(GoToWorldMapThenOpen(PopupID::PopupIdleReward)); }

// Looks at the mode left in the level data and acts on two event modes and the daily quest. Any
// other mode, or absent level data, opens nothing.
void MenuScene::ShowPopupEventIfNeed() {
    LevelDataManager* levels = Levels();
    if (!levels) return;
    GameMode mode = levels->PlayingMode;
    if (mode == GameMode::Event_Tech_Farm || mode == GameMode::Event_Tower_Trainee || mode == GameMode::DailyQuest)
        MenuPopups::Open(PopupID::PopupEvents);
}

// Hides both chip counters before showing at most one. Build puts them and the ticket counter at
// the same x of 100 in the bar, so two of them visible together would overlap. Listeners are told
// the page last, when the counters are already set.
void MenuScene::OnMenuPanelChanged() {
    HideChip();
    HideDroidChip();
    // Without a panel view the page counts as the world map, which shows neither chip counter.
    int page = panelView ? panelView->CurrentPage() : int(MenuTab::WorldMap);
    if (page == int(MenuTab::Shop) || page == int(MenuTab::Turret)) ShowChip(false);
    else if (page == int(MenuTab::Droid)) ShowDroidChip(false);
    OnMenuPanelChangedAction().Invoke(page);
}

// Passes on the tower group page in view, or 0 when there is no inner view.
void MenuScene::OnTurretPanelChanged() {
    OnTurretPanelChangedAction().Invoke(towerGroupView ? towerGroupView->CurrentPage() : 0);
}

namespace {

// A badge for one notice on a button.
void Badge(engine::Transform* parent, NoticeID id, engine::Vector2 pos) {
    engine::GameObject* holder = MenuUi::Node(parent, "Notice", pos, {30, 30});
    auto* notice = holder->AddComponent<Notice>();
    notice->id = id;
    engine::Image* mark = MenuUi::Panel(holder->transform(), "BG", {0, 0}, {30, 30}, "NoticeMark", {0.9f, 0.1f, 0.1f, 1});
    notice->bg = mark->gameObject();
    notice->txtMsg = MenuUi::Label(mark->transform(), "Text", {0, 0}, {30, 30}, "");
    // Only the mark is switched off. The holder stays active with its Notice component, which
    // keeps a reference to the mark through `bg`.
    mark->gameObject()->SetActive(false);
}

// One counter of the bar: its button with the amount text and an icon.
engine::Button* Counter(engine::Transform* bar, const char* name, float x, const char* icon, engine::Text** text,
                        engine::Transform** iconOut = nullptr) {
    engine::Button* b = MenuUi::MakeButton(bar, name, {x, 0}, {190, 54}, "", text, {0.1f, 0.1f, 0.15f, 0.9f});
    // The icon is centred 75 left of the button's middle. At 44 wide it spans -97 to -53, so it
    // reaches 2 pixels past the button's left edge at -95.
    engine::Image* img = MenuUi::Panel(b->transform(), "Icon", {-75, 0}, {44, 44}, icon, engine::Color::white());
    if (iconOut) *iconOut = img->transform();
    return b;
}

// A feature that opens with campaign progress: a holder with the feature's button and, while locked, a cover that
// takes the press and names the level.
engine::Transform* Lockable(engine::Transform* parent, std::string name, engine::Vector2 pos, engine::Vector2 size,
                            LevelUnlockID lockID) {
    engine::GameObject* holder = MenuUi::Node(parent, std::move(name), pos, size);
    auto* lock = holder->AddComponent<LevelLock>();
    lock->lockID = lockID;
    engine::GameObject* open = MenuUi::Node(holder->transform(), "Unlocked", {0, 0}, size);
    engine::Image* cover = MenuUi::Panel(holder->transform(), "Locked", {0, 0}, size, "LockCover", {0.1f, 0.1f, 0.1f, 0.85f});
    lock->unlockObj = open;
    lock->lockObj = cover->gameObject();
    // The cover serves both as the object shown while locked and as the one that takes the press,
    // so both fields name the same object.
    lock->lockObjButton = cover->gameObject();
    lock->txtMsg = MenuUi::Label(cover->transform(), "Text", {0, 0}, size, "");
    lock->txtMsg->fontSize = 16;
    // Callers get the unlocked node, not the holder. The holder already carries the position, so a
    // button put under this node belongs at {0, 0}.
    return open->transform();
}

}  // namespace

// Managers and the popup manager come first, then the scene's objects. The menu component is made
// early so that the later steps can store their buttons, texts and icons in it; Start relies on
// those references being filled.
void MenuScene::Build(engine::Scene& scene) {
    GameManagers::Build();
    PopupManager::GetOrCreate();
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera", &scene);
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();

    // The canvas sits at the origin, which makes its lower left corner the zero point for direct
    // children: {683, 384} is the middle of a 1366 x 768 screen. Deeper nodes count from their
    // parent's centre.
    engine::GameObject* canvas = MenuUi::Node(nullptr, "MenuCanvas", {0, 0}, MenuUi::ScreenSize, &scene);
    UiCanvas::MakeCanvas(canvas, 0);
    auto* menu = engine::GameObject::Create("MenuScene", &scene)->AddComponent<MenuScene>();
    menu->sceneName = SceneName::MenuScene;
    menu->mainCamera = camera;
    menu->gameObject()->AddComponent<NoticeManager>();

    // The five panels side by side in a snapping view over the whole screen.
    engine::GameObject* panels = MenuUi::Node(canvas->transform(), "Panels", {683, 384}, MenuUi::ScreenSize);
    engine::GameObject* content = MenuUi::Node(panels->transform(), "Content", {0, 0}, MenuUi::ScreenSize);
    auto* snap = panels->AddComponent<engine::ScrollSnap>();
    snap->content = content->transform();
    snap->startingScreen = int(MenuTab::WorldMap);
    menu->panelView = snap;
    // The names, the colours and the tab arrays further down are all indexed by MenuTab, so a
    // change of order has to be made in each of them.
    const char* pageNames[5] = {"Shop", "Turret", "WorldMap", "Quest", "Droid"};
    const engine::Color pageColors[5] = {{0.2f, 0.15f, 0.3f, 1}, {0.15f, 0.25f, 0.3f, 1}, {0.18f, 0.3f, 0.18f, 1},
                                         {0.3f, 0.25f, 0.15f, 1}, {0.25f, 0.18f, 0.18f, 1}};
    engine::Transform* pages[5];
    // Pages lie one screen width apart: the shop is at x 0, the world map at 2 * 1366 = 2732 and
    // the droids at 5464.
    for (int i = 0; i < 5; ++i)
        pages[i] = MenuUi::Panel(content->transform(), pageNames[i], {1366.0f * float(i), 0}, MenuUi::ScreenSize,
                                 "PanelBG", pageColors[i])
                       ->transform();
    ShopTab::Build(pages[int(MenuTab::Shop)]);
    MissionTab::Build(pages[int(MenuTab::Quest)]);

    MapCreator::Build(pages[int(MenuTab::WorldMap)]);
    // Only the towers' view is kept, so Start listens to its pages; the result of the droid call
    // below is not stored.
    menu->towerGroupView = PopupTurretGroup::BuildGroupPages(pages[int(MenuTab::Turret)], false);
    PopupTurretGroup::BuildGroupPages(pages[int(MenuTab::Droid)], true);

    // The world map's own buttons.
    engine::Transform* map = pages[int(MenuTab::WorldMap)];
    // A button 150 wide centred at 595 ends at 670, which leaves 13 pixels to the screen edge at
    // 683. The left column mirrors this at -595.
    menu->btnSetting = MenuUi::MakeButton(map, "BtnSetting", {595, 240}, {150, 70}, "Settings");
    menu->btnDailyReward = MenuUi::MakeButton(Lockable(map, "DailyReward", {-595, 200}, {150, 70}, LevelUnlockID::DailyReward),
                                              "BtnDailyReward", {0, 0}, {150, 70}, "Daily");
    // A badge of 30 centred at {50, 25} reaches x 65 and y 40. It stays inside the button's side
    // edge at 75 and rises 5 above its top at 35.
    Badge(menu->btnDailyReward->transform(), NoticeID::Daily_Reward, {50, 25});
    menu->btnSpin = MenuUi::MakeButton(Lockable(map, "Spin", {-595, 110}, {150, 70}, LevelUnlockID::Spin), "BtnSpin",
                                       {0, 0}, {150, 70}, "Spin");
    Badge(menu->btnSpin->transform(), NoticeID::Free_Lucky_Spin, {50, 25});
    menu->btnSpecialOffer = MenuUi::MakeButton(map, "BtnSpecialOffer", {-595, 20}, {150, 70}, "Offers");
    Badge(menu->btnSpecialOffer->transform(), NoticeID::Free_Special_Offer, {50, 25});
    // The idle coin widget: the coins accrued while away, its badge, and a tap that opens the idle reward popup.
    engine::GameObject* idleWidget = MenuUi::Node(map, "IdleReward", {-595, -70}, {150, 70});
    auto* idle = idleWidget->AddComponent<IdleRewardManager>();
    engine::Text* idleCoins = nullptr;
    // MakeButton hands back its label through the last argument, and the idle reward component
    // takes it as its coin text on the next line.
    idle->btnClaim = MenuUi::MakeButton(idleWidget->transform(), "BtnIdleReward", {0, 0}, {150, 70}, "0", &idleCoins);
    idle->txtCoinCount = idleCoins;
    // The coin icon says what the number counts, as on the currency bar.
    MenuUi::Panel(idle->btnClaim->transform(), "Icon", {-50, 0}, {36, 36}, "Coin", engine::Color::white());
    Badge(idle->btnClaim->transform(), NoticeID::Idle_Reward, {50, 25});
    menu->btn_OpenEvents = MenuUi::MakeButton(Lockable(map, "Events", {595, 150}, {150, 70}, LevelUnlockID::Event),
                                              "BtnEvents", {0, 0}, {150, 70}, "Events");
    // For a button 70 high Label would choose 70 * 0.6 = 42 and cap it at 28, so the 24 set below
    // has to come after the button is made.
    engine::Text* expeditionLabel = nullptr;
    menu->btn_OpenExpedition =
        MenuUi::MakeButton(map, "BtnExpedition", {595, 60}, {150, 70}, "Expedition", &expeditionLabel);
    // The column's longest label, a size down so it keeps a margin inside its button.
    expeditionLabel->fontSize = 24;
    // The star chest of the map in view: its stars against the milestones, and a tap that opens its popup.
    StarChest* starChest = StarChest::Build(map, {595, -40});
    Badge(starChest->btnClaim->transform(), NoticeID::Star_Chest, {50, 25});

    // The tab bar under the panels.
    engine::GameObject* tabs = MenuUi::Node(canvas->transform(), "Tabs", {683, 40}, {1366, 80});
    const char* tabLabels[5] = {"Shop", "Towers", "World Map", "Missions", "Droids"};
    const NoticeID tabNotices[5] = {NoticeID::Tab_Shop, NoticeID::Tab_Tower, NoticeID::Tab_World_Map,
                                    NoticeID::Tab_Mission, NoticeID::Tab_Droid};
    // The tab listeners capture this reference instead of the raw pointer, so a press that arrives
    // after the menu is gone is dropped by the test inside.
    engine::Ref<MenuScene> self(menu);
    const LevelUnlockID tabLocks[5] = {LevelUnlockID::Shop, LevelUnlockID::None, LevelUnlockID::None,
                                       LevelUnlockID::Mission, LevelUnlockID::Droid};
    for (int i = 0; i < 5; ++i) {
        // Five tabs at steps of 273 fill the 1366 wide bar: the first is centred at -546, the
        // third at 0 and the last at 546. Each is 260 wide, which leaves a gap of 13.
        engine::Vector2 pos{-546.0f + 273.0f * float(i), 0};
        engine::Transform* holder = tabs->transform();
        if (tabLocks[i] != LevelUnlockID::None) {
            holder = Lockable(holder, std::string("Lock") + pageNames[i], pos, {260, 70}, tabLocks[i]);
            // The lock's holder has taken over the tab's position; keeping it here too would move
            // the button twice as far from the middle.
            pos = {0, 0};
        }
        engine::Button* tab = MenuUi::MakeButton(holder, std::string("BtnTab") + pageNames[i], pos, {260, 70}, tabLabels[i]);
        Badge(tab->transform(), tabNotices[i], {110, 25});
        // The index is captured by value, so each tab keeps its own page after the loop has moved
        // on.
        tab->onClick.Subscribe([self, i] {
            if (!self) return;
            MenuUi::Sound("BtnClick");
            self->OpenTab(MenuTab(i));
        });
    }

    // The currency bar over the top of the screen.
    engine::GameObject* bar = MenuUi::Node(canvas->transform(), "TopBar", {683, 738}, {1366, 60});
    UiCanvas::MakeCanvas(bar, BarOrderBelowPopups);
    menu->coinGemCanvas = bar;
    // Both pointers are reused by the calls below. Each counter's text and icon must be stored
    // before the next call overwrites them.
    engine::Text* t = nullptr;
    engine::Transform* icon = nullptr;
    menu->btnBuyCoin = Counter(bar->transform(), "BtnBuyCoin", -300, "Coin", &t, &icon);
    menu->txtCoin = t;
    menu->tfCoin = icon;
    menu->btnBuyGem = Counter(bar->transform(), "BtnBuyGem", -100, "Gem", &t, &icon);
    menu->txtGem = t;
    menu->tfGem = icon;
    menu->btnBuyPlayCard = Counter(bar->transform(), "BtnBuyPlayCard", 100, "PlayTicket", &t);
    menu->txtPlayCard = t;
    menu->btnBuyChip = Counter(bar->transform(), "BtnBuyChip", 100, "Chip", &t);
    menu->txtChip = t;
    // The ticket counter is the one visible at first at x 100; the two chip counters start hidden
    // behind the same place until a page asks for one.
    menu->btnBuyChip->gameObject()->SetActive(false);
    menu->btnBuyDroidChip = Counter(bar->transform(), "BtnBuyDroidChip", 100, "DroidChip", &t);
    menu->txtDroidChip = t;
    menu->btnBuyDroidChip->gameObject()->SetActive(false);
}

}  // namespace Tarvel
