/*
 * Plays the menus without a screen, from the splash to the battle's start, by clicking the game's
 * own buttons and reading back widgets, scenes and player data. A test usually enters through
 * ToMenu, which loads the splash, steps frames until the menu stands and only then fills `popups`,
 * so helpers that read `popups` have to come after it. Device and tutorial answers are replaced by
 * doubles wired into the game scope before the splash loads. Nothing moves unless frames are
 * stepped, so a check straight after a click sees immediate effects, while popups and scene
 * changes need Frames or Seconds first. Tests that run several cases from the start reset the
 * engine and the current scene name between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/data/Tables.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/menus/MenuScene.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupSelectTower.h"
#include "game/menus/ShopTab.h"
#include "game/menus/PopupUnlock.h"
#include "game/menus/SplashScene.h"
#include "game/menus/SplashServices.h"
#include "game/menus/TutorialRunner.h"
#include "game/menus/TowerBadges.h"
#include "game/progress/Notice.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/RewardSources.h"
#include "game/startup/CurrentPopup.h"
#include "game/menus/UiCanvas.h"
#include "game/menus/WorldMap.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/FirebaseManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

// Gives an empty name when no scene is active, so a comparison fails with a readable message
// instead of dereferencing null.
std::string ActiveScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
}

// The device and the tutorial runner as a test chooses them, wired over the game's.
struct SplashDouble : SplashServices {
    // Starts as a desktop device; a test that needs the phone's behaviour sets this before it
    // loads the splash.
    bool                     mobile = false;
    // Addresses are kept in the order asked for and nothing is really opened, so a test can
    // compare the whole list and catch a second or a missing request.
    std::vector<std::string> opened;
    bool isMobilePlatform() override { return mobile; }
    void openURL(const std::string& url) override { opened.push_back(url); }
};
// Reports a tutorial as due each time it is asked and counts the plays, so a test can tell one
// start from repeated ones.
struct TutorialDouble : TutorialRunner {
    int  played = 0;
    bool mustPlayTutorial() override { return true; }
    void playNextTutorial() override { ++played; }
};

template <class I, class D>
D& WireDouble() {
    // The reference is taken before the move, because `d` is null once its pointer has been passed
    // on.
    auto d = std::make_unique<D>();
    D& ref = *d;
    GameScope().Wire<I>(std::move(d));
    return ref;
}
SplashDouble& WireSplash() { return WireDouble<SplashServices, SplashDouble>(); }

// Adds the way into the menu and two helpers to the fixture. The fixture's `popups` is null until
// ToMenu has run, and ShownUnlock dereferences it without a check.
class MenuFlows : public MenuFixture {
protected:
    // The menu scene, reached through the splash.
    MenuScene* ToMenu() {
        // The splash is left to start the player's managers and data, so this route does without
        // the fixture's StartPlayer. Three seconds is enough for the hand-over: the splash test
        // below still finds the splash after one second and the menu after three.
        engine::SceneManager::LoadScene("SplashScene");
        Seconds(3.0f);
        EXPECT_EQ(ActiveScene(), "MenuScene");
        // Fetched anew on each call, since a test that resets the engine between its cases would
        // otherwise go on with the popup manager of the case before.
        popups = PopupManager::Instance();
        return MenuScene::Instance();
    }
    // The text of the unlock notice that opened, after which it is sent on its way; empty when none opened.
    std::string ShownUnlock() {
        // A notice is opened over the next frames, not inside the call that asks for it, so three
        // are stepped before looking.
        Frames(3);
        // The popup object can exist while it is closed, so both a null pointer and an inactive
        // object count as no notice.
        auto* notice = static_cast<PopupUnlock*>(popups->GetPopup(PopupID::PopupUnlock));
        if (!notice || !notice->gameObject()->activeSelf()) return "";
        // The text is copied before the press, and the two seconds afterwards let the notice
        // finish leaving, so that a following call does not read the same one again.
        std::string text = notice->tmp_description->text;
        notice->btn_Ok->Click();
        Seconds(2.0f);
        return text;
    }
    // The remote configuration the next fetch reads.
    void SetRemoteVersion(int version) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before any frame can read it. It goes into the test's own data folder;
        // a version of 2 writes {"android_version": 2}.
        std::ofstream(root / "remote_config.json") << "{\"android_version\": " << version << "}";
    }
};

// Two points in time fix the hand-over: after one second the splash must still be there, after
// three the menu must have replaced it. The loaded flag and the current scene name are checked as
// well, because they are kept apart from the scene manager's active scene.
TEST_F(MenuFlows, TheSplashShowsItsVersionAndHandsOverToTheMenu) {
    engine::SceneManager::LoadScene("SplashScene");
    Seconds(1.0f);
    EXPECT_EQ(ActiveScene(), "SplashScene");
    EXPECT_EQ(SplashScene::version(), "v 1.0.0.1");
    Seconds(2.0f);
    EXPECT_EQ(ActiveScene(), "MenuScene");
    EXPECT_TRUE(SplashScene::isLoaded());
    EXPECT_EQ(BaseScene::currentSceneName(), SceneName::MenuScene);
}

TEST_F(MenuFlows, TheUpdateBoxShowsOnlyOnPhonesWithANewerBuildAndEitherCloseContinues) {
    struct Case {
        bool mobile;
        int remote;
        bool box;
    };
    // A remote version of 2 brings the box up on a phone and 1 does not, while the desktop ignores
    // even 5, so the device and the number both have to agree.
    for (auto [mobile, remote, box] : std::vector<Case>{{true, 2, true}, {true, 1, false}, {false, 5, false}}) {
        // Each case needs a splash that has not run yet. The case before it ended in the menu, so
        // the scene name is put back by hand together with the engine reset.
        engine::Engine::Reset();
        BaseScene::currentSceneName() = SceneName::SplashScene;
        // The double and the remote file must both be in place before the scene loads, since the
        // splash asks for them while the following frames run.
        SplashDouble& splash = WireSplash();
        splash.mobile = mobile;
        SetRemoteVersion(remote);
        engine::SceneManager::LoadScene("SplashScene");
        // Chosen to fall after the box has appeared and before the menu takes over. Without a box,
        // another half second, 2.8 in all, is enough to reach the menu; with one, the splash is
        // held until the box is answered.
        Seconds(2.3f);
        PopupManager* m = PopupManager::Instance();
        auto* message = static_cast<PopupMessage*>(m->GetPopup(PopupID::PopupMessage));
        // A message popup that was not created at all counts as not shown, which is why the
        // pointer is tested before the active state.
        EXPECT_EQ(message && message->gameObject()->activeSelf(), box) << remote;
        if (!box) {
            Seconds(0.5f);
            EXPECT_EQ(ActiveScene(), "MenuScene");
            continue;
        }
        EXPECT_EQ(message->txtTitle->text, "New Version");
        EXPECT_EQ(message->txtMessage->text, "A new client version is available.Please update your game!");
        EXPECT_EQ(message->txtYes->text, "UPDATE");
        EXPECT_FALSE(message->btnNo->gameObject()->activeSelf());
        // The press opens the store page at once and lets the splash go on. The menu does not
        // follow immediately: after 0.6 seconds the splash is still active, after 1.2 the menu is.
        message->btnYes->Click();
        EXPECT_EQ(splash.opened, (std::vector<std::string>{"market://details?id=com.tarvel.game"}));
        Seconds(0.6f);
        EXPECT_EQ(ActiveScene(), "SplashScene");
        Seconds(0.6f);
        EXPECT_EQ(ActiveScene(), "MenuScene");
    }
}

// Runs the same three seconds in which ToMenu reaches the menu, so finding the splash still active
// means the tutorial took the menu's place. The count of one also shows that the request is not
// repeated on later frames.
TEST_F(MenuFlows, ADueTutorialIsPlayedInsteadOfTheMenu) {
    auto& tutorial = WireDouble<TutorialRunner, TutorialDouble>();
    engine::SceneManager::LoadScene("SplashScene");
    Seconds(3.0f);
    EXPECT_EQ(tutorial.played, 1);
    EXPECT_EQ(ActiveScene(), "SplashScene");
}

TEST_F(MenuFlows, TheMenuRunsAQueuedActionOnceAndNotWhenTheDailyRewardOpens) {
    engine::LogCapture log;
    // Queued before any scene exists: the queue has to hold the action through the splash until
    // the menu starts and takes it.
    UIActionQueue::AddAction(MissionID::Open_Free_Gem_Shop_Lv1);
    MenuScene* menu = ToMenu();
    ASSERT_NE(menu, nullptr);
    // A new player is below the daily reward's level, so the queued action runs: the gem shop.
    EXPECT_EQ(menu->panelView->CurrentPage(), int(MenuScene::MenuTab::Shop));
    ASSERT_NE(ShopTab::Instance(), nullptr);
    EXPECT_EQ(ShopTab::Instance()->CurrentSection(), ShopID::ShopGem);
    // The action is taken out of the queue when it runs; left there, it would run again the next
    // time the menu opens.
    EXPECT_EQ(UIActionQueue::pendingAction(), MissionID::None);
    // The shop panel shows the chip counter in the shared place.
    EXPECT_TRUE(menu->btnBuyChip->gameObject()->activeSelf());
    EXPECT_FALSE(menu->btnBuyPlayCard->gameObject()->activeSelf());

    // At the daily reward's level the first reward opens and the queued action is dropped.
    UserData::Instance()->levelDataManager->playingLevel(10);
    // Upgrade_Tower is picked because it would visibly turn to the tower tab, so the page checked
    // below tells whether the action ran or was dropped.
    UIActionQueue::AddAction(MissionID::Upgrade_Tower);
    log.Clear();
    // The menu is loaded directly this time, as the player's data is already there. The old menu
    // pointer belongs to the scene that was replaced and is fetched again after the frames.
    engine::SceneManager::LoadScene("MenuScene");
    Frames(3);
    menu = MenuScene::Instance();
    EXPECT_TRUE(PopupManager::Instance()->IsPopupActive(PopupID::PopupDailyReward));
    // A successful claim shows that opening the popup had not used up the first reward.
    EXPECT_TRUE(DailyRewardManager::Instance()->ClaimFirstReward());
    EXPECT_NE(menu->panelView->CurrentPage(), int(MenuScene::MenuTab::Turret));
    EXPECT_EQ(UIActionQueue::pendingAction(), MissionID::None);
}

// Pages are given as numbers: 0 is the shop, 1 the towers and 2 the world map. Upgrade_Tower plus
// 600 is a variant of the same mission and must lead to page 1 like its base, while None and the
// unknown id 9999 must leave the page alone.
TEST_F(MenuFlows, TheActionTableGivesVariantsTheirBaseActionAndNoneNothing) {
    MenuScene* menu = ToMenu();
    struct Case {
        MissionID id;
        int page;
    };
    for (auto [id, page] : std::vector<Case>{{MissionID::Upgrade_Tower, 1},
                                             {MissionID(int(MissionID::Upgrade_Tower) + 600), 1},
                                             {MissionID::Spend_Gem_Lv1, 0},
                                             {MissionID::Play_Event, 2},
                                             {MissionID::None, 2},
                                             {MissionID(9999), 2}}) {
        // Each case starts from the world map, page 2, so an id without an action is recognised by
        // the page staying at 2 and not by what the previous case left behind.
        menu->OpenTab(MenuScene::MenuTab::WorldMap);
        UIActionQueue::Invoke(id);
        EXPECT_EQ(menu->panelView->CurrentPage(), page) << int(id);
    }
}

TEST_F(MenuFlows, WorldMapNodesFollowTheSavedRecords) {
    // Declared outside the block because the player's data outlives the reload below, unlike the
    // menu pointer, which is confined to the block so that it cannot be used afterwards.
    LevelDataManager* levels = nullptr;
    {
        MenuScene* menu = ToMenu();
        ASSERT_NE(menu, nullptr);
        levels = UserData::Instance()->levelDataManager.get();
        // Levels count from 0 here. The first level is won with two stars and the second gets an
        // empty record, which makes it open without stars; the third has no record and stays
        // locked.
        levels->UpdateLevelData(0, 2, true);
        levels->NewLevelData(1);
    }
    // The map is loaded again so that its nodes are built from the records just written.
    engine::SceneManager::LoadScene("MenuScene");
    Frames(2);
    auto* map = engine::GameObject::Find("Map 0")->GetComponent<Map>();
    ASSERT_NE(map, nullptr);
    struct Case {
        int node;
        bool unlocked;
        int stars;
        std::string text;
    };
    for (auto [node, unlocked, stars, text] : std::vector<Case>{{0, true, 2, "1"}, {1, true, 0, "2"}, {2, false, 0, "3"}}) {
        LevelNode* n = map->levelNodes[size_t(node)].get();
        EXPECT_EQ(n->unlocked->activeSelf(), unlocked) << node;
        EXPECT_EQ(n->locked->activeSelf(), !unlocked) << node;
        // Counts the star objects that are switched on, so the saved 2 must show as exactly two
        // lit stars.
        int shown = int(std::count_if(n->stars.begin(), n->stars.end(), [](auto& s) { return s->activeSelf(); }));
        EXPECT_EQ(shown, stars) << node;
        EXPECT_EQ(n->txtLevel->text, text);
    }
    EXPECT_EQ(map->pathLines[0]->image->sprite, "PathUnlocked");
    EXPECT_EQ(map->pathLines[1]->image->sprite, "PathLocked");
    // Selecting a node makes it the playing level, moves the marker and opens the tower selection.
    map->levelNodes[1]->btnSelect->Click();
    Frames(3);
    EXPECT_EQ(levels->playingLevel(), 1);
    EXPECT_TRUE(map->levelNodes[1]->objPlaying->activeSelf());
    EXPECT_FALSE(map->levelNodes[0]->objPlaying->activeSelf());
    EXPECT_TRUE(PopupManager::Instance()->IsPopupActive(PopupID::PopupSelectTower));
    // A locked node opens nothing but says which win opens it.
    PopupManager::Instance()->GetPopup(PopupID::PopupSelectTower)->Close();
    // Sixty frames make one second, long enough for the tower selection to leave before the next
    // node is pressed.
    Frames(60);
    map->levelNodes[2]->btnSelect->Click();
    Frames(30);
    EXPECT_EQ(levels->playingLevel(), 1) << "the locked level is not chosen";
    auto* box = static_cast<PopupMessage*>(PopupManager::Instance()->GetPopup(PopupID::PopupMessage));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtTitle->text, LevelNode::LockedTitle);
    // The text counts levels from 1: node 2 is level 3 to the player, and the win that opens it is
    // the one on node 1, shown as level 2.
    EXPECT_EQ(box->txtMessage->text, "Win level 2 to go on to level 3.");
}

// Level 21 played directly on a fresh start and lost: it has a record, but only level 1 is open, so its node stays
// locked, no node takes its record, and the marker stands on level 1.
TEST_F(MenuFlows, ALevelLostBeforeItWasUnlockedLeavesTheMapOnTheHighestOpenLevel) {
    {
        ASSERT_NE(ToMenu(), nullptr);
        LevelDataManager* levels = UserData::Instance()->levelDataManager.get();
        // Index 20 is the player's level 21. The loss still yields a record with no stars, which
        // is what could mislead a map that looks at records alone.
        levels->playingLevel(20);
        ASSERT_NE(levels->UpdateLevelData(20, 0, false), nullptr);
    }
    engine::SceneManager::LoadScene("MenuScene");
    Frames(2);
    auto* map = engine::GameObject::Find("Map 0")->GetComponent<Map>();
    ASSERT_NE(map, nullptr);
    // Stops the test before the loop indexes node 20, as the vector's operator does not check its
    // bounds.
    ASSERT_GT(map->levelNodes.size(), 20u);
    for (size_t node = 0; node <= 20; ++node) {
        LevelNode* n = map->levelNodes[node].get();
        EXPECT_EQ(n->unlocked->activeSelf(), node == 0) << node;
        EXPECT_EQ(n->objPlaying->activeSelf(), node == 0) << node;
    }
    EXPECT_EQ(map->pathLines[0]->image->sprite, "PathLocked");
}

TEST_F(MenuFlows, ALockIsAnnouncedOnceOnlyAtItsOwnLevel) {
    ToMenu();
    struct Case {
        int highest;
        bool recorded;
        bool announced;
    };
    // The level comes from the game's table, so the three cases, one below, exactly at and three
    // past it, move along when the table changes. Below it nothing happens, at it the lock is
    // recorded and announced, and past it the lock is recorded silently.
    const int at = Tables::Instance().UnlockItems().GetLevel(LevelUnlockID::DailyReward);
    for (auto [highest, recorded, announced] :
         std::vector<Case>{{at - 1, false, false}, {at, true, true}, {at + 3, true, false}}) {
        // A reference into the live data: clearing it makes the lock unannounced for this case,
        // and the count further down sees what the lock then writes.
        auto& unlocked = Items().itemData->unlockedItem;
        unlocked.clear();
        UserData::Instance()->levelDataManager->levelDatas._highestLevel = highest;
        auto* lock = engine::GameObject::Create("Lock")->AddComponent<LevelLock>();
        lock->lockID = LevelUnlockID::DailyReward;
        Frames(1);
        // Refreshed a second time on purpose after the frame has already brought the lock to life;
        // the record must still be there once and not twice.
        lock->Refresh();
        EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), LevelUnlockID::DailyReward), recorded ? 1 : 0) << highest;
        EXPECT_EQ(ShownUnlock(), announced ? Tables::Instance().UnlockItems().Get(LevelUnlockID::DailyReward)->MessagePopup
                                           : std::string())
            << highest;
        // The lock is removed and a frame stepped before the next case changes the level, so that
        // an old lock cannot react to it.
        engine::Object::Destroy(lock->gameObject());
        Frames(1);
    }
}

TEST_F(MenuFlows, TowerCardsDimLockedTowersAndCountDoubledDroids) {
    ToMenu();
    TowerDataManager* towers = UserData::Instance()->towerDataManager.get();
    auto* card = TurretCard::Build(engine::GameObject::Create("Holder")->transform(), "Card", {0, 0});
    TowerGroupData* mg = towers->GetTowerGroupDataById(TowerGroupId::Mg);
    struct Case {
        size_t index;
        float alpha;
    };
    // The same group is bound with its first tower, which the player owns and which shows at full
    // opacity, and then with the second, which is locked and fades to 0.3.
    for (auto [index, alpha] : std::vector<Case>{{0, 1.0f}, {1, 0.3f}}) {
        card->SetData(mg, &mg->towers[index]);
        EXPECT_EQ(UiCanvas::GroupAlpha(card->gameObject()), alpha) << index;
    }
    EXPECT_EQ(card->flashCount, 1);  // the rebinding to another tower flashed; the first binding did not
    // A droid used and drawn as the bonus shows "x2".
    TowerGroupData* droids = towers->GetTowerGroupDataById(TowerGroupId::Droid);
    TowerData& droid = droids->towers[0];
    towers->usingDroidIds({droid.id});
    towers->bonusDroidIds({droid.id});
    card->SetData(droids, &droid);
    EXPECT_EQ(card->txtTurretCount->text, "x2");
    // The card is not bound again here, so the text can only empty if the card itself follows
    // changes of the bonus list.
    towers->bonusDroidIds({});
    EXPECT_EQ(card->txtTurretCount->text, "");
}

TEST_F(MenuFlows, StartingTheBattleTakesFivePlayTickets) {
    struct Case {
        int tickets;
        int left;
        std::string scene;
    };
    // Four tickets are one short: nothing is taken and the ticket shop opens. Five are exactly
    // enough: all are spent and the battle scene loads.
    for (auto [tickets, left, scene] : std::vector<Case>{{4, 4, "MenuScene"}, {5, 0, "GameScene"}}) {
        engine::Engine::Reset();
        BaseScene::currentSceneName() = SceneName::SplashScene;
        ToMenu();
        // Set after ToMenu, because the item manager belongs to the player's data that the splash
        // loads.
        Items().SetItem(ItemID::PlayTicket, tickets);
        popups->OpenPopup<PopupSelectTower>(PopupID::PopupSelectTower);
        Frames(3);
        auto* select = static_cast<PopupSelectTower*>(popups->GetPopup(PopupID::PopupSelectTower));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->txtLevel->text, "Level 1");
        EXPECT_EQ(select->usingTurretCellViews[0]->txtName->text.empty(), false);
        select->btnStart->Click();
        Seconds(1.0f);
        EXPECT_EQ(Items().Item(ItemID::PlayTicket), left) << tickets;
        // Read after the battle scene may have replaced the menu, so the popup manager has to
        // outlive the menu scene for this check.
        EXPECT_EQ(popups->IsPopupActive(PopupID::PopupBuyPlayTicket), tickets < 5) << tickets;
        EXPECT_EQ(ActiveScene(), scene);
    }
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(MenuFlows, MenusLeaveNoListenersOnThePlayersDataBehind) {
    ToMenu();
    UserData* u = UserData::Instance();
    // Counts the listeners on the player's data, which stays alive across scene loads. Menu
    // objects that fail to unsubscribe would remain in these events after their scene is gone.
    auto counts = [u] {
        return std::vector<size_t>{u->levelDataManager->OnChangePlayingLevel.Count(),
                                   u->levelDataManager->OnChangeHighestLevel.Count(),
                                   u->itemManager->OnItemChange.Count(), u->towerDataManager->OnUpgradeTower.Count(),
                                   u->towerDataManager->OnChangeActiveTower.Count()};
    };
    // The first menu's counts are the baseline instead of zero, since listeners that rightly stay
    // are included. A leak adds up with each reload or reopening and shows as a difference.
    std::vector<size_t> first = counts();
    for (int i = 0; i < 2; ++i) {
        engine::SceneManager::LoadScene("MenuScene");
        Frames(3);
    }
    EXPECT_EQ(counts(), first);
    // Opening the tower selection again and again, and rebinding a card, adds nothing either.
    for (int i = 0; i < 3; ++i) {
        PopupManager::Instance()->OpenPopup<PopupSelectTower>(PopupID::PopupSelectTower);
        Frames(3);
        PopupManager::Instance()->CloseCurrentPopup();
        Seconds(1.0f);
    }
    EXPECT_EQ(counts(), first);
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(MenuFlows, TheBonusDroidVideoGivesOneReadyDroidOrExplainsThatNoVideoCame) {
    struct Case {
        const char* script;
        bool droid;
    };
    for (auto [script, droid] : std::vector<Case>{{"reward", true}, {"fail", false}}) {
        engine::Engine::Reset();
        BaseScene::currentSceneName() = SceneName::SplashScene;
        // The video service's outcome and length are set after the reset and before the menu
        // starts, so that each case plays its own script.
        engine::Settings::SetString("ads.script", script);
        engine::Settings::SetFloat("ads.duration", 0.5f);
        ToMenu();
        popups->OpenPopup<PopupSelectTower>(PopupID::PopupSelectTower);
        Frames(3);
        auto* select = static_cast<PopupSelectTower*>(popups->GetPopup(PopupID::PopupSelectTower));
        ASSERT_NE(select, nullptr);
        ASSERT_TRUE(select->btnDroidAds->interactable);
        select->btnDroidAds->Click();
        // The button locks in the same moment as the press, so a second press cannot ask for
        // another video while the first is running.
        EXPECT_FALSE(select->btnDroidAds->interactable);
        Seconds(2.0f);
        TowerDataManager* towers = UserData::Instance()->towerDataManager.get();
        std::vector<ItemID> ready = Tables::Instance().Tower().GetReadyDroid();
        // The size is asserted first, so the element read below exists. After a reward the button
        // stays locked; after a failure it opens again so the player can retry.
        ASSERT_EQ(towers->bonusDroidIds().size(), droid ? 1u : 0u) << script;
        if (droid) {
            EXPECT_NE(std::find(ready.begin(), ready.end(), towers->bonusDroidIds()[0]), ready.end());
            EXPECT_FALSE(select->btnDroidAds->interactable);
            continue;
        }
        EXPECT_TRUE(select->btnDroidAds->interactable);
        auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->gameObject()->activeSelf());
        EXPECT_EQ(box->txtTitle->text, "Ads not available");
        EXPECT_FALSE(box->btnLayout->activeSelf());
    }
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(MenuFlows, TheMenuOwnsTheBadgesAndTheTowerBadgeFollowsThePlayersTowers) {
    ToMenu();
    NoticeManager* notices = NoticeManager::Instance();
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->gameObject()->scene()->name(), "MenuScene");
    RewardSources* sources = GameScope().Find<RewardSources>();
    ASSERT_NE(sources, nullptr);
    EXPECT_TRUE(sources->isMenuScene());
    UserData::Instance()->levelDataManager->levelDatas._highestLevel = 10;
    // Going from 0 to a million and back to 0 shows that the badge switches off as well as on.
    for (int coins : {0, 1000000, 0}) {
        Items().SetItem(ItemID::Coin, coins);
        bool expected = false;
        for (TowerGroupId g : {TowerGroupId::Mg, TowerGroupId::Acid, TowerGroupId::Ice, TowerGroupId::Cannon, TowerGroupId::Thunder})
            expected = expected || TowerBadges::CanUpgrade(g);
        // Checks the expectation itself: if CanUpgrade gave the same answer for both amounts, the
        // comparisons below would prove nothing.
        EXPECT_EQ(expected, coins > 0) << coins;
        // No frame is stepped after the coins change, so the notice state has to follow the item
        // change directly.
        EXPECT_EQ(notices->noticeState[NoticeID::Tab_Tower], expected) << coins;
        for (Notice* badge : engine::GameObject::FindObjectsOfType<Notice>())
            if (badge->id == NoticeID::Tab_Tower) {
                EXPECT_EQ(badge->bg->activeSelf(), expected) << coins;
            }
    }
    // The player-data root closes the topmost popup through the popup manager.
    popups->OpenPopup<PopupSelectTower>(PopupID::PopupSelectTower);
    Frames(3);
    CurrentPopup* current = GameScope().Find<CurrentPopup>();
    ASSERT_NE(current, nullptr);
    current->CloseCurrentPopup();
    // Asked right after the call, with no frame stepped, so the popup is tested for being on its
    // way out and not for being gone.
    EXPECT_TRUE(popups->GetPopup(PopupID::PopupSelectTower)->isClosing());
    // Only the name is changed while the menu scene stays loaded, which shows that the reward
    // sources go by the name.
    BaseScene::currentSceneName() = SceneName::GameScene;
    EXPECT_FALSE(sources->isMenuScene());
    // The notices follow the player's towers (upgrade, evolve, unlock) through the player seam, and let go of them
    // when they go.
    TowerDataManager* towers = UserData::Instance()->towerDataManager.get();
    std::vector<size_t> heard;
    for (auto* e : {&towers->OnUpgradeTower, &towers->OnEvolveTower, &towers->OnUnlockTower}) heard.push_back(e->Count());
    notices->SetEnabled(false);
    std::vector<size_t> after;
    for (auto* e : {&towers->OnUpgradeTower, &towers->OnEvolveTower, &towers->OnUnlockTower}) after.push_back(e->Count());
    // Disabling must remove exactly one listener from each of the three events. One is added to
    // the later count instead of taken from the earlier one, because the counts are unsigned and a
    // zero would wrap.
    for (size_t k = 0; k < heard.size(); ++k) EXPECT_EQ(after[k] + 1, heard[k]) << k;
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(MenuFlows, InBattleCardsFieldAnUnlockedTowerAndExplainALockedOne) {
    ToMenu();
    PopupTurretGroupActiveUI* list = nullptr;
    for (auto* l : engine::GameObject::FindObjectsOfType<PopupTurretGroupActiveUI>())
        if (l->groupId == TowerGroupId::Mg) list = l;
    ASSERT_NE(list, nullptr);
    TowerDataManager* towers = UserData::Instance()->towerDataManager.get();
    // The access is checked: a group with fewer than two towers throws here instead of reading
    // past the end.
    TowerData* second = list->allTowerDatas.at(1);
    ASSERT_FALSE(second->_unlocked);
    list->cellViews[1]->btnSelect->Click();
    Frames(3);
    auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
    ASSERT_TRUE(box && box->gameObject()->activeSelf());
    EXPECT_EQ(box->txtTitle->text, "Unlock");
    EXPECT_EQ(box->txtMessage->text, "Need a " + Tables::Instance().Tower().Get(second->id)->DisplayName + " card to unlock");
    EXPECT_EQ(box->txtYes->text, "Shop");
    EXPECT_TRUE(box->btnNo->gameObject()->activeSelf());
    // "Shop" goes to the chest shop of the menu.
    box->btnYes->Click();
    EXPECT_EQ(MenuScene::Instance()->panelView->CurrentPage(), int(MenuScene::MenuTab::Shop));
    Seconds(1.0f);

    towers->UnlockTower(second->id);
    // Switching the list off and on makes it take up the tower that was just unlocked, so the same
    // card now fields it instead of explaining the lock.
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    list->cellViews[1]->btnSelect->Click();
    EXPECT_EQ(towers->usingTowerId(*towers->GetTowerGroupDataById(TowerGroupId::Mg)), second->id);
    EXPECT_TRUE(list->cellViews[1]->objActive->activeSelf());
    EXPECT_FALSE(list->cellViews[0]->objActive->activeSelf());
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(MenuFlows, TheWorldMapMarksItsBossLevelsFromTheCampaignSetups) {
    ToMenu();
    Frames(2);
    std::vector<LevelNode*> nodes = engine::GameObject::FindObjectsOfType<LevelNode>();
    ASSERT_FALSE(nodes.empty());
    // The campaign's setups bring a boss at levels 9, 19 and 29 of the first map, and at no other of them.
    int bosses = 0;
    for (LevelNode* node : nodes) {
        ASSERT_TRUE(node->boss) << node->level;
        bool expected = node->level == 9 || node->level == 19 || node->level == 29;
        // The expectation covers the first map alone, so from level 30 on a node is only required
        // to have a boss object.
        if (node->level >= 30) continue;
        EXPECT_EQ(node->boss->activeSelf(), expected) << "level " << node->level;
        bosses += expected;
    }
    EXPECT_GE(bosses, 1) << "the map shows at least one boss level";
}

TEST_F(MenuFlows, TheIdleRewardWidgetShowsItsBadgeOnceCoinsAccrueAndItsTapOpensTheIdlePopup) {
    ToMenu();
    UserData::Instance()->levelDataManager->levelDatas._highestLevel = 10;  // badges show past level 4
    IdleRewardManager* idle = IdleRewardManager::Instance();
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->gameObject()->scene()->name(), "MenuScene");
    Notice* badge = nullptr;
    for (Notice* n : engine::GameObject::FindObjectsOfType<Notice>())
        if (n->id == NoticeID::Idle_Reward) badge = n;
    ASSERT_NE(badge, nullptr);
    Frames(2);
    EXPECT_EQ(idle->coin, 0);
    EXPECT_FALSE(badge->bg->activeSelf());

    // The fixture has fixed the clock, so no coins build up until it is moved by hand, here by 3 ×
    // 3600 = 10800 seconds.
    engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(3 * 3600));
    Frames(2);
    EXPECT_GT(idle->coin, 0);
    EXPECT_TRUE(badge->bg->activeSelf());
    EXPECT_EQ(idle->txtCoinCount->text, std::to_string(idle->coin));

    idle->btnClaim->Click();
    Frames(3);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupIdleReward));
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(MenuFlows, AnUnlockedTowerAsksForItsUnlockNotice) {
    ToMenu();
    TowerDataManager* towers = UserData::Instance()->towerDataManager.get();
    ASSERT_NE(towers, nullptr);
    TowerData* acid = towers->GetTowerDataById(ItemID::Acid_1);
    ASSERT_NE(acid, nullptr);
    ASSERT_FALSE(acid->_unlocked) << "a tower the player starts without";
    towers->UnlockTower(ItemID::Acid_1);
    // The tower and its notice are listed under separate enums, so the text is looked up by the
    // unlock id and not by the item id used above.
    EXPECT_EQ(ShownUnlock(), Tables::Instance().UnlockItems().Get(LevelUnlockID::Acid_1)->MessagePopup);
}

}  // namespace
}  // namespace Tarvel
