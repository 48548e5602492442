// The menu's own screens as a player reaches them: the settings switches, the rating prompt, the unlock notices,
// the play-ticket shop and the special offers, in the menu scene with the game's own wiring.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Tables.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/menus/MenuScene.h"
#include "game/menus/PopupBuyPlayTicket.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupRateGame.h"
#include "game/menus/PopupSetting.h"
#include "game/menus/PopupSpecialOffers.h"
#include "game/menus/PopupUnlock.h"
#include "game/menus/SplashScene.h"
#include "game/menus/SplashServices.h"
#include "game/menus/UiCanvas.h"
#include "game/menus/WorldMap.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/Notice.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/SettingManager.h"
#include "game/services/GameNotificationsManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

// Always a phone, and store pages are noted instead of opened.
struct DeviceDouble : SplashServices {
    std::vector<std::string> opened;
    bool isMobilePlatform() override { return true; }
    void openURL(const std::string& url) override { opened.push_back(url); }
};

// Starts the player's managers directly instead of going through the splash, and adds helpers that
// open a popup, read the message box and reread saved files. The rereading helpers let a test tell
// a value that was written to disk from one that changed only in memory.
class MenuScreens : public MenuFixture {
protected:
    // The menu scene with the player's data loaded; a rewarded video, when asked for, is watched to its end.
    void ToMenu(const char* ads = "reward") {
        // The video script and its length are set before the managers are built, so they are in
        // place whenever a video is asked for.
        engine::Settings::SetString("ads.script", ads);
        engine::Settings::SetFloat("ads.duration", 0.2f);
        StartPlayer();
        engine::SceneManager::LoadScene("MenuScene");
        Frames(3);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // after the failure is reported.
        ASSERT_NE(MenuScene::Instance(), nullptr);
    }
    // T must be the class that belongs to the id, because the cast is not checked at run time. A
    // popup that did not open is reported here but the pointer is still returned, so callers test
    // it for null before use.
    template <class T>
    T* Open(PopupID id) {
        popups->OpenPopupAny(id, nullptr);
        Frames(3);
        auto* p = static_cast<T*>(popups->GetPopup(id));
        EXPECT_TRUE(p && p->gameObject()->activeSelf()) << int(id);
        return p;
    }
    bool Active(PopupID id) { return popups->IsPopupActive(id); }
    // An empty title stands for no message on screen, whether the box was not created yet or is
    // closed.
    std::string MessageTitle() {
        auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
        return box && box->gameObject()->activeSelf() ? box->txtTitle->text : "";
    }
    SettingManager& Settings() { return *UserData::Instance()->settingManager; }
    // The settings as a restarted game reads them from its files.
    SettingData SavedSettings() {
        // A second manager loads the files into its own data, leaving the running game's settings
        // untouched. The data is copied out before its object is destroyed.
        auto* fresh = engine::GameObject::Create("Reread")->AddComponent<SettingManager>();
        fresh->Load();
        SettingData data = fresh->settingData;
        engine::Object::Destroy(fresh->gameObject());
        return data;
    }
    // Works like SavedSettings, for one item: a change that was not saved shows up as a difference
    // between this and Items().Item.
    int32_t SavedItem(ItemID id) {
        auto* fresh = engine::GameObject::Create("Reread")->AddComponent<ItemManager>();
        fresh->Load();
        int32_t n = fresh->Item(id);
        engine::Object::Destroy(fresh->gameObject());
        return n;
    }
};

