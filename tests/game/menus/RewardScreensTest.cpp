// The reward screens played as the player plays them, through their buttons, in a headless game wired as the game
// wires itself; each claim is read back from the saved player file.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Formula.h"
#include "game/data/SceneName.h"
#include "game/menus/FxClaimOverlay.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/PopupBoosterInfo.h"
#include "game/menus/PopupChests.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupSpin.h"
#include "game/menus/PopupStarChest.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/ItemData.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MapDataManager.h"
#include "game/progress/MapDatas.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/rewards/LuckySpin.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

// Most checks read the saved file through Saved rather than the managers' memory, so a claim that
// only changes memory fails.
class RewardScreens : public MenuFixture {
protected:
    // The scene name is global state that one test here leaves at GameScene, and the spin popup
    // chooses its buttons by it, so every test starts by putting it back to the menu.
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
        BaseScene::currentSceneName() = SceneName::MenuScene;
    }
    // The saved count of an item (0 when the file or the entry is missing).
    static int32_t Saved(ItemID id) {
        // The pointer from Find leads into data, so the count is copied out before data goes away.
        // A result of 0 can't tell an unsaved item from one saved as zero.
        auto data = DataPersistent::ReadDataExist<ItemData>("ItemDataPath");
        const int32_t* n = data ? data->datas.Find(id) : nullptr;
        return n ? *n : 0;
    }
    // The cast is unchecked: T must be the class that belongs to id. The three frames let the
    // popup come up before its widgets are used, and a popup that isn't there comes back as null.
    template <class T>
    T* Open(PopupID id) {
        popups->OpenPopupAny(id, nullptr);
        Frames(3);
        return static_cast<T*>(popups->GetPopup(id));
    }
    // Closes the claim overlay's summary as the player does.
    void CloseOverlay() {
        // An ASSERT here leaves only this helper, not the calling test. The summary offers its
        // close button only once the presentation has run, so callers must let enough game time
        // pass first.
        FxClaimOverlay* o = FxClaimOverlay::Instance();
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->btnClose->gameObject()->activeSelf());
        o->btnClose->Click();
    }
    // Gives levels 0 to levels - 1 the same star count, so the total is levels times star: 10
    // levels of 3 stars make 30.
    void SetStars(int32_t levels, int32_t star) {
        LevelDataManager& l = *UserData::Instance()->levelDataManager;
        for (int32_t i = 0; i < levels; ++i) {
            l.NewLevelData(i);
            l.GetLevelData(i)->star = star;
        }
    }
};

