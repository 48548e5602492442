/*
 * Drives the menu's upgrade screens, shop, item pictures and world map the way a player would: a
 * test writes the live record, opens a popup, clicks a button, lets frames pass, then compares the
 * record, the item counts and the texts shown. The fixture loads the splash scene and keeps the
 * popup manager, which the tests use to reach the screens and the message box. Timing is part of
 * the checks: a short wait after a press shows what happened at once, a longer one what follows
 * the animation or the video. Record and wallet are shared by the steps of one test, so a step
 * sets the fields and prices it depends on before it presses anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/data/Formula.h"
#include "game/data/Tables.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuScene.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/PopupUpgradeDroid.h"
#include "game/menus/PopupUpgradeTower.h"
#include "game/menus/ShopTab.h"
#include "game/services/EnumName.h"
#include "game/rewards/ShopBooster.h"
#include "game/menus/PopupManager.h"
#include "game/menus/StatCells.h"
#include "game/menus/TowerCards.h"
#include "game/menus/UIActionQueue.h"
#include "game/menus/UiCanvas.h"
#include "game/menus/WorldMap.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/rewards/ShopChest.h"
#include "game/rewards/ShopData.h"
#include "game/rewards/ShopGem.h"
#include "game/rewards/ShopGold.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

class UpgradeScreens : public MenuFixture {
protected:
    // The base set-up runs first because the settings, the scene load and the popup manager build
    // on it. The ad script is set before any scene is loaded, so a video started later already
    // finds it.
    void SetUp() override {
        MenuFixture::SetUp();
        // Every rewarded video is watched to the end, in half a second.
        engine::Settings::SetString("ads.script", "reward");
        engine::Settings::SetFloat("ads.duration", 0.5f);
        engine::SceneManager::LoadScene("SplashScene");
        // Loading is not immediate: three seconds let the splash scene hand over to the menu, and
        // the assertion below stops the test here if the menu has not come up.
        Seconds(3.0f);
        popups = PopupManager::Instance();
        ASSERT_NE(MenuScene::Instance(), nullptr);
    }
    // Gives the live manager, not a copy. A test that writes through it changes the record the
    // screens read, without paying for the change.
    TowerDataManager& Towers() { return *UserData::Instance()->towerDataManager; }
    // Writes the progress directly instead of playing levels, so a test can put the player on
    // either side of a campaign lock.
    void Highest(int level) { UserData::Instance()->levelDataManager->levelDatas._highestLevel = level; }

    // Opens a popup bound to the tower's group and record and returns it after three frames. The
    // cast is unchecked, so the id must be the one that belongs to P; a popup the manager does not
    // have comes back as null, which the callers assert on.
    template <class P>
    P* Open(PopupID id, ItemID tower) {
        TowerData* data = Towers().GetTowerDataById(tower);
        TowerGroupData* group = Towers().GetTowerGroupDataByTowerId(tower);
        popups->OpenPopup<P>(id, [group, data](P* p) { p->Bind(group, data); });
        Frames(3);
        return static_cast<P*>(popups->GetPopup(id));
    }
    // The title of the message box when it is showing, else empty.
    std::string MessageTitle() {
        // The box may not exist yet or may be hidden after an earlier use, so both are tested. An
        // empty result therefore means that no refusal is on screen, which is what the successful
        // cases expect.
        auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
        return box && box->gameObject()->activeSelf() ? box->txtTitle->text : std::string();
    }
    // Counts the objects that exist and are switched on themselves. A hidden parent does not lower
    // the count, and an empty reference counts as 0.
    static int Shown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        int n = 0;
        for (auto& o : objects) n += o && o->activeSelf();
        return n;
    }
};

// Level up, star up and evolve, pressed with the price held and with one item short of it: paid and applied at the
// press (the animation follows), or refused with the box that offers the shop and nothing spent.
TEST_F(UpgradeScreens, EachUpgradeIsPaidAndAppliedAtThePressOrRefusedWithTheShopOffer) {
    // A tower's part has the tower's own id moved up by a fixed offset, so the part to pay with is
    // computed from the tower.
    const ItemID part = ItemID(int32_t(ItemID::Mg_1) + int32_t(ItemID::Part_Offset));
    enum class Step { Level, Star, Evolve };
    struct Case {
        const char* name;
        Step        step;
        int         level;
        int         coinsShort;  // how many coins below the price the player holds
        int         partsShort;
        int         chipsShort;
        bool        upgraded;
        // The title expected in the message box, empty when the upgrade goes through.
        std::string refusal;
    };
    // The star cases start at level 20, where the next step is a star and not a plain level. The
    // case short of both coins and parts fixes the order of the tests: only the coin message may
    // appear, so swapping the two checks would fail it.
    const std::vector<Case> cases{
        {"level, exact price", Step::Level, 1, 0, 0, 0, true, ""},
        {"level, a coin short", Step::Level, 1, 1, 0, 0, false, "Not enough Coin!"},
        {"star, exact prices", Step::Star, 20, 0, 0, 0, true, ""},
        {"star, a part short", Step::Star, 20, 0, 1, 0, false, "Not enough card!"},
        {"star, coins tested first", Step::Star, 20, 1, 1, 0, false, "Not enough Coin!"},
        {"evolve, exact chips", Step::Evolve, 1, 0, 0, 0, true, ""},
        {"evolve, a chip short", Step::Evolve, 1, 0, 0, 1, false, "Not enough Chip!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A box left open by the refused case before would still give its title, and a successful
        // case would then read a refusal that is not its own.
        if (PopupMessage* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage))) box->Close();
        Seconds(1.0f);
        // Far enough in the campaign that the map lock does not replace the button under test.
        Highest(50);
        TowerData& mg1 = *Towers().GetTowerDataById(ItemID::Mg_1);
        mg1._level = c.level;
        mg1._levelEvolve = 0;
        // The prices depend on the level and evolve level, so they are taken after those are set
        // and before the press raises them.
        int coins = Formula::GetLevelUpCoin(mg1);
        int parts = TowerStarTable::GetCostCard(mg1);
        int chips = Tables::Instance().TowerEvolve().GetChipCost(mg1).value_or(0);
        // The wallet holds the price less the shortage, and 0 of what the step should not need. A
        // star with one part short has the full coins and parts - 1; an evolve has no coins at
        // all, so charging coins for it would show up.
        Items().SetItem(ItemID::Coin, c.step == Step::Evolve ? 0 : coins - c.coinsShort);
        Items().SetItem(part, c.step == Step::Star ? parts - c.partsShort : 0);
        Items().SetItem(ItemID::Chip, c.step == Step::Evolve ? chips - c.chipsShort : 0);
        int coinsHeld = Items().Item(ItemID::Coin), partsHeld = Items().Item(part), chipsHeld = Items().Item(ItemID::Chip);

        auto* screen = Open<PopupUpgradeTower>(PopupID::PopupUpgradeTower, ItemID::Mg_1);
        ASSERT_NE(screen, nullptr);
        int done = 0;
        // The listener writes to a local of this pass through a reference, so it has to be
        // unsubscribed before the pass ends.
        auto token = PopupUpgradeTower::OnUpgradeLevelDone().Subscribe([&done] { ++done; });
        engine::Button* button = c.step == Step::Level  ? screen->btnUpLevel.get()
                                 : c.step == Step::Star ? screen->btnUpStar.get()
                                                        : screen->btnEvolve.get();
        if (c.step == Step::Evolve) screen->ChangeTab(PopupUpgradeTower::Tab::Evolve);
        ASSERT_TRUE(button->gameObject()->activeSelf()) << "the state's button";
        button->Click();
        // Two frames are far shorter than the animation, so a level raised by now was raised by
        // the press itself.
        Frames(2);
        int level = c.step == Step::Evolve ? mg1._levelEvolve : mg1._level;
        // The evolve level was reset to 0 above, so an evolve goes from 0 to 1, while the star
        // case goes from 20 to 21. A refusal must leave the starting value.
        int before = c.step == Step::Evolve ? 0 : c.level;
        EXPECT_EQ(level, c.upgraded ? before + 1 : before) << "applied at the press";
        EXPECT_EQ(MessageTitle(), c.refusal);
        if (c.upgraded) {
            EXPECT_EQ(Items().Item(ItemID::Coin), c.step == Step::Evolve ? 0 : coinsHeld - coins);
            EXPECT_EQ(Items().Item(part), 0);
            EXPECT_EQ(Items().Item(ItemID::Chip), 0);
            // Closing during the animation loses nothing; a level-up still tells its listeners once.
            screen->Close();
            // Time enough for whatever the closed screen still has to finish. The count must then
            // be exactly 1 for a level-up, so both a lost and a doubled announcement fail, and 0
            // for a star or an evolve.
            Seconds(2.0f);
            EXPECT_EQ(done, c.step == Step::Level ? 1 : 0);
            // The saved record has the new level (read by a manager of its own: the screens keep the live one's).
            auto* reader = engine::GameObject::Create("Reader")->AddComponent<TowerDataManager>();
            // The reader borrows the live item and level managers before it loads. Its tower
            // records are its own, so the level compared below comes from the saved data and not
            // from the object the press changed.
            reader->itemManager = UserData::Instance()->itemManager;
            reader->levelDataManager = UserData::Instance()->levelDataManager;
            reader->Load();
            TowerData* saved = reader->GetTowerDataById(ItemID::Mg_1);
            ASSERT_NE(saved, nullptr);
            EXPECT_EQ(c.step == Step::Evolve ? saved->_levelEvolve : saved->_level, before + 1);
            engine::Object::Destroy(reader->gameObject());
        } else {
            // All three counts are compared, not just the missing one: with a part short the coins
            // were sufficient, and taking them before finding the parts missing would be a partial
            // payment.
            EXPECT_EQ(Items().Item(ItemID::Coin), coinsHeld);
            EXPECT_EQ(Items().Item(part), partsHeld);
            EXPECT_EQ(Items().Item(ItemID::Chip), chipsHeld);
            screen->Close();
            Seconds(1.0f);
        }
        PopupUpgradeTower::OnUpgradeLevelDone().Unsubscribe(token);
    }
}

// The button of each state, and the texts the refresh writes.
TEST_F(UpgradeScreens, TheTowerScreenShowsTheButtonOfTheTowersStateAndItsStarRows) {
    struct Case {
        int         level;
        int         evolve;
        int         highest;
        bool        unlocked;
        const char* upgradeButton;
        const char* evolveButton;
    };
    // The rows are, in order: level up open, star and evolve open, stopped by the campaign (level
    // 10 with highest 5), everything at its maximum, and a tower not yet unlocked. Each row
    // rewrites every field the state depends on, so none inherits from the row before.
    for (const Case& c : std::vector<Case>{{1, 0, 0, true, "BtnUpLevel", "BtnUnlockEvolveLevel"},
                                           {5, 0, 9, true, "BtnUpStar", "BtnEvolve"},
                                           {10, 0, 5, true, "BtnLockLevel", "BtnUnlockEvolveLevel"},
                                           {30, 3, 60, true, "BtnMaxLevel", "BtnMaxEvolve"},
                                           {1, 0, 60, false, "BtnUnlock", "BtnUnlockEvolve"}}) {
        SCOPED_TRACE(c.upgradeButton);
        Highest(c.highest);
        TowerData& mg1 = *Towers().GetTowerDataById(ItemID::Mg_1);
        mg1._level = c.level;
        mg1._levelEvolve = c.evolve;
        mg1._unlocked = c.unlocked;
        auto* screen = Open<PopupUpgradeTower>(PopupID::PopupUpgradeTower, ItemID::Mg_1);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->txtTowerName->text, "Machine Gun I");
        EXPECT_EQ(screen->txtLevel->text, "Level " + std::to_string(c.level));
        // Each button's visibility is compared with whether its name is the expected one, so the
        // loop checks both that the right button shows and that the other four are hidden. For the
        // first row BtnUpLevel must be on and the rest off. The evolve buttons are checked the
        // same way below.
        for (auto* b : {&screen->btnUpLevel, &screen->btnUpStar, &screen->btnLockLevel, &screen->btnMaxLevel, &screen->btnUnlock})
            EXPECT_EQ((*b)->gameObject()->activeSelf(), (*b)->gameObject()->name() == c.upgradeButton) << (*b)->gameObject()->name();
        for (auto* b : {&screen->btnEvolve, &screen->btnMaxEvolve, &screen->btnUnlockEvolve, &screen->btnUnlockEvolveLevel})
            EXPECT_EQ((*b)->gameObject()->activeSelf(), (*b)->gameObject()->name() == c.evolveButton) << (*b)->gameObject()->name();
        // Five star rows for the six star records; the first record has none.
        EXPECT_EQ(screen->starEffectCellViews[0]->txtUnlockLevel->text, "Lv.6");
        EXPECT_EQ(Shown(screen->evolveStar), c.evolve);
        // The name is a plain character pointer, so it is made a string first; comparing the
        // pointers would compare addresses. The text shows one more than the required level: a
        // requirement of 9 reads "Pass level 10 campaign".
        if (std::string(c.upgradeButton) == "BtnLockLevel") {
            EXPECT_EQ(screen->txtLockLevel->text, "Pass level " + std::to_string(Towers().requireMapLevel(mg1) + 1) + " campaign");
        }
        screen->Close();
        Seconds(1.0f);
    }
}

// A droid's level is its number of stars. Effect row i opens at i + 1 stars, so with 2 stars row 1
// is open and row 2 waits for the third.
TEST_F(UpgradeScreens, TheDroidScreenRaisesAStarForItsChipsAndExplainsItsLockAndItsShortfall) {
    TowerData& droid = *Towers().GetTowerDataById(ItemID::Droid_Mg);
    const TowerRecord* record = Tables::Instance().Tower().Get(ItemID::Droid_Mg);
    ASSERT_NE(record, nullptr);
    droid._unlocked = true;
    droid._level = 2;
    // Read while the droid has 2 stars, since the price belongs to the next star. It must be above
    // 0, or the check that the chips are spent would prove nothing.
    int price = Tables::Instance().TowerStar().GetCostDroidChip(droid);
    ASSERT_GT(price, 0);
    Items().SetItem(ItemID::DroidChip, price);
    auto* screen = Open<PopupUpgradeDroid>(PopupID::PopupUpgradeDroid, ItemID::Droid_Mg);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(screen->evolveStar), 2);
    EXPECT_EQ(UiCanvas::GroupAlpha(screen->starEffectCellViews[1]->gameObject()), 1.0f) << "row 1 unlocked at 2 stars";
    EXPECT_LT(UiCanvas::GroupAlpha(screen->starEffectCellViews[2]->gameObject()), 1.0f) << "row 2 locked";
    EXPECT_EQ(screen->txtRequireDroidChip->text, std::to_string(price) + "/" + std::to_string(price));
    EXPECT_EQ(screen->txtCampaignLevelUnlock->text, "Pass campaign level " + std::to_string(record->UnlockCampaignLevel + 1));

    // The exact price: the star comes at the press and the chips are gone.
    screen->btnUpStar->Click();
    Frames(2);
    EXPECT_EQ(droid._level, 3);
    EXPECT_EQ(Items().Item(ItemID::DroidChip), 0);
    // The record already has the third star after two frames; the picture catches up only when the
    // animation is over, hence the longer wait before counting stars again.
    Seconds(1.5f);
    EXPECT_EQ(Shown(screen->evolveStar), 3);

    // Without the chips: the box offers an event and nothing changes.
    screen->btnUpStar->Click();
    Frames(3);
    EXPECT_EQ(droid._level, 3);
    EXPECT_EQ(MessageTitle(), "Not enough Droid Chip!");
}

// A locked row of the upgrade screens and a locked droid's cell say what opens them when tapped; an open row says
// nothing.
TEST_F(UpgradeScreens, LockedRowsAndDroidsSayWhatOpensThemWhenTapped) {
    auto message = [this]() -> std::string {
        auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
        return box && box->gameObject()->activeSelf() ? box->txtTitle->text + ": " + box->txtMessage->text : "";
    };
    // Closes an earlier box before tapping, otherwise its text would be taken for this row's
    // answer, and a row expected to stay silent would seem to speak.
    auto tap = [this, &message](StarEffectCellView* row) {
        if (popups->IsPopupActive(PopupID::PopupMessage)) {
            popups->GetPopup(PopupID::PopupMessage)->Close();
            Seconds(1.0f);
        }
        row->GetComponent<engine::Button>()->Click();
        Frames(3);
        return message();
    };
    TowerData& mg1 = *Towers().GetTowerDataById(ItemID::Mg_1);
    mg1._unlocked = true;
    // Level 6 is exactly where the first star row opens, so row 0 is the edge case of an open row
    // and row 1 the nearest locked one.
    mg1._level = 6;
    mg1._levelEvolve = 0;
    auto* tower = Open<PopupUpgradeTower>(PopupID::PopupUpgradeTower, ItemID::Mg_1);
    ASSERT_NE(tower, nullptr);
    TowerData& droid = *Towers().GetTowerDataById(ItemID::Droid_Mg);
    struct Case { const char* name; std::function<StarEffectCellView*()> row; std::string said; };
    // The rows are functions, run only when their case is reached, so the switch to the evolve tab
    // happens after the star rows were tapped. The expected text is built at once: substr(3) drops
    // "Lv.", turning a label such as "Lv.6" into "6".
    for (const Case& c : std::vector<Case>{
             {"an open star row", [&] { return tower->starEffectCellViews[0].get(); }, ""},
             {"a locked star row", [&] { return tower->starEffectCellViews[1].get(); },
              "Locked: Reach Lv." + tower->starEffectCellViews[1]->txtUnlockLevel->text.substr(3) + " to unlock."},
             {"a locked evolve row", [&] {
                  tower->ChangeTab(PopupUpgradeTower::Tab::Evolve);
                  return tower->evolveEffectCellViews[0].get();
              },
              "Locked: Reach Evolve 1 to unlock."}})
        EXPECT_EQ(tap(c.row()), c.said) << c.name;
    tower->Close();
    Seconds(1.0f);
    droid._unlocked = true;
    droid._level = 2;
    auto* screen = Open<PopupUpgradeDroid>(PopupID::PopupUpgradeDroid, ItemID::Droid_Mg);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tap(screen->starEffectCellViews[2].get()), "Locked: Reach star 3 to unlock.");
    screen->Close();
    Seconds(1.0f);

    // A locked droid's cell on the droids page tells the level that opens it instead of doing nothing.
    droid._unlocked = false;
    const TowerRecord* record = Tables::Instance().Tower().Get(ItemID::Droid_Mg);
    ASSERT_NE(record, nullptr);
    // The cell is built by hand with just its button, which must be in place before SetData is
    // called and the click is made.
    TurretCellView* cell = engine::GameObject::Create("Cell")->AddComponent<TurretCellView>();
    cell->btnSelect = cell->gameObject()->AddComponent<engine::Button>();
    cell->SetData(Towers().GetTowerGroupDataByTowerId(ItemID::Droid_Mg), &droid);
    popups->GetPopup(PopupID::PopupMessage)->Close();
    Seconds(1.0f);
    cell->btnSelect->Click();
    Frames(3);
    EXPECT_EQ(message(), "Unlock Droid: Pass campaign level " + std::to_string(record->UnlockCampaignLevel + 1) +
                             " to unlock droid");
    EXPECT_FALSE(popups->IsPopupActive(PopupID::PopupUpgradeDroid));
}

// The shop's sections: the menu's shortcuts scroll to them, and each kind of pack is bought once.
TEST_F(UpgradeScreens, TheShopMovesToEachSectionAndSellsEachKindOfPack) {
    ShopTab* shop = ShopTab::Instance();
    ASSERT_NE(shop, nullptr);
    MenuScene* menu = MenuScene::Instance();
    for (ShopID id : {ShopID::ShopChest, ShopID::ShopGem, ShopID::ShopGold}) {
        ShopTab::Open(id);
        EXPECT_EQ(menu->panelView->CurrentPage(), int(MenuScene::MenuTab::Shop));
        EXPECT_EQ(shop->CurrentSection(), id);
    }
    Frames(2);

    // Gems bought with coins: the coins go, the gems come. A section takes presses while it is in view.
    ShopPack* gems = ShopData::Game().GetShopPack(ShopPackID::Gem_1);
    auto* gemSection = ShopGem::Instance()->gameObject()->GetComponent<ShopSectionView>();
    // Sets the coins to exactly the price and the gems to 0, so its checks do not depend on
    // earlier purchases and it can run again at the end. It leaves no coins, which the refused
    // press after the first call relies on.
    auto buyGems = [&] {
        ShopTab::Open(ShopID::ShopGem);
        Items().SetItem(ItemID::Coin, int(gems->price));
        Items().SetItem(ItemID::Gem, 0);
        gemSection->cells[0]->btnBuy->Click();
        Frames(2);
        EXPECT_EQ(Items().Item(ItemID::Coin), 0);
        EXPECT_EQ(Items().Item(ItemID::Gem), gems->itemValues[0].value);
    };
    buyGems();
    // Short of the price: the box, nothing spent.
    gemSection->cells[0]->btnBuy->Click();
    Frames(3);
    EXPECT_EQ(MessageTitle(), "Not enough Coin");
    EXPECT_EQ(Items().Item(ItemID::Gem), gems->itemValues[0].value);

    ShopTab::Open(ShopID::ShopGold);
    // The gold video: the level's coins, the day's claim counted, the video waiting for its timer.
    auto* goldSection = ShopGold::Instance()->gameObject()->GetComponent<ShopSectionView>();
    Items().SetItem(ItemID::Coin, 0);
    ASSERT_TRUE(goldSection->videoCell->btnAds->interactable);
    goldSection->videoCell->btnAds->Click();
    // Long enough for the half-second video set in SetUp to end and its reward to arrive.
    Seconds(2.0f);
    EXPECT_EQ(Items().Item(ItemID::Coin), ShopGold::GoldAdsByLevel(0));
    EXPECT_EQ(ShopGold::Instance()->openFreeToday(), 1);
    // Waiting for its timer, the video says so when tapped and plays nothing.
    popups->GetPopup(PopupID::PopupMessage)->Close();
    Seconds(1.0f);
    goldSection->videoCell->btnAds->Click();
    // As long as the wait that paid out before, so unchanged coins and an unchanged count mean
    // that no video was played, not that it is still running.
    Seconds(2.0f);
    EXPECT_EQ(MessageTitle(), "Not ready");
    EXPECT_EQ(Items().Item(ItemID::Coin), ShopGold::GoldAdsByLevel(0));
    EXPECT_EQ(ShopGold::Instance()->openFreeToday(), 1);

    // A rare chest bought with gems: its five parts, coins and chips are earned; all chests get new contents.
    ShopPack* rare = ShopData::Game().GetShopPack(ShopPackID::Chest_Rare);
    // A copy, because the purchase gives the chests new contents and the pack would then no longer
    // list what was bought. Entries 0 to 4 are parts, 5 the coins and 6 the chips.
    std::vector<ItemValue> contents = rare->itemValues;
    ASSERT_EQ(contents.size(), 7u);
    auto* chestSection = ShopChest::Instance()->gameObject()->GetComponent<ShopSectionView>();
    ShopTab::Open(ShopID::ShopChest);
    Items().SetItem(ItemID::Gem, int(rare->price));
    Items().SetItem(ItemID::Chip, 0);
    chestSection->chestCells[0]->btnBuy->Click();
    Frames(3);
    EXPECT_EQ(Items().Item(ItemID::Gem), 0);
    EXPECT_EQ(Items().Item(ItemID::Chip), contents[6].value);
    // Only a lower bound, since the coins from the gold video are still in the wallet. The chips
    // were set to 0 first and can be compared exactly.
    EXPECT_GE(Items().Item(ItemID::Coin), 6000);
    for (int i = 0; i < 5; ++i) EXPECT_GE(Items().Item(contents[size_t(i)].item), 1) << "part " << i;

    // The chests' info buttons open the chest's contents; the booster cells' open what the booster does.
    auto opens = [&](engine::Button* button, PopupID id) {
        button->Click();
        Frames(30);
        Popup* popup = PopupManager::Instance()->GetPopup(id);
        ASSERT_NE(popup, nullptr) << EnumName(id);
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << EnumName(id);
        popup->Close();
        Frames(60);
    };
    opens(chestSection->chestCells[1]->btnInfo.get(), PopupID::PopupRewardDetail);
    auto* boosterSection = ShopBooster::Instance()->gameObject()->GetComponent<ShopSectionView>();
    ShopTab::Open(ShopID::ShopBooster);
    ASSERT_FALSE(boosterSection->cells.empty());
    opens(boosterSection->cells[0]->btnInfo.get(), PopupID::PopupBoosterInfo);

    // A paid pack is granted even where no reward claim runs.
    ASSERT_NE(FxClaimItemManager::Instance(), nullptr);
    engine::Object::Destroy(FxClaimItemManager::Instance()->gameObject());
    // Lets the destruction take effect before buying, so the purchase really runs without the
    // claim manager.
    Frames(2);
    buyGems();
}

// Chest ranks by the player's highest level, and the contents of each chest.
TEST_F(UpgradeScreens, ChestsHoldFivePartsOfTheirRanksWithCoinsAndChips) {
    struct Case {
        ShopPackID chest;
        int        highest;
        int        minRank, maxRank;
        int        coins;
    };
    for (const Case& c : std::vector<Case>{{ShopPackID::Chest_Basic, 14, 0, 1, 3000},
                                           {ShopPackID::Chest_Rare, 44, 1, 2, 6000},
                                           {ShopPackID::Chest_Epic, 100, 1, 3, 20000}}) {
        Highest(c.highest);
        // The contents are drawn anew on each call, so one draw could miss a wrong rank; fifty
        // make that unlikely.
        for (int draw = 0; draw < 50; ++draw) {
            std::vector<ItemValue> items = ShopChest::CreateItem(c.chest);
            ASSERT_GE(items.size(), 7u);
            for (int i = 0; i < 5; ++i) {
                // The rank is the last two digits of the part's id once 10000 is taken off: 10203
                // gives 203, then rank 3, which an epic chest may hold but a basic one may not.
                int rank = (int32_t(items[size_t(i)].item) - 10000) % 100;
                EXPECT_GE(rank, c.minRank);
                EXPECT_LE(rank, c.maxRank);
                EXPECT_EQ(items[size_t(i)].value, 1);
            }
            EXPECT_EQ(items[5].item, ItemID::Coin);
            EXPECT_EQ(items[5].value, c.coins);
        }
    }
    EXPECT_TRUE(ShopChest::CreateItem(ShopPackID::Gem_1).empty()) << "no chest";
    // Levels 29 and 30 lie on either side of a step: the reward goes from 6000 to 11000 exactly at
    // 30, and level 60 already gives 16000.
    for (auto [highest, coins] : std::vector<std::pair<int, int>>{{29, 6000}, {30, 11000}, {60, 16000}})
        EXPECT_EQ(ShopGold::GoldAdsByLevel(highest), coins);
}

// The menu's start announces the tower group page shown, and the world map names the map in view.
TEST_F(UpgradeScreens, TheMenuStartAnnouncesTheTowerGroupPageAndTheMapInView) {
    std::vector<int> pages;
    // Subscribed before the scene is loaded, because the announcement comes during the menu's
    // start. Comparing the whole list also catches a page announced twice.
    auto token = MenuScene::OnTurretPanelChangedAction().Subscribe([&pages](int page) { pages.push_back(page); });
    engine::SceneManager::LoadScene("MenuScene");
    Frames(2);
    EXPECT_EQ(pages, std::vector<int>{0});
    MenuScene::OnTurretPanelChangedAction().Unsubscribe(token);

    std::vector<int32_t> maps;
    auto inView = MapCreator::OnMapInView().Subscribe([&maps](int32_t m) { maps.push_back(m); });
    ASSERT_NE(MapCreator::Instance(), nullptr);
    MapCreator::Instance()->OnScroll(0);
    EXPECT_EQ(maps, std::vector<int32_t>{0}) << "a new player's highest map is the first";
    EXPECT_EQ(MapCreator::mapInView(), 0);
    MapCreator::OnMapInView().Unsubscribe(inView);
}

// Item pictures come from the sprite catalogue: a tower shows the look of its evolve level, and a cell's background
// is the catalogue's for towers and the cell's default for anything the catalogue gives none.
TEST_F(UpgradeScreens, ItemPicturesFollowTheCatalogueAndTheTowersEvolveLevel) {
    TowerData& mg1 = *Towers().GetTowerDataById(ItemID::Mg_1);
    mg1._levelEvolve = 0;
    EXPECT_EQ(ItemSprite(ItemID::Mg_1), "Mg_1");
    // Only the id is passed to ItemSprite, so the changed picture shows that it looks up the
    // evolve level in the live record.
    mg1._levelEvolve = 2;
    EXPECT_EQ(ItemSprite(ItemID::Mg_1), "Item_Mg_1_Evolve2");
    EXPECT_EQ(ItemSprite(ItemID::Coin), "Coin");
    auto* cell = engine::GameObject::Create("Cell")->AddComponent<ItemValueCell>();
    cell->imgItem = engine::GameObject::Create("Item")->AddComponent<engine::Image>();
    cell->bgItem = engine::GameObject::Create("BG")->AddComponent<engine::Image>();
    cell->SetData({ItemID::Mg_2, 1});
    EXPECT_EQ(cell->bgItem->sprite, "Bg_Towers");
    cell->SetData({ItemID::Gem, 5});
    EXPECT_EQ(cell->bgItem->sprite, "Bg_Currencies");
    // The same cell showed a gem just before, so this also checks that the background returns to
    // the default instead of keeping the currency one.
    cell->SetData({ItemID(int32_t(ItemID::Mg_2) + int32_t(ItemID::Part_Offset)), 1});
    EXPECT_EQ(cell->bgItem->sprite, cell->spriteDefault) << "a part has no background of its own";
    EXPECT_EQ(cell->imgItem->sprite, "Mg_2") << "a part shows its tower";
}

// "Shop" in a price box: in the menu the shop tab opens at the section; from the battle the menu action is queued
// and the menu loaded.
TEST_F(UpgradeScreens, TheShopOfAPriceBoxOpensTheSectionInTheMenuAndQueuesItFromTheBattle) {
    for (SceneName scene : {SceneName::MenuScene, SceneName::GameScene}) {
        SCOPED_TRACE(int(scene));
        engine::SceneManager::LoadScene("MenuScene");
        Frames(2);
        // Cleared so that the checks below see only what this pass queues.
        UIActionQueue::pendingAction() = MissionID::None;
        Items().SetItem(ItemID::Coin, 0);
        auto* screen = Open<PopupUpgradeTower>(PopupID::PopupUpgradeTower, ItemID::Mg_1);
        ASSERT_NE(screen, nullptr);
        // The battle is only simulated: the menu is really loaded in both passes, and the scene
        // name is changed after the screen is open and before the press that leads to the offer.
        BaseScene::currentSceneName() = scene;
        screen->btnUpLevel->Click();
        Frames(3);
        ASSERT_EQ(MessageTitle(), "Not enough Coin!");
        static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage))->btnYes->Click();
        Frames(2);
        // Closing takes time, so after two frames the screen may be on its way out or already
        // hidden; either is accepted.
        EXPECT_TRUE(screen->isClosing() || !screen->gameObject()->activeSelf());
        if (scene == SceneName::MenuScene) {
            EXPECT_EQ(MenuScene::Instance()->panelView->CurrentPage(), int(MenuScene::MenuTab::Shop));
            EXPECT_EQ(ShopTab::Instance()->CurrentSection(), ShopID::ShopGold);
            EXPECT_EQ(UIActionQueue::pendingAction(), MissionID::None);
        } else {
            EXPECT_EQ(UIActionQueue::pendingAction(), MissionID::Open_Free_Gold_Shop);
        }
        // Leaves time for the closing screen, and in the second pass the scene change, to finish
        // before the next pass or the end of the test.
        Seconds(2.0f);
    }
}

}  // namespace
}  // namespace Tarvel