TEST_F(MenuScreens, TheMenusSettingsButtonOpensTheSettingsAndEverySwitchIsSavedAtOnce) {
    ToMenu();
    MenuScene::Instance()->btnSetting->Click();
    Frames(3);
    auto* p = static_cast<PopupSetting*>(popups->GetPopup(PopupID::PopupSetting));
    ASSERT_TRUE(p && p->gameObject()->activeSelf());
    EXPECT_EQ(p->txtVersion->text, SplashScene::version());
    struct Case {
        const char* name;
        // A pointer to member names the switch without needing the popup, so the table can be
        // built once and applied to `p` inside the loop.
        engine::Ref<ToggleController> PopupSetting::*toggle;
        std::function<bool()> saved;  // the setting as a restarted game reads it
    };
    const std::vector<Case> cases{
        {"damage numbers", &PopupSetting::toggleDigit, [this] { return SavedSettings().enableDigit; }},
        {"sound effects", &PopupSetting::toggleSound, [this] { return SavedSettings().enableSoundFx; }},
        {"music", &PopupSetting::toggleMusic, [this] { return SavedSettings().enableMusic; }},
        {"reminders", &PopupSetting::toggleNotification,
         [] {
             // Reminders are kept in the engine's settings and not in the setting manager's data,
             // so those are reloaded first and the answer comes from what was stored.
             engine::Settings::Reload();
             return GameNotificationsManager::IsEnableNotification();
         }},
    };
    // The switches slide in real time, so they work under a paused battle too.
    engine::Time::SetTimeScale(0);
    // All four switches start on. The first round turns them off one by one and the second turns
    // them on again, so each is checked in both directions while its neighbours are in mixed
    // states.
    for (bool target : {false, true})
        for (const Case& c : cases) {
            ToggleController* sw = (p->*c.toggle).get();
            ASSERT_NE(sw, nullptr) << c.name;
            // Confirms the starting state: without it, a switch that already stood at the target
            // would pass without having moved.
            EXPECT_EQ(sw->isOn, !target) << c.name;
            sw->GetComponent<engine::Button>()->Click();
            sw->GetComponent<engine::Button>()->Click();  // a second press during the slide changes nothing
            // Half a second of real time is longer than the slide, which has to finish although
            // the time scale is zero.
            Seconds(0.5f);
            EXPECT_FALSE(sw->switching) << c.name;
            EXPECT_EQ(sw->isOn, target) << c.name;
            EXPECT_EQ(c.saved(), target) << c.name;
        }
    engine::Time::SetTimeScale(1);
    // The other switches kept their own states while one changed: a reopening shows what was saved.
    Settings().enableMusic(false);
    // The music setting was just changed behind the open popup's back. The same popup object is
    // shown again below, so its switches must be set from the settings at each opening.
    p->btnClose->Click();
    Seconds(1.0f);
    MenuScene::Instance()->btnSetting->Click();
    Frames(3);
    EXPECT_TRUE(p->toggleDigit->isOn);
    EXPECT_FALSE(p->toggleMusic->isOn);
}

TEST_F(MenuScreens, TheCloudButtonsNeedTheLoginAndTheBackupReportsItsOutcome) {
    ToMenu();
    auto* p = Open<PopupSetting>(PopupID::PopupSetting);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->btnLogin->gameObject()->activeSelf());
    // Without a login the press starts nothing and only explains itself, which is why the text is
    // checked without stepping a frame.
    p->btnBackup->Click();
    EXPECT_EQ(p->txtCloud->text, "Log in to back up your progress");
    p->btnLogin->Click();
    Seconds(1.0f);
    EXPECT_FALSE(p->btnLogin->gameObject()->activeSelf());
    // The button is hidden after the login but has to be usable again, or it would appear dead if
    // it were ever shown later.
    EXPECT_TRUE(p->btnLogin->interactable);
    p->btnBackup->Click();
    // Locked for as long as the backup runs, so a second press cannot start another one; two
    // seconds later it is free again with the outcome written beside it.
    EXPECT_FALSE(p->btnBackup->interactable);
    Seconds(2.0f);
    EXPECT_TRUE(p->btnBackup->interactable);
    EXPECT_EQ(p->txtCloud->text, "Progress backed up");
    // The restore asks first, then brings back the backed-up progress and reopens the menu with it.
    const int32_t coins = Items().Item(ItemID::Coin);
    // Coins gained after the backup are saved to disk as well, so the restore has to replace both
    // the running value and the file to pass.
    Items().SetItem(ItemID::Coin, coins + 777);
    Items().Save();
    p->btnRestore->Click();
    Frames(3);
    EXPECT_EQ(MessageTitle(), "Restore progress");
    static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage))->btnYes->Click();
    // Long enough for the restore and the reopening of the menu. Items() is looked up again after
    // it, so no reference from before the restore is used.
    Seconds(4.0f);
    EXPECT_EQ(Items().Item(ItemID::Coin), coins);
    EXPECT_EQ(SavedItem(ItemID::Coin), coins);
    ASSERT_NE(MenuScene::Instance(), nullptr);
}

