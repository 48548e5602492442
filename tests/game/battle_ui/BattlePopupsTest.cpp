// The battle's own popups in a headless game: the revive offer (offered once per battle, paid once, within the
// day's allowance), the in-battle gold shop (each pack once per battle), the double-attack offer and the supply
// crate, each pausing the battle through its own request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/PopupGameLose.h"
#include "game/battle_ui/PopupRevive.h"
#include "game/battle_ui/PopupsInGame.h"
#include "game/battle_ui/UIControl.h"
#include "game/composition/Composition.h"
#include "game/data/GameConfigTable.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/SettingManager.h"
#include "game/services/AdsManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

using Dravik::GameControl;

class BattlePopupFlow : public MenuFixture {
protected:
    // The Playing state is written last, after two frames, so nothing the new components do as
    // they start can overwrite it.
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
        auto* go = engine::GameObject::Create("Framework");
        game = go->AddComponent<GameControl>();
        // The battle controller without a level: its mode alone (the campaign) is read here.
        go->AddComponent<Dravik::QuorGameControl>()->hasLevel = false;
        engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
        // Binds ReviveOfferPopup as the battle scope's ReviveOffer, so a lost battle in these
        // tests goes through the real popup. The scope is handed ownership through the unique_ptr.
        BattleScope().Wire<Dravik::ReviveOffer>(std::make_unique<ReviveOfferPopup>());
        Frames(2);
        game->gameState = GameControl::GameState::Playing;
    }
    // The gate's last life lost.
    void Fall() {
        // Passing the whole remaining life takes it to zero in one call, whatever it was, so the
        // same helper works again after a revive has refilled it.
        GameControl::LostLife(game->life);
        Frames(1);
    }
    PopupRevive* Offer() { return PopupRevive::Find(); }
    // A closed popup's object can still be there but inactive, so an inactive box counts as no
    // box. Null therefore means that no message is on screen, whether the box was never made or
    // has been closed.
    PopupMessage* Box() {
        auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
        return box && box->gameObject()->activeSelf() ? box : nullptr;
    }
    // The scripted ad lasts 0.5 s. Tests that press a video button must run longer than that
    // before they read the result; the revive test waits 1 s.
    void Ads(const char* script) {
        engine::Settings::SetString("ads.script", script);
        engine::Settings::SetFloat("ads.duration", 0.5f);
    }
    // Belongs to its GameObject, not to the fixture, and is set anew by each SetUp, so a copy kept
    // across a restart would be stale.
    GameControl* game = nullptr;
};