// Each case is played by the same loop: a fresh player, the claim, a look at the saved file while
// the overlay is still busy, then a second look after the overlay is closed. The first look proves
// the save doesn't wait for the presentation, the second that the presentation adds nothing.
TEST_F(RewardScreens, EachScreensClaimIsSavedBeforeItsPresentationEnds) {
    struct Case {
        const char* screen;
        std::function<void()> claim;              // the player's taps, up to the claim
        std::function<std::string()> saved;       // what the saved file shows right after the claim
        std::string expected;
    };
    // The wheel's prize is random, so the case watches these five items instead of one. A prize
    // outside the list would count as no gain and fail the case.
    const std::vector<ItemID> prizes{ItemID::Coin, ItemID::Gem, ItemID::Booster_Meteor, ItemID::Booster_Freeze,
                                     ItemID::Booster_ThunderBall};
    // Declared outside the lambdas because both the claim and the check use it. It is filled
    // inside the claim, after the loop has restarted the player, so it holds that player's counts.
    std::map<ItemID, int32_t> baseline;
    std::vector<Case> cases{
        {"the free spin",
         [&] {
             for (ItemID id : prizes) baseline[id] = Saved(id);
             auto* spin = Open<PopupSpin>(PopupID::PopupSpin);
             ASSERT_TRUE(spin->btnSpinFree->gameObject()->activeSelf()) << "the first opening offers a free spin";
             spin->btnSpinFree->Click();
             // Long enough for the wheel to stop and hand the prize to the overlay, which the loop
             // expects to be busy as soon as the claim returns.
             Seconds(10.5f);
         },
         [&] {
             // Counts how many kinds of item rose, not by how much, so any single prize gives "1
             // prize" and a double grant of two kinds gives "2 prize".
             int32_t gained = 0;
             for (ItemID id : prizes) gained += Saved(id) > baseline[id] ? 1 : 0;
             return std::to_string(gained) + " prize";
         },
         "1 prize"},
        {"a basic chest of 3000 coins",
         [&] {
             PopupOpenChest::Open(ItemID::Chest_Basic, {{ItemID::Coin, 3000}});
             Frames(3);
         },
         [&] {
             // The chest's 3000 coins are varied, so only the range and the step are fixed: a gain
             // of 2700 passes, while 2750 isn't a multiple of 100 and comes back as "2750", which
             // puts the wrong number in the failure message. The 1000 is what a fresh player
             // starts with.
             int32_t c = Saved(ItemID::Coin) - 1000;
             return std::string(c >= 2000 && c <= 4000 && c % 100 == 0 ? "varied in steps of 100" : std::to_string(c));
         },
         "varied in steps of 100"},
        {"the first star milestone",
         [&] {
             SetStars(10, 3);  // 30 of the first map's 90 stars
             auto* chest = Open<PopupStarChest>(PopupID::PopupStarChest);
             chest->SetData(0, StarChestRewardData::Default());
             chest->Refresh();
             ASSERT_TRUE(chest->btnClaim->interactable);
             chest->btnClaim->Click();
             EXPECT_FALSE(chest->btnClaim->interactable) << "the next milestone needs 60 stars";
         },
         [&] {
             auto maps = DataPersistent::ReadDataExist<MapDatas>("MapDataPath");
             // A missing file or an empty map list gives -1, which keeps "never saved" apart from
             // a saved map with 0 stars paid.
             int32_t paid = maps && !maps->mapDatas.empty() ? maps->mapDatas[0].claimedRewardStar : -1;
             return std::to_string(paid) + " stars paid, " + std::to_string(Saved(ItemID::Coin) - 1000) + " coins, " +
                    std::to_string(Saved(ItemID::Chip)) + " chip";
         },
         "30 stars paid, 6000 coins, 1 chip"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // The test framework has already run SetUp once, so each case first tears that down and
        // builds a new one. The framework's own TearDown then matches the last SetUp, and no case
        // sees coins or stars left by another.
        TearDown();
        SetUp();
        int32_t before = Items().Item(ItemID::Coin);
        ASSERT_EQ(before, 1000) << "a fresh player's coins";
        // A failed ASSERT inside a claim leaves only the lambda. The loop goes on and reports the
        // saved result as well.
        c.claim();
        EXPECT_EQ(c.saved(), c.expected);
        ASSERT_FALSE(FxClaimOverlay::Instance()->isIdle()) << "the presentation is still running or showing";
        // Gives the longest of the presentations time to reach its summary, since CloseOverlay
        // demands a visible close button.
        Seconds(15.0f);
        CloseOverlay();
        EXPECT_TRUE(FxClaimOverlay::Instance()->isIdle());
        EXPECT_EQ(c.saved(), c.expected) << "the presentation earns nothing more";
    }
}

TEST_F(RewardScreens, AGemSpinNeedsFiftyGemsAndSpendsThemAll) {
    auto* spin = Open<PopupSpin>(PopupID::PopupSpin);
    spin->btnSpinFree->Click();  // the day's free spin first
    Seconds(16.0f);  // the wheel, the prize's card, and Close two seconds after the double-reward offer
    CloseOverlay();
    // The gem button is shown only after the free spin is used, which is why the test spins once
    // for free before it.
    ASSERT_TRUE(spin->btnSpinGem->gameObject()->activeSelf());
    // The free spin may itself have paid gems. Spending whatever is held and earning 49 puts the
    // count exactly one short of the price, whatever the wheel gave.
    Items().SpendItem(ItemID::Gem, Items().Item(ItemID::Gem));
    Items().EarnItem(ItemID::Gem, 49);
    spin->btnSpinGem->Click();
    Frames(3);
    auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtTitle->text, "Not Enough Gem");
    // A refused press must leave both the wheel and the gems alone, so the count is still 49
    // afterwards.
    EXPECT_FALSE(spin->isRunning());
    EXPECT_EQ(Items().Item(ItemID::Gem), 49);
    box->Close();
    Seconds(1.0f);

    Items().EarnItem(ItemID::Gem, 1);
    spin->btnSpinGem->Click();
    EXPECT_TRUE(spin->isRunning());
    // The target is already chosen at the press, so the prize can be looked up while the wheel is
    // still turning. With 49 + 1 = 50 gems spent, the saved count is 0, or just the prize if that
    // is gems: a prize of 20 gems leaves 20.
    const ItemValue& prize = spin->spinItems[size_t(spin->targetIndex)].itemValue;
    EXPECT_EQ(Saved(ItemID::Gem), prize.item == ItemID::Gem ? prize.value : 0)
        << "the 50 gems are spent, and the prize earned, and both saved at the press";
    ItemID won = prize.item;
    EXPECT_EQ(Saved(won), Items().Item(won)) << "the prize is saved before the wheel turns";
    spin->btnClose->Click();
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupSpin)) << "closing is refused while the wheel turns";
}