TEST_F(MenuScreens, TheRatingPromptFollowsItsRules) {
    ToMenu();
    // The double is created in a lambda that keeps a plain pointer before the ownership moves to
    // the scope. It is wired after the menu has started, so the prompt has to look the service up
    // when it needs it.
    auto& device = *[] {
        auto d = std::make_unique<DeviceDouble>();
        DeviceDouble* ref = d.get();
        GameScope().Wire<SplashServices>(std::move(d));
        return ref;
    }();
    struct Case {
        const char* name;
        int star;            // the star chosen before the press, -1 for none
        const char* button;  // "rate", "later" or "close"
        bool rated;
        bool open;           // still shown 1.5 s later
        bool store;          // the store page opened
    };
    // Stars are indexed from 0, so 3 is the fourth and 4 the fifth. Only five stars lead to the
    // store; closing counts as rated and ends the asking, while "later" leaves the question open.
    for (const Case& c : std::vector<Case>{{"no star", -1, "rate", false, true, false},
                                           {"four stars", 3, "rate", true, false, false},
                                           {"five stars", 4, "rate", true, false, true},
                                           {"later", 2, "later", false, false, false},
                                           {"close", -1, "close", true, false, false}}) {
        // Each case begins unrated and with no pages noted, because the cases before it leave both
        // behind.
        Settings().ratedGame(false);
        device.opened.clear();
        auto* p = Open<PopupRateGame>(PopupID::PopupRateGame);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txtRate->text, "Please select stars to rate our game!");
        if (c.star >= 0) p->btnStars[size_t(c.star)]->Click();
        for (int i = 0; i < PopupRateGame::StarCount; ++i) {
            auto* star = p->btnStars[size_t(i)]->GetComponent<engine::Image>();
            // Choosing a star lights it and those before it: for index 3, images 0 to 3 are lit
            // and 4 is not. With -1 no index satisfies the comparison, so all stay dark.
            EXPECT_EQ(star->sprite, i <= c.star ? p->starSelected : p->starNoSelected) << c.name << " star " << i;
            EXPECT_EQ(star->color, i <= c.star ? PopupRateGame::StarOnColor : PopupRateGame::StarOffColor)
                << c.name << " star " << i;
        }
        // Copied into a string so that == compares the letters; on the plain pointers it would
        // compare addresses.
        std::string button = c.button;
        (button == "rate" ? p->btnRate : button == "later" ? p->btnLater : p->btnClose)->Click();
        if (button == "rate" && c.star >= 0) {
            EXPECT_EQ(p->txtRate->text, "Thanks for your rating!") << c.name;
            EXPECT_FALSE(p->btnRate->interactable) << c.name;
            Seconds(0.5f);
            EXPECT_TRUE(Active(PopupID::PopupRateGame)) << c.name << ": it waits a second before closing";
        }
        Seconds(1.5f);
        // Pressing "rate" without a star plays the warning once and leaves the prompt open. The
        // next case expects 0 again, so the count may not carry over from one opening to the next.
        EXPECT_EQ(p->warningPlays, c.star < 0 && button == "rate" ? 1 : 0) << c.name;
        EXPECT_EQ(Settings().ratedGame(), c.rated) << c.name;
        EXPECT_EQ(SavedSettings().ratedGame, c.rated) << c.name;
        EXPECT_EQ(Active(PopupID::PopupRateGame), c.open) << c.name;
        ASSERT_EQ(device.opened.size(), c.store ? 1u : 0u) << c.name;
        if (c.store) {
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix and leaves the package name open.
            EXPECT_EQ(device.opened[0].rfind("market://details?id=", 0), 0u);
        }
        if (c.open) p->btnLater->Click();
        // Lets the prompt finish closing before the next case opens it again.
        Seconds(1.0f);
    }
}