// Runs each way of paying in a battle of its own. A failed payment follows the offer to the end of
// its countdown and a lost battle; a successful one goes on to a second fall, which must bring no
// offer.
TEST_F(BattlePopupFlow, TheReviveIsOfferedOnceAndPaidOnce) {
    struct Case {
        const char* label;
        bool useVideo;
        int gems;
        const char* ads;
        bool revived;
        const char* box;  // the message box's title when the payment fails
    };
    // The price comes from the config table, so the cases stay on both sides of it when it
    // changes: cost is just enough and cost - 1 is one gem short.
    const int cost = GameConfigTable::ReviveGemCost();
    // The video cases hold 5 gems so that a gem charge made by mistake on that path would show in
    // the balance.
    std::vector<Case> cases{
        {"gems enough", false, cost, "reward", true, nullptr},
        {"gems short", false, cost - 1, "reward", false, "Not enough gem"},
        {"no video", true, 5, "fail", false, "Ads not available"},
    };
#ifdef TARVEL_DEBUG
    // A watched video, through the debug build's video switch (this fixture loads no ad network).
    cases.push_back({"video watched", true, 5, "cheat", true, nullptr});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The offer comes once per battle, so each case needs a new one. The framework has already
        // run SetUp before the first pass, hence the TearDown first; the last case is left for the
        // framework to tear down.
        TearDown();
        SetUp();
        // Marks the free first revive as used up. Without it the offer would show the free button
        // in place of the gem button, and no case would reach a payment. It has to be written
        // before Fall opens the offer.
        engine::Settings::SetInt(ReviveAllowance::FirstFreeKey, 1);
        Ads(c.ads);
#ifdef TARVEL_DEBUG
        // Written in every case, so "cheat" turns the switch on and every other script turns it
        // off, whatever the case before left behind.
        if (AdsManager* ads = AdsManager::Instance()) ads->SetEnableVideo(std::string(c.ads) == "cheat");
#endif
        // The gems are set before the fall, so the offer opens with the balance that decides
        // whether its gem button is enabled.
        Items().SetItem(ItemID::Gem, c.gems);
        Fall();
        PopupRevive* offer = Offer();
        ASSERT_NE(offer, nullptr);
        ASSERT_TRUE(offer->shown());
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the offer pauses the battle";
        EXPECT_FALSE(offer->btn_FirstFree->gameObject()->activeSelf());
        EXPECT_EQ(offer->btn_Gem->interactable, c.gems >= cost);
        // The handlers are called directly, not through the button. With cost - 1 gems the button
        // is disabled, and a click on it would never reach the handler's own check of the price.
        if (c.useVideo) offer->OnClick_Video();
        else offer->OnClick_Gem();
        // A second press, as an impatient player makes, pays nothing more.
        if (c.useVideo) offer->OnClick_Video();
        else offer->OnClick_Gem();
        Seconds(1.0f);
        if (!c.revived) {
            ASSERT_NE(Box(), nullptr);
            EXPECT_EQ(Box()->txtTitle->text, c.box);
            EXPECT_EQ(Items().Item(ItemID::Gem), c.gems) << "nothing spent";
            EXPECT_TRUE(offer->shown()) << "the offer stays up";
            EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle stays paused";
            // The countdown's end loses the battle, at time scale 1.
            Seconds(6.0f);
            EXPECT_FALSE(offer->shown());
            EXPECT_EQ(game->gameState, GameControl::GameState::Over);
            EXPECT_EQ(engine::Time::timeScale(), 1);
            // Only a revive that was paid for uses up the day's allowance; an offer that runs out
            // leaves the count at zero.
            EXPECT_EQ(engine::Settings::GetInt(ReviveAllowance::TokenKey, 0), 0);
            // The battle is already over here, so the checks of a revived battle below do not
            // apply.
            continue;
        }
        // In the gem case the player holds exactly the price, so one payment leaves 0. In the
        // video case the 5 gems stay untouched.
        EXPECT_EQ(Items().Item(ItemID::Gem), c.useVideo ? c.gems : c.gems - cost) << "paid once";
        EXPECT_FALSE(offer->shown());
        EXPECT_EQ(game->life, GameConfigTable::PlayerLife());
        EXPECT_NE(game->gameState, GameControl::GameState::Over);
        EXPECT_EQ(engine::Time::timeScale(), 1) << "the battle runs again";
        // More time passes before the counts are read, so a late effect of the second press would
        // show up in them.
        Seconds(2.5f);
        EXPECT_EQ(offer->revive_total, 1);
        EXPECT_EQ(engine::Settings::GetInt(ReviveAllowance::TokenKey, 0), 1);
        // The gate falls again in the same battle: no second offer, the battle is lost at once.
        Fall();
        EXPECT_FALSE(offer->shown());
        EXPECT_EQ(game->gameState, GameControl::GameState::Over);
        EXPECT_EQ(offer->revive_total, 1);
    }
}

// FirstFreeKey is not written here, unlike in the paid cases, so the offer opens with its free
// button and hides the gem one.
TEST_F(BattlePopupFlow, TheFirstReviveEverIsFreeAndOnlyOnce) {
    Fall();
    PopupRevive* offer = Offer();
    ASSERT_TRUE(offer && offer->shown());
    EXPECT_TRUE(offer->btn_FirstFree->gameObject()->activeSelf());
    EXPECT_FALSE(offer->btn_Gem->gameObject()->activeSelf());
    const int gems = Items().Item(ItemID::Gem);
    offer->OnFreeRevive();
    // The repeated call comes after the revive has been taken, and must neither charge gems nor
    // bring the free offer back.
    offer->OnFreeRevive();
    EXPECT_EQ(Items().Item(ItemID::Gem), gems);
    EXPECT_FALSE(ReviveAllowance::firstFree());
    EXPECT_EQ(game->life, GameConfigTable::PlayerLife());
}

