// The perk screen: its items cloned per perk or laid out by hand, purchases through the perk service with enough
// and too few points, and the battle's time scale while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle_ui/UIPerkScreen.h"
#include "game/menus/MenuUi.h"
#include "tests/game/skills/PerkFixture.h"

namespace Dravik {
namespace {

using Tarvel::MenuUi;

// Builds a perk catalogue and a complete perk screen in code. Perks comes before Screen, because
// the screen links its items to the catalogue as it starts; a test that wants no running battle
// calls Catalogue alone instead.
class PerkScreen : public PerkFixture {
protected:
    // Perks 0..n-1 of the given prices.
    void Perks(const std::vector<int32_t>& costs) {
        // Each perk's ID equals its place in the list, so the tests can use one number for the
        // index, the ID and the price position: costs {5, 50, 1} make perk 1 cost 50.
        std::vector<Perk> list;
        for (size_t i = 0; i < costs.size(); ++i) {
            Perk p = MakePerk(int32_t(i), PerkType::ModifyTower);
            p.cost = costs[i];
            p.desp = "Perk " + std::to_string(i) + " does good";
            list.push_back(p);
        }
        Catalogue(list);
        Battle();
    }
    // An item is a button with children named Image and Highlight; the tests read the latter back
    // through the item's imgHighlight.
    engine::GameObject* ItemObject(engine::Transform* parent, const std::string& name, engine::Vector2 pos) {
        engine::Button* b = MenuUi::MakeButton(parent, name, pos, {70, 70}, "");
        MenuUi::Panel(b->transform(), "Image", {0, 0}, {60, 60}, "", engine::Color::white());
        MenuUi::Panel(b->transform(), "Highlight", {0, 0}, {70, 70}, "", {1, 1, 0, 0.4f});
        return b->gameObject();
    }
    // The screen with one item template (cloned layout) or the hand-made items naming `pids`.
    UIPerkScreen* Screen(const std::vector<int32_t>& pids = {}) {
        engine::GameObject* root = MenuUi::Node(nullptr, "PerkScreen", {683, 384}, MenuUi::ScreenSize);
        // The root stays inactive while the fields are filled, so the component first wakes at
        // SetActive(true) below, with its layout and widgets in place. Activating it earlier would
        // start it on an empty item list.
        root->SetActive(false);
        auto* s = root->AddComponent<UIPerkScreen>();
        // An empty list selects cloning from a single template, and a list of IDs selects the
        // hand-made layout, so Screen({}) cannot stand for a hand-made screen without items.
        s->customLayout = !pids.empty();
        if (pids.empty()) {
            s->itemList.emplace_back(ItemObject(root->transform(), "Item", {-400, 200}));
        } else {
            for (size_t i = 0; i < pids.size(); ++i) {
                // Items stand 100 apart from x = -400, so the second is at -300; each also gets a
                // Connector child, which the cloned template lacks.
                engine::GameObject* go = ItemObject(root->transform(), "Perk" + std::to_string(i), {float(-400 + 100 * i), 200});
                MenuUi::Node(go->transform(), "Connector", {0, -50}, {4, 30});
                UIPerkScreen::UIPerkItem item(go);
                item.linkedPerkPID = pids[i];
                s->itemList.push_back(item);
            }
        }
        // One highlight is shared by the whole screen and sits under the root, apart from the
        // Highlight child that each item has.
        s->selectHighlightT = MenuUi::Node(root->transform(), "Highlight", {0, 0}, {80, 80})->GetComponent<engine::RectTransform>();
        s->lbPerkCount = MenuUi::Label(root->transform(), "Count", {0, 300}, {400, 40}, "");
        s->lbPerkName = MenuUi::Label(root->transform(), "Name", {0, 0}, {400, 40}, "");
        s->lbPerkDesp = MenuUi::Label(root->transform(), "Desp", {0, -50}, {400, 40}, "");
        s->lbPerkUnavailable = MenuUi::Label(root->transform(), "Unavailable", {0, -100}, {400, 40}, "");
        engine::GameObject* cost = MenuUi::Node(root->transform(), "Cost", {0, -150}, {100, 40});
        MenuUi::Panel(cost->transform(), "Image", {-30, 0}, {30, 30}, "", engine::Color::white());
        MenuUi::Label(cost->transform(), "Text", {20, 0}, {60, 40}, "");
        s->costItemList.emplace_back(cost);
        s->buttonPurchase = UIButton(MenuUi::MakeButton(root->transform(), "Purchase", {0, -220}, {160, 60}, "Buy")->gameObject());
        s->buttonClose = UIButton(MenuUi::MakeButton(root->transform(), "Close", {400, 300}, {60, 60}, "X")->gameObject());
        // Waking and one frame come before the return, so callers can read the finished item list
        // and the selection at once.
        root->SetActive(true);
        engine::Engine::Frame(0.02f);
        return s;
    }
    // A button without an object counts as not shown, so the check also works on a field that was
    // left empty.
    static bool Shown(const UIButton& b) { return b.rootObj && b.rootObj->activeSelf(); }
};

TEST_F(PerkScreen, TheClonedLayoutAddsAnItemNamedAfterEachFurtherPerk) {
    // Five perks and one template make four clones. The template serves perk 0 under its own name
    // Item, which is why the loop below starts at 1 and expects Item1 to Item4.
    Perks({1, 1, 1, 1, 1});
    UIPerkScreen* s = Screen();
    ASSERT_EQ(s->itemList.size(), 5u);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(s->itemList[i].rootObj->name(), "Item" + std::to_string(i));
        EXPECT_EQ(s->itemList[i].linkedPerkIdx, int32_t(i));
    }
    // The first item is selected without any press, and its name is already in the label.
    EXPECT_EQ(s->selectedIdx, 0);
    EXPECT_EQ(s->lbPerkName->text, "Perk0");
}

// The battle's own screen lays its cloned items out eight by four a page; the page buttons turn the pages, within
// the pages there are, and the selection's highlight shows only on its own page.
TEST_F(PerkScreen, TheBattlesScreenPagesItsGridAndThePageButtonsTurnIt) {
    // A page holds 8 x 4 = 32 items, so 40 perks fill one page and leave 8 for the second.
    Perks(std::vector<int32_t>(40, 1));
    engine::GameObject* canvas = MenuUi::Node(nullptr, "Canvas", {683, 384}, MenuUi::ScreenSize);
    UIPerkScreen* s = UIPerkScreen::Build(canvas->transform());
    engine::Engine::Frame(0.02f);
    UIPerkScreen::Show();
    // These 20 frames cover 0.4 seconds, giving the screen time to open before its state is read.
    for (int i = 0; i < 20; ++i) engine::Engine::Frame(0.02f);
    ASSERT_EQ(s->itemList.size(), 40u);
    // Collects the indices of the active items, so a page is compared as a whole: a missing item
    // and a stray one both fail.
    auto shown = [s] {
        std::vector<int> on;
        for (size_t i = 0; i < s->itemList.size(); ++i)
            if (s->itemList[i].rootObj->activeSelf()) on.push_back(int(i));
        return on;
    };
    const engine::Vector3 first = s->itemList[0].rootT->localPosition();
    const engine::Vector3 ninth = s->itemList[9].rootT->localPosition();  // row 1, column 1
    // Index 9 is 8 + 1, so it lies one cell right of and one cell below item 0. Rows go down as y
    // falls, hence the swapped order of the y difference.
    EXPECT_NEAR(ninth.x - first.x, s->cellStep.x, 1e-3f);
    EXPECT_NEAR(first.y - ninth.y, s->cellStep.y, 1e-3f);
    // Index 32 is the first of page two and must take column 0 again instead of carrying on past
    // the 32 cells of the first page.
    EXPECT_NEAR(s->itemList[32].rootT->localPosition().x, first.x, 1e-3f) << "a page starts at the first cell";
    std::vector<int> page0(32), page1(8);
    for (int i = 0; i < 32; ++i) page0[size_t(i)] = i;
    for (int i = 0; i < 8; ++i) page1[size_t(i)] = 32 + i;
    struct Case { UIButton* button; std::vector<int> items; const char* label; bool highlight; };
    // The rows run in order on one screen and each starts from the page the last one left. The
    // first presses nothing and checks the opening state; Previous on the first page and the
    // second Next on the last page must change nothing. Item 0 stays selected, so the highlight
    // belongs to page one.
    for (const Case& c : std::vector<Case>{{nullptr, page0, "1 / 2", true},
                                           {&s->buttonPrevPage, page0, "1 / 2", true},
                                           {&s->buttonNextPage, page1, "2 / 2", false},
                                           {&s->buttonNextPage, page1, "2 / 2", false},
                                           {&s->buttonPrevPage, page0, "1 / 2", true}}) {
        if (c.button) engine::EventSystem::Press(c.button->rootObj.get());
        EXPECT_EQ(shown(), c.items) << c.label;
        EXPECT_EQ(s->lbPage->text, c.label);
        EXPECT_EQ(s->selectHighlightT->gameObject()->activeSelf(), c.highlight) << c.label;
    }
}

TEST_F(PerkScreen, AHandMadeItemNamingNoPerkIsHiddenWithAWarning) {
    Perks({1, 1});
    // The capture has to exist before Screen runs, since the warning is logged while the screen
    // starts.
    engine::LogCapture log;
    UIPerkScreen* s = Screen({1, 77});
    EXPECT_TRUE(log.Contains("No perk with matching prefab found"));
    // The link goes by perk ID and not by position: the first item names ID 1 and so gets index 1,
    // while 77 matches neither of the two perks.
    EXPECT_EQ(s->itemList[0].linkedPerkIdx, 1);
    EXPECT_TRUE(s->itemList[0].rootObj->activeSelf());
    EXPECT_FALSE(s->itemList[1].rootObj->activeSelf());
    ASSERT_TRUE(s->itemList[0].connector);
    // The connector was made as a child of the item and must end up as its sibling.
    EXPECT_EQ(s->itemList[0].connector->transform()->parent(), s->itemList[0].rootT->parent())
        << "the line is drawn behind the items";
}

TEST_F(PerkScreen, APurchaseWithEnoughPointsBuysAndOneWithTooFewChangesNothing) {
    Perks({5, 50, 1});
    // Changed before the screen is built, so the item meets the condition from its start.
    PerkManager::GetPerkFromList(2)->minWave = 5;  // not available before wave 5
    PerkManager::GainRsc(10);
    UIPerkScreen* s = Screen();
    UIPerkScreen::Show();
    struct Case { int item; bool buys; int pointsAfter; int count; std::vector<std::string> invalid; };
    // The rows share one balance and build on each other. Perk 1 costs 50 against 10 points and is
    // refused; perk 0 costs 5 and leaves 5; the last row asks for perk 0 again and must neither
    // charge it twice nor raise the count.
    for (const Case& c : std::vector<Case>{{1, false, 10, 0, {"Insufficient Resource"}},
                                           {0, true, 5, 1, {"Insufficient Resource"}},
                                           {0, false, 5, 1, {"Insufficient Resource"}}}) {
        s->OnItem(s->itemList[size_t(c.item)].rootObj.get(), -1);
        EXPECT_EQ(s->costItemList[0].lbMain->text, c.item == 0 ? "5" : "50");
        s->OnPurchaseButton(nullptr, -1);
        EXPECT_EQ(PerkManager::GetPerkFromList(c.item)->IsPurchased(), c.item == 0) << c.item;
        EXPECT_EQ(PerkManager::GetRsc(), c.pointsAfter) << c.item;
        EXPECT_EQ(s->lbPerkCount->text, "Purchased Perk: " + std::to_string(c.count));
        // The message list is not emptied between rows, so its single entry is the refusal of the
        // first row; the purchase and the repeated one add nothing.
        EXPECT_EQ(invalid, c.invalid);
        if (c.buys) {
            EXPECT_FALSE(Shown(s->buttonPurchase));
        }
    }
    // The bought perk is highlighted, stays pressable and offers no purchase; one not available yet says why,
    // offers no purchase and takes no press.
    s->OnItem(s->itemList[0].rootObj.get(), -1);
    EXPECT_FALSE(Shown(s->buttonPurchase));
    EXPECT_TRUE(s->itemList[0].imgHighlight->gameObject()->activeSelf());
    EXPECT_TRUE(s->itemList[0].button->interactable);
    // Perk 2 costs 1 and 5 points are left, so it is the wave condition and not the price that
    // blocks it.
    s->OnItem(s->itemList[2].rootObj.get(), -1);
    EXPECT_FALSE(Shown(s->buttonPurchase));
    EXPECT_FALSE(s->lbPerkUnavailable->text.empty());
    EXPECT_FALSE(s->itemList[2].button->interactable);
    EXPECT_FALSE(s->itemList[1].imgHighlight->gameObject()->activeSelf());
    // The list gives prefab IDs, and the bought perk's ID is 0, the same as its index.
    EXPECT_EQ(PerkManager::GetPurchasedPrefabIDList(), std::vector<int32_t>{0});
}

TEST_F(PerkScreen, OpeningPausesTheBattleAndClosingBringsBackFastPlay) {
    Perks({1});
    Screen();
    // Set before Show, so that closing has a speed other than the usual 1 to return to.
    engine::TimeScaleArbiter::SetBaseScale(2);
    UIPerkScreen::Show();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    UIPerkScreen::Hide();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    // The base scale is kept by the arbiter and not by the screen, so closing the screen does not
    // undo the 2 set above.
    engine::TimeScaleArbiter::Reset();
}

TEST_F(PerkScreen, WithoutAPerkServiceTheScreenSwitchesItselfOff) {
    // Catalogue is called directly because Perks would also start the battle; the perk exists here
    // but the service does not.
    Catalogue({MakePerk(0, PerkType::ModifyTower)});
    UIPerkScreen* s = Screen();
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Dravik