TEST_F(MenuScreens, AnUnlockNoticeIsShownOnceAndQueuedNoticesFollowOneAnother) {
    ToMenu();
    const UnlockItemTalbe& unlocks = Tables::Instance().UnlockItems();
    // Three requests are made before any frame runs: the first notice comes up and Event waits
    // behind it. The lambda runs at once and returns the popup, which shows all the notices in
    // this test.
    auto* notice = [this] {
        PopupUnlock::ShowUnlock(LevelUnlockID::Spin, nullptr);
        PopupUnlock::ShowUnlock(LevelUnlockID::Event, nullptr);
        PopupUnlock::ShowUnlock(LevelUnlockID::Spin, nullptr);  // asked again while it waits: shown once
        Frames(3);
        return static_cast<PopupUnlock*>(popups->GetPopup(PopupID::PopupUnlock));
    }();
    ASSERT_TRUE(notice && notice->gameObject()->activeSelf());
    // Reads the notice on screen, confirms it and waits until the next one has had time to appear.
    // It returns an empty text, and presses nothing, when no notice is showing, which is how the
    // end of the queue is recognised.
    auto shownThenOk = [&] {
        std::string text = notice->gameObject()->activeSelf() ? notice->tmp_description->text : "";
        if (!text.empty()) {
            notice->btn_Ok->Click();
            Seconds(2.0f);
        }
        return text;
    };
    EXPECT_EQ(notice->flyEndViewport, PopupUnlock::DefaultLanding) << "no button: it lands below the bottom centre";
    // A notice asked for while another popup covers the showing one waits for the next close.
    popups->OpenPopupAny(PopupID::PopupSetting, nullptr);
    Frames(3);
    PopupUnlock::ShowUnlock(LevelUnlockID::Shop, nullptr);
    Frames(3);
    EXPECT_EQ(shownThenOk(), unlocks.Get(LevelUnlockID::Spin)->MessagePopup);
    EXPECT_EQ(shownThenOk(), unlocks.Get(LevelUnlockID::Event)->MessagePopup);
    EXPECT_EQ(shownThenOk(), unlocks.Get(LevelUnlockID::Shop)->MessagePopup);
    EXPECT_EQ(shownThenOk(), "");
    EXPECT_TRUE(PopupUnlock::unlockQueue().empty());

    // A feature's lock announces it once at its level, and the announcement is saved: a restarted game with the
    // same progress shows nothing.
    const int at = unlocks.GetLevel(LevelUnlockID::DailyReward);
    UserData::Instance()->levelDataManager->levelDatas._highestLevel = at;
    for (int run = 0; run < 2; ++run) {
        // The second run rereads the items from disk, so the notice stays away only if the first
        // run saved its announcement.
        if (run == 1) Items().Load();
        auto* lock = engine::GameObject::Create("Lock")->AddComponent<LevelLock>();
        lock->lockID = LevelUnlockID::DailyReward;
        lock->lockObjButton = engine::GameObject::Create("Button");
        // The notice's landing point is a fraction of a 1366 by 768 screen: 341.5 of 1366 is 0.25
        // and 576 of 768 is 0.75, as expected below.
        lock->lockObjButton->transform()->SetPosition({1366 * 0.25f, 768 * 0.75f, 0});
        Frames(3);
        if (run == 0) {
            EXPECT_EQ(notice->flyEndViewport, (engine::Vector2{0.25f, 0.75f})) << "it lands on the button";
        }
        EXPECT_EQ(shownThenOk(), run == 0 ? unlocks.Get(LevelUnlockID::DailyReward)->MessagePopup : "") << run;
        engine::Object::Destroy(lock->gameObject());
        Frames(1);
    }
}