// Needs no fixture: the dates are passed in and the count is kept in the settings. HasReviveToken
// reports through its last argument how many revives the day has used, and CountRevive takes that
// number to store the next one. The settings outlive a test, so they are cleared at both ends.
TEST(ReviveAllowanceDays, TheDaysRevivesAreCountedAndANewDayStartsAgain) {
    engine::Settings::DeleteAll();
    const engine::DateTime day1 = *engine::DateTime::FromParts(2026, 12, 26, 10, 0, 0, engine::DateTimeKind::Utc);
    // Only 15 hours after day1, so the allowance must follow the calendar date and not a span of
    // 24 hours.
    const engine::DateTime day2 = *engine::DateTime::FromParts(2026, 12, 27, 1, 0, 0, engine::DateTimeKind::Utc);
    const engine::DateTime nextYear = *engine::DateTime::FromParts(2027, 12, 26, 10, 0, 0, engine::DateTimeKind::Utc);
    // Starts at a value that is no valid count, so the first check of 0 proves that HasReviveToken
    // wrote it.
    int used = -1;
    // With a limit of 3 the passes see 0, 1 and 2 revives used, and each stores one more. The
    // check after the loop finds 3 used and is refused.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ReviveAllowance::HasReviveToken(day1, 3, used)) << i;
        EXPECT_EQ(used, i);
        ReviveAllowance::CountRevive(day1, used);
    }
    EXPECT_FALSE(ReviveAllowance::HasReviveToken(day1, 3, used)) << "the fourth of the day";
    EXPECT_TRUE(ReviveAllowance::HasReviveToken(day2, 3, used));
    EXPECT_EQ(used, 0);
    EXPECT_TRUE(ReviveAllowance::HasReviveToken(nextYear, 3, used)) << "the same day of another year is another day";
    // A stored time that cannot be read gives no revive, and says so.
    engine::Settings::SetString(ReviveAllowance::LastTimeKey, "yesterday-ish");
    EXPECT_FALSE(ReviveAllowance::HasReviveToken(day1, 3, used));
    // Takes away the unreadable time, which would otherwise deny revives to later tests.
    engine::Settings::DeleteAll();
}

// Which packs are taken is remembered outside the popup, so the test opens the shop three times:
// to buy, again in the same battle, and once more after the marker is reset.
TEST_F(BattlePopupFlow, EachGoldPackSellsOncePerBattle) {
    Items().SetItem(ItemID::Gem, 100);
    Ads("reward");
    auto open = [&] {
        popups->OpenPopupAny(PopupID::PopupShopGoldInGame, nullptr);
        Seconds(0.5f);
        return static_cast<PopupShopGoldInGame*>(popups->GetPopup(PopupID::PopupShopGoldInGame));
    };
    auto close = [&](PopupShopGoldInGame* shop) {
        shop->Close();
        Seconds(1.0f);
    };
    // The value is static and outlives both the popup and the test, so it is reset before the
    // first opening too.
    PopupShopGoldInGame::playingLevel() = -1;  // as a new battle sets it
    PopupShopGoldInGame* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(shop->cell_1->btnBuy->interactable);
    shop->cell_1->OnCurrencyPurchase();
    EXPECT_EQ(Items().Item(ItemID::Gem), 100 - 10);
    // 90 gems are left after a price of 10, so the button is off because the pack is taken, not
    // because it is too dear.
    EXPECT_FALSE(shop->cell_1->btnBuy->interactable);
    EXPECT_TRUE(shop->videoCell->btnAds->interactable);
    // Taking one pack leaves the others on sale.
    EXPECT_TRUE(shop->cell_2->btnBuy->interactable);
    close(shop);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    shop = open();
    EXPECT_FALSE(shop->cell_1->btnBuy->interactable) << "taken in this battle";
    close(shop);
    PopupShopGoldInGame::playingLevel() = -1;  // the next battle, of the same level
    shop = open();
    EXPECT_TRUE(shop->cell_1->btnBuy->interactable);
    close(shop);
}