TEST_F(RewardScreens, ThePickACardRewardDrawsEachPrizeOnceAndClosingRevealsTheRestWithoutGrantingThem) {
    PopupRandomReward::Open({{{ItemID::Coin, 3000}, 50}, {{ItemID::Gem, 20}, 45}, {{ItemID::Part_Ice_1, 1}, 5}},
                            "levelBoss", nullptr);
    Frames(3);
    auto* reward = static_cast<PopupRandomReward*>(popups->GetPopup(PopupID::PopupRandomReward));
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->btnClose->interactable);
    EXPECT_EQ(reward->txtClose->text, "Choose a card!");
    Seconds(4.0f);
    ASSERT_EQ(reward->hideCards.size(), 3u);
    // Taken before the pick, so the later differences measure only what this popup grants.
    int32_t coins = Saved(ItemID::Coin), gems = Saved(ItemID::Gem), parts = Saved(ItemID::Part_Ice_1);
    reward->hideCards[1]->btnOpen->Click();
    ASSERT_EQ(reward->claimedItems.size(), 1u);
    EXPECT_EQ(reward->txtClose->text, "Tap to close!");
    EXPECT_TRUE(reward->btnClose->interactable);
    EXPECT_EQ(reward->itemValues.size(), 2u) << "a prize is won at most once";
    // Which prize comes up is random, so the gains of all three items are added. A pick of 20 gems
    // gives 0 + 20 + 0, equal to the claimed value, and a second prize granted by mistake would
    // raise the sum.
    int32_t granted = (Saved(ItemID::Coin) - coins) + (Saved(ItemID::Gem) - gems) + (Saved(ItemID::Part_Ice_1) - parts);
    EXPECT_EQ(granted, reward->claimedItems[0].value) << "the pick is saved at once";
    // Copied before closing, so the comparison doesn't depend on what closing does to the popup's
    // own list.
    std::vector<ItemValue> left;
    for (const SpinItem& s : reward->itemValues) left.push_back(s.itemValue);

    reward->btnClose->Click();
    // Card 1 was opened by the player, so the two prizes left go to cards 0 and 2 in list order.
    EXPECT_EQ(reward->hideCards[0]->txtValue->text, "x" + Formula::ShortNumber(left[0].value));
    EXPECT_EQ(reward->hideCards[2]->txtValue->text, "x" + Formula::ShortNumber(left[1].value));
    int32_t after = (Saved(ItemID::Coin) - coins) + (Saved(ItemID::Gem) - gems) + (Saved(ItemID::Part_Ice_1) - parts);
    EXPECT_EQ(after, granted) << "the revealed prizes are not granted";
    Seconds(3.5f);  // two seconds to see them, then the close
    EXPECT_FALSE(popups->IsPopupActive(PopupID::PopupRandomReward));
}

TEST_F(RewardScreens, IdleCoinsOfZeroKeepClaimAndDoubleDisabled) {
    auto* idle = Open<PopupIdleReward>(PopupID::PopupIdleReward);
    ASSERT_NE(idle, nullptr);
    Frames(2);
    EXPECT_EQ(idle->txtCurReward->text, "0");
    EXPECT_FALSE(idle->btnClaim->interactable);
    EXPECT_FALSE(idle->btnX2->interactable);
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // "begins with". The rest of the text is left unchecked.
    EXPECT_EQ(idle->txtTotalRewardTime->text.rfind("Total reward time ", 0), 0u);
}