TEST_F(MenuScreens, TheTicketShopSellsTicketsForGemsAndFiveVideosADay) {
    ToMenu();
    auto* shop = Open<PopupBuyPlayTicket>(PopupID::PopupBuyPlayTicket);
    ASSERT_NE(shop, nullptr);
    // Pack 0 is sold for gems and pack 1 is given for a video. Prices and amounts are read from
    // the packs, so the test follows a change of either.
    const PopupBuyPlayTicket::Pack& pack = shop->shopPacks[0];
    const int32_t price = int32_t(pack.price);
    const int32_t given = pack.itemValues[0].value;
    struct Case {
        int32_t gems;
        bool bought;
    };
    // One gem too few is refused and changes nothing, the exact price leaves 0 gems, and seven
    // more leave 7.
    for (auto [gems, bought] : std::vector<Case>{{price - 1, false}, {price, true}, {price + 7, true}}) {
        Items().SetItem(ItemID::Gem, gems);
        Items().SetItem(ItemID::PlayTicket, 3);
        // Saved before the press so that the file holds this case's starting amounts; the refused
        // purchase is then checked against them.
        Items().Save();
        shop->btnBuy->Click();
        Frames(3);
        EXPECT_EQ(Items().Item(ItemID::PlayTicket), bought ? 3 + given : 3) << gems;
        EXPECT_EQ(SavedItem(ItemID::PlayTicket), bought ? 3 + given : 3) << gems;
        EXPECT_EQ(SavedItem(ItemID::Gem), bought ? gems - price : gems) << gems;
        EXPECT_EQ(MessageTitle(), bought ? "" : "Not enough Gem") << gems;
        if (!bought) {
            // The message is closed before the next case, whose empty title would otherwise be
            // spoiled by the old box.
            static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage))->btnClose->Click();
            Seconds(1.0f);
        }
    }
    EXPECT_EQ(PopupBuyPlayTicket::openFreeToday(), 0) << "buying with gems is no video claim";
    EXPECT_EQ(shop->txtRemainTime->text.rfind("Refill 1 after ", 0), 0u);

    // Five videos a day: each gives the video pack; the fifth disables the button and hides the badge.
    const int32_t videoGives = shop->shopPacks[1].itemValues[0].value;
    for (int video = 1; video <= PopupBuyPlayTicket::MaxOpenFreeOneDay; ++video) {
        ASSERT_TRUE(shop->btnAds->interactable) << video;
        EXPECT_TRUE(shop->notice->bg->activeSelf()) << video;
        // The badge counts the videos left, this one included: 5 before the first and 1 before the
        // fifth.
        EXPECT_EQ(shop->notice->txtMsg->text, std::to_string(6 - video)) << video;
        int32_t before = Items().Item(ItemID::PlayTicket);
        shop->btnAds->Click();
        Seconds(1.0f);
        EXPECT_EQ(Items().Item(ItemID::PlayTicket), before + videoGives) << video;
    }
    EXPECT_FALSE(shop->btnAds->interactable);
    EXPECT_FALSE(shop->notice->bg->activeSelf());
    // A hundred tickets is at or over the full amount, so the refill countdown gives way to the
    // full text.
    Items().SetItem(ItemID::PlayTicket, 100);
    Frames(1);
    EXPECT_EQ(shop->txtRemainTime->text, "Full ticket");
    // The next day, and the same day of the next year, the videos are back.
    for (int days : {1, 365}) {
        shop->btnClose->Click();
        Seconds(1.0f);
        // The second step starts from the day the first one reached. Moving on by 365 days catches
        // a record that remembers only the day within the year and would take the new day for the
        // old one.
        engine::DeviceClock::Advance(engine::TimeSpan::FromDays(days));
        Open<PopupBuyPlayTicket>(PopupID::PopupBuyPlayTicket);
        EXPECT_TRUE(shop->btnAds->interactable) << days;
        EXPECT_EQ(PopupBuyPlayTicket::openFreeToday(), 0) << days;
        // Uses up the day's claims without playing videos, so that the next step again starts from
        // an exhausted day and has something to reset.
        for (int video = 0; video < PopupBuyPlayTicket::MaxOpenFreeOneDay; ++video) shop->OnBuyDone();
        EXPECT_FALSE(shop->btnAds->interactable) << days;
    }
}