// The pause is a request of its own on top of the base scale. When the offer closes, the battle
// must return to that base of 2 and not to a fixed 1.
TEST_F(BattlePopupFlow, TheDoubleAttackOfferPausesAndGivesBackTheFastForward) {
    engine::TimeScaleArbiter::SetBaseScale(2);
    struct Case { int gems; bool bought; };
    // 49 and 50 lie on either side of the price of 50. The refused case runs first, so the second
    // also shows that the popup works when opened again.
    for (auto [gems, bought] : std::vector<Case>{{49, false}, {50, true}}) {
        Items().SetItem(ItemID::Gem, gems);
        popups->OpenPopupAny(PopupID::PopupAtkX2, nullptr);
        Seconds(0.5f);
        auto* offer = static_cast<PopupAtkX2*>(popups->GetPopup(PopupID::PopupAtkX2));
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(offer->txtGem->text, "50");
        offer->OnGem();
        Seconds(1.0f);
        EXPECT_EQ(Items().Item(ItemID::Gem), bought ? 0 : gems) << gems;
        if (!bought) {
            ASSERT_NE(Box(), nullptr);
            EXPECT_EQ(Box()->txtTitle->text, "Not enough gem");
            EXPECT_EQ(engine::Time::timeScale(), 0) << "the offer stays open, the battle paused";
            // After a refusal both the box and the offer are still open, and both must be closed
            // before the time scale can come back.
            Box()->Close();
            offer->Close();
            Seconds(1.0f);
        }
        EXPECT_FALSE(offer->gameObject()->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 2) << "fast-forward comes back";
    }
}

// Contents depends on the draw alone, so a crate without a GameObject is enough. The draws 19 and
// 20 pin the edge between the first two boosters, while 0 and 99 try the low and high ends.
TEST(AirDropContents, AHundredCoinsAndTheBoosterOfTheDraw) {
    PopupAirDrop crate;
    struct Case { int r; ItemID booster; };
    for (auto [r, booster] : std::vector<Case>{{0, ItemID::Booster_Meteor}, {19, ItemID::Booster_Meteor},
                                               {20, ItemID::Booster_Scanning}, {30, ItemID::Booster_Freeze},
                                               {70, ItemID::Booster_ThunderBall}, {99, ItemID::Booster_Teleport}}) {
        std::vector<ItemValue> c = crate.Contents(r);
        ASSERT_EQ(c.size(), 2u) << r;
        // The order is fixed, coins first and booster second; the crate test below relies on it
        // when it reads itemValues[1].
        EXPECT_EQ(c[0].item, ItemID::CoinInGame);
        EXPECT_EQ(c[0].value, 100);
        EXPECT_EQ(c[1].item, booster) << r;
        EXPECT_EQ(c[1].value, 1);
    }
}