TEST_F(RewardScreens, TheBoosterInfoShowsEachBoostersTextAndTheChestDetailOnlyItsChest) {
    auto* info = Open<PopupBoosterInfo>(PopupID::PopupBoosterInfo);
    struct Case { ItemID id; std::string name; std::string starts; };
    // The rows share one open popup and their order matters: the last booster has no text of its
    // own and is expected to show the Teleport text set just before it.
    for (auto [id, name, starts] : std::vector<Case>{
             {ItemID::Booster_Meteor, "Booster Meteor", "+ Summons a rain of rockets"},
             {ItemID::Booster_Scanning, "Booster Scanning", "+ Called out a laser"},
             {ItemID::Booster_Freeze, "Booster Freeze", "+ Summons a blizzard that freezes all enemies in 4 seconds"},
             {ItemID::Booster_ThunderBall, "Booster ThunderBall", "+ Summons a ball of lightning"},
             {ItemID::Booster_Teleport, "Booster Teleport", "+ Instantly kills 50% of all enemies"},
             // No text of its own: the last one stays.
             {ItemID::Booster_RainOfFire, "Booster RainOfFire", "+ Instantly kills 50% of all enemies"}}) {
        info->SetData(id);
        EXPECT_EQ(info->txtName->text, name);
        EXPECT_EQ(info->txtInfo->text.rfind(starts, 0), 0u) << name << ": " << info->txtInfo->text;
    }
    EXPECT_NE(info->txtInfo->text.find("\n+ Bosses will be teleported back"), std::string::npos);

    popups->CloseCurrentPopup();
    Seconds(1.0f);
    // The shop ID is the index of the one panel to show. 7 and -1 match no panel, so all three
    // must be hidden.
    for (int32_t shopID : {0, 2, 7, -1}) {
        PopupRewardDetail::Open(shopID);
        Frames(3);
        auto* detail = static_cast<PopupRewardDetail*>(popups->GetPopup(PopupID::PopupRewardDetail));
        ASSERT_EQ(detail->arrItemReward.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(detail->arrItemReward[i]->activeSelf(), int32_t(i) == shopID) << shopID << " panel " << i;
        popups->CloseCurrentPopup();
        Seconds(1.0f);
    }
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(RewardScreens, TheSpinsButtonsFollowTheFreeSpinAndEachScenesVideoCount) {
    auto* spin = Open<PopupSpin>(PopupID::PopupSpin);
    auto shown = [](const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); };
    ASSERT_TRUE(shown(spin->btnSpinFree));
    EXPECT_FALSE(shown(spin->btnSpinAds));
    EXPECT_FALSE(shown(spin->btnSpinGem));
    spin->btnSpinFree->Click();  // the free spin restarts its timer
    Seconds(16.0f);
    CloseOverlay();

    // Each scene has its own count of videos watched today, with five allowed. The rows give the
    // other scene a contrasting count to prove it is ignored: in the menu, 0 watched there and 5
    // in battle still leaves 5, while in battle 4 watched leaves 1 even though the menu's five are
    // used up.
    struct Case { SceneName scene; int32_t menuVideos, battleVideos; bool videoAllowed; std::string left; bool timer; };
    for (auto c : std::vector<Case>{{SceneName::MenuScene, 0, 5, true, "5", true},
                                    {SceneName::MenuScene, 4, 0, true, "1", true},
                                    {SceneName::MenuScene, 5, 0, false, "0", true},
                                    {SceneName::GameScene, 5, 4, true, "1", false},
                                    {SceneName::GameScene, 0, 5, false, "0", false}}) {
        BaseScene::currentSceneName() = c.scene;
        LuckySpin::adsSpinMenuToday(c.menuVideos);
        LuckySpin::adsSpinGameToday(c.battleVideos);
        // The popup stays open across the rows, so it has to be told to read the new scene and
        // counts.
        spin->RefreshUI();
        std::string where = std::string(ToString(c.scene)) + " " + std::to_string(c.menuVideos) + "/" +
                            std::to_string(c.battleVideos);
        EXPECT_FALSE(shown(spin->btnSpinFree)) << where;
        EXPECT_TRUE(shown(spin->btnSpinAds)) << where;
        EXPECT_TRUE(shown(spin->btnSpinGem)) << where;
        EXPECT_EQ(spin->btnSpinAds->interactable, c.videoAllowed) << where;
        // The number sits on a parent object that is hidden when no videos are left, so the text
        // is compared only for rows where it can be seen.
        EXPECT_EQ(spin->txtRemainAds->transform()->parent()->gameObject()->activeSelf(), c.videoAllowed) << where;
        if (c.videoAllowed) {
            EXPECT_EQ(spin->txtRemainAds->text, c.left) << where;
        }
        EXPECT_EQ(spin->txtFreeSpinTime->gameObject()->activeSelf(), c.timer) << "the countdown shows in the menu only";
    }
}

TEST_F(RewardScreens, TheOverlaysCloseAndDoubleRewardFollowTheCallersChoiceAndTheDaysLimit) {
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    FxClaimOverlay* o = FxClaimOverlay::GetOrCreate();
    struct Case { bool tapToClose; bool x2; int32_t bonusToday; bool doneAtOnce; bool closeShown; bool x2Shown; std::string left; };
    // Without tap-to-close the overlay finishes by itself and runs done at once. With it, done
    // waits for Close. The third row asks for the double reward, but ten of the day's ten bonuses
    // are used, so its button stays hidden.
    for (auto c : std::vector<Case>{{false, false, 0, true, false, false, "10 left"},
                                    {true, false, 0, false, true, false, "10 left"},
                                    {true, true, 10, false, true, false, "0 left"}}) {
        FxClaimItemManager::bonusToday(c.bonusToday);
        int done = 0;
        // The callback counts in a variable of this row, so the check can tell "not run yet", "run
        // once" and "run twice" apart. A null last argument means the caller offers no double
        // reward.
        ASSERT_TRUE(fx->OnShowList(ItemSourceEarn::Generic, {{ItemID::Gem, 5}}, "Test", [&] { ++done; }, c.tapToClose,
                                   c.x2 ? std::function<void()>([] {}) : nullptr));
        Seconds(4.0f);
        std::string where = std::string(c.tapToClose ? "tap to close" : "no tap") + (c.x2 ? ", x2" : "");
        EXPECT_EQ(done, c.doneAtOnce ? 1 : 0) << where;
        EXPECT_EQ(o->btnClose->gameObject()->activeSelf(), c.closeShown) << where;
        EXPECT_EQ(o->btnX2->gameObject()->activeSelf(), c.x2Shown) << where;
        EXPECT_EQ(o->txtRemainBonus->text, c.left) << where;
        EXPECT_EQ(o->cards.size(), 1u) << where;
        if (c.closeShown) {
            o->btnClose->Click();
            EXPECT_EQ(done, 1) << where << ": done runs at Close";
        }
        // The same overlay serves every row, so each must leave it idle with its single card gone
        // before the next show begins.
        EXPECT_TRUE(o->isIdle()) << where;
    }
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(RewardScreens, ADoubleRewardLandsAsOneMoreCardOfTheSummary) {
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    FxClaimOverlay* o = FxClaimOverlay::GetOrCreate();
    // The double-reward callback does nothing: it only makes the offer, and the test calls
    // ClaimBonus itself.
    ASSERT_TRUE(fx->OnShowList(ItemSourceEarn::LuckySpin, {{ItemID::Gem, 120}}, "Test", nullptr, true, [] {}));
    Seconds(4.0f);
    ASSERT_EQ(o->cards.size(), 1u);
    int32_t gems = Items().Item(ItemID::Gem);
    // Doubling 120 gems is capped at 50, so 50 is both the saved gain and the value on the new
    // card.
    ASSERT_TRUE(fx->ClaimBonus(ItemSourceEarn::LuckySpin, {ItemID::Gem, 120}, "Test", 9999));
    EXPECT_EQ(Saved(ItemID::Gem), gems + 50) << "the bonus is saved before it flies";
    // The bonus becomes a card only after it has flown in, so the second card is looked for after
    // a wait.
    Seconds(2.0f);
    ASSERT_EQ(o->cards.size(), 2u);
    EXPECT_EQ(o->cards[1]->txtValue->text, "x50");
    CloseOverlay();
    EXPECT_TRUE(o->isIdle());
}

}  // namespace
}  // namespace Tarvel