TEST_F(MenuScreens, OffersFollowTheirLimitsAndTimersOnTheDeviceClock) {
    ToMenu();
    MenuScene::Instance()->btnSpecialOffer->Click();
    Frames(3);
    auto* p = static_cast<PopupSpecialOffers*>(popups->GetPopup(PopupID::PopupSpecialOffers));
    ASSERT_TRUE(p && p->gameObject()->activeSelf());
    ASSERT_EQ(p->groupSetting->groupType, SpecialOfferGroupType::HotDeal);
    // The scroller has views only for the offers in sight, so an offer out of view gives null. Ask
    // again after scrolling or reloading.
    auto cell = [p](int i) {
        engine::GameObject* view = p->scroller->ShownView(i);
        return view ? view->GetComponent<SpecialOfferPackUI>() : nullptr;
    };
    SpecialOfferPackUI* first = cell(0);
    ASSERT_NE(first, nullptr);
    // The rest relies on this offer: with a limit of 1 a single claim uses it up, and its own
    // schedule is what brings it back.
    ASSERT_EQ(first->packSetting->limit, 1);
    ASSERT_NE(first->packSetting->scheduleID, ScheduleID::None);
    // A hot deal shows its own timer and no limit text; one claim dims it.
    EXPECT_TRUE(first->txtRemainTime->gameObject()->activeSelf());
    EXPECT_FALSE(first->txtLimit->gameObject()->activeSelf());
    const int32_t coins = Items().Item(ItemID::Coin);
    first->btnAds->Click();
    Seconds(1.0f);
    EXPECT_EQ(Items().Item(ItemID::Coin), coins + PopupSpecialOffers::AdsOfferCoins(0));
    EXPECT_EQ(SavedItem(ItemID::Coin), coins + PopupSpecialOffers::AdsOfferCoins(0));
    EXPECT_EQ(first->packSetting->buyCount(), 1);
    EXPECT_FALSE(first->isActive);
    EXPECT_EQ(UiCanvas::GroupAlpha(first->gameObject()), 0.5f);
    first->OnAds();  // a press that reaches a dimmed offer claims nothing
    Seconds(1.0f);
    EXPECT_EQ(first->packSetting->buyCount(), 1);
    // Its timer runs out: the count starts again and the offer is back.
    ScheduleTask* timer = first->scheduleTask;
    ASSERT_NE(timer, nullptr);
    // The time left is read from the timer, so the test holds for any length. The clock first
    // stops 60 seconds short of the end and then moves 61 more, one second past it.
    engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(timer->remainSeconds() - 60));
    Frames(2);
    EXPECT_FALSE(first->isActive) << "a minute before its end";
    engine::DeviceClock::Advance(engine::TimeSpan::FromSeconds(61));
    Frames(2);
    EXPECT_TRUE(first->isActive);
    EXPECT_EQ(first->packSetting->buyCount(), 0);
    EXPECT_EQ(UiCanvas::GroupAlpha(first->gameObject()), 1.0f);

    // A drag scrolls by whole cells, so that no cell shows cut off over the header.
    auto* drag = p->scroller->GetComponent<OfferListDrag>();
    ASSERT_NE(drag, nullptr);
    engine::PointerEventData step;
    // One step of 60 is under half a cell and moves nothing. The same step again adds up to 120,
    // passes the half and moves the list by one whole cell, so the drag has to remember what it
    // has not used yet.
    step.delta = {0, 60};
    drag->OnDrag(step);
    EXPECT_EQ(p->scroller->scrollPosition(), 0.0f) << "less than half a cell";
    drag->OnDrag(step);
    EXPECT_EQ(p->scroller->scrollPosition(), PopupSpecialOffers::CellHeight);
    EXPECT_NE(cell(2), nullptr) << "the third offer came into sight";
    // Back to the top, so that the first offer is in view again for the checks that follow.
    p->scroller->SetScrollPosition(0);

    // The tab of the shown group reloads nothing; the daily group shows its refresh time and limit texts.
    int loads = p->loadCount;
    p->btnHotDeal->Click();
    // Pressing the tab already shown must leave the load count as it was; a different tab raises
    // it by exactly one.
    EXPECT_EQ(p->loadCount, loads);
    p->btnDaily->Click();
    EXPECT_EQ(p->loadCount, loads + 1);
    Frames(2);
    EXPECT_TRUE(p->txtGroupTimer->gameObject()->activeSelf());
    EXPECT_EQ(p->txtGroupTimer->text.rfind("Refresh after ", 0), 0u);
    // Fetched again, because the list was loaded with other offers since `first` was taken.
    SpecialOfferPackUI* daily = cell(0);
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->txtRemainTime->gameObject()->activeSelf());
    daily->btnAds->Click();
    Seconds(1.0f);
    EXPECT_EQ(daily->txtLimit->text, "Limit: 1/" + std::to_string(daily->packSetting->limit));

    // A video offer's coins follow the highest level.
    struct Case {
        int32_t highest;
        int32_t coins;
    };
    // The figures rise at every thirtieth level: 29 still gives 4000, 30 gives 4000 + 6500 =
    // 10500, and 90 gives 4000 + 3 × 6500 = 23500.
    for (auto [highest, coins] : std::vector<Case>{{0, 4000}, {29, 4000}, {30, 10500}, {90, 23500}}) {
        UserData::Instance()->levelDataManager->levelDatas._highestLevel = highest;
        // Loaded directly and not through the tab, since pressing the tab of the shown group
        // reloads nothing and would keep the coins of the previous level.
        p->LoadData(SpecialOfferGroupType::Weekly);
        EXPECT_EQ(p->packs[0]->itemValues[0].item, ItemID::Coin);
        EXPECT_EQ(p->packs[0]->itemValues[0].value, coins) << highest;
    }
}