TEST_F(BattlePopupFlow, TheSupplyCrateSellsForThirtyGemsAndClosingGrantsNothing) {
    struct Case { int gems; bool claim; };
    for (auto [gems, claim] : std::vector<Case>{{29, false}, {30, true}}) {
        Items().SetItem(ItemID::Gem, gems);
        popups->OpenPopupAny(PopupID::PopupAirDrop, nullptr);
        Seconds(0.5f);
        auto* crate = static_cast<PopupAirDrop*>(popups->GetPopup(PopupID::PopupAirDrop));
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        ASSERT_EQ(crate->itemValues.size(), 2u);
        // The booster is read from the open crate, as it depends on the draw, and the number held
        // is noted before any press so that the change can be measured.
        const ItemID booster = crate->itemValues[1].item;
        const int held = Items().Item(booster);
        crate->OnClickGem();
        // With 30 gems the first press leaves 0. A second grant would show as held + 2.
        crate->OnClickGem();
        Seconds(1.0f);
        if (claim) {
            EXPECT_EQ(Items().Item(ItemID::Gem), 0);
            EXPECT_EQ(Items().Item(booster), held + 1) << "granted once";
        } else {
            ASSERT_NE(Box(), nullptr);
            EXPECT_EQ(Box()->txtTitle->text, "Not Enough Gem");
            Box()->Close();
            crate->btnClose->Click();
            Seconds(1.0f);
            EXPECT_EQ(Items().Item(ItemID::Gem), 29);
            EXPECT_EQ(Items().Item(booster), held);
        }
        EXPECT_FALSE(crate->gameObject()->activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

// The base scale of 2 must survive the whole visit: the pause holds while the quit box opens and
// closes over the menu, and ends only with Continue.
TEST_F(BattlePopupFlow, ThePauseMenuGivesBackTheFastForwardAndItsQuitBoxCanBeClosed) {
    engine::TimeScaleArbiter::SetBaseScale(2);
    popups->OpenPopupAny(PopupID::PopupSettingInGame, nullptr);
    Seconds(0.5f);
    auto* pause = static_cast<PopupSettingInGame*>(popups->GetPopup(PopupID::PopupSettingInGame));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Quit asks first; closing the box by its close button leaves the pause menu up and the battle paused.
    pause->btnQuit->Click();
    Seconds(0.5f);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->txtTitle->text, "Are you sure?");
    EXPECT_EQ(Box()->txtMessage->text, "Do you want to quit?");
    // With the "no" button hidden, the close button is the way to refuse.
    EXPECT_FALSE(Box()->btnNo->gameObject()->activeSelf());
    Box()->btnClose->Click();
    Seconds(1.0f);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(pause->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // A switch writes the setting as its slide ends, though the battle is paused.
    const bool sound = UserData::Instance()->settingManager->enableSoundFx();
    pause->toggleSound->GetComponent<engine::Button>()->Click();
    Seconds(1.0f);
    // Compared with the value read before the click, so the test does not depend on the default
    // setting.
    EXPECT_EQ(UserData::Instance()->settingManager->enableSoundFx(), !sound);
    pause->btnContinue->Click();
    Seconds(1.0f);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 2) << "continue gives back the fast-forward";
}

// Both conditions must hold: at least two losses in a row and a level not below the unlock level.
// Level 3 with unlock 3 qualifies, while level 2 does not even after nine losses.
TEST(LoseSpinOffer, FollowsTwoLossesInARowAtOrPastTheSpinsLevel) {
    struct Case { int level; int inARow; int unlock; bool spin; };
    for (auto [level, inARow, unlock, spin] : std::vector<Case>{
             {5, 1, 3, false}, {5, 2, 3, true}, {3, 4, 3, true}, {2, 9, 3, false}, {5, 0, 3, false}}) {
        LevelData d;
        d.level = level;
        d.continueFailedCount = inARow;
        EXPECT_EQ(PopupGameLose::OffersSpin(d, unlock), spin) << level << " " << inARow;
    }
}

// The percentage is cut, not rounded: 2 of 3 waves gives 66. A level with no waves gives 0 instead
// of dividing by zero.
TEST(LosePercentComplete, IsTheShareOfWavesBegun) {
    struct Case { int wave; int waves; int percent; };
    for (auto [wave, waves, percent] : std::vector<Case>{{3, 10, 30}, {0, 5, 0}, {2, 3, 66}, {4, 0, 0}})
        EXPECT_EQ(PopupGameLose::PercentComplete(wave, waves), percent) << wave << "/" << waves;
}

TEST_F(BattlePopupFlow, TheEndOfLevelsPopupLeadsToTheMenuHoweverItCloses) {
    popups->OpenPopupAny(PopupID::PopupEndLevel, nullptr);
    Seconds(0.5f);
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupEndLevel));
    popups->CloseCurrentPopup();  // as the back key does
    // Leaves time for the popup to close and the scene to change before the active scene is read.
    Seconds(2.0f);
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    EXPECT_EQ(s ? s->name() : "", "MenuScene");
}

}  // namespace
}  // namespace Tarvel