// Runs the offers and the ticket shop with a video that fails. Both must show the same message,
// leave the items as they were and keep the day's or the offer's count at zero, so that the failed
// try costs the player nothing.
TEST_F(MenuScreens, NoVideoMeansNothingIsGrantedOrCounted) {
    ToMenu("fail");
    auto* offers = Open<PopupSpecialOffers>(PopupID::PopupSpecialOffers);
    ASSERT_NE(offers, nullptr);
    engine::GameObject* view = offers->scroller->ShownView(0);
    auto* cell = view ? view->GetComponent<SpecialOfferPackUI>() : nullptr;
    ASSERT_NE(cell, nullptr);
    const int32_t coins = Items().Item(ItemID::Coin);
    cell->btnAds->Click();
    Seconds(1.0f);
    EXPECT_EQ(MessageTitle(), "Ads not available");
    EXPECT_EQ(Items().Item(ItemID::Coin), coins);
    EXPECT_EQ(cell->packSetting->buyCount(), 0);
    // The message is closed along with the offers; left open, it would satisfy the title check for
    // the ticket shop below without the shop having reported anything.
    static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage))->btnClose->Click();
    offers->btnClose->Click();
    Seconds(1.0f);
    auto* shop = Open<PopupBuyPlayTicket>(PopupID::PopupBuyPlayTicket);
    ASSERT_NE(shop, nullptr);
    const int32_t tickets = Items().Item(ItemID::PlayTicket);
    shop->btnAds->Click();
    Seconds(1.0f);
    EXPECT_EQ(MessageTitle(), "Ads not available");
    EXPECT_EQ(Items().Item(ItemID::PlayTicket), tickets);
    EXPECT_EQ(PopupBuyPlayTicket::openFreeToday(), 0);
}

}  // namespace
}  // namespace Tarvel
