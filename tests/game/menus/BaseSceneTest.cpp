/*
 * Builds a currency bar by hand and checks how BaseScene fills, lifts and swaps its counters. Item
 * changes reach the texts as soon as the item is set, while popups and the chip counters work by
 * counts of show and hide calls that have to balance. The current scene's name is shared by all
 * scenes: it decides whether the bar stays after the last popup and which bar the coin and gem
 * flights aim at. The droid list of the tower popup is checked here too, for its order by unlock
 * level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/BaseScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupSelectTower.h"
#include "game/menus/UiCanvas.h"
#include "game/data/Tables.h"
#include "game/progress/ItemManager.h"
#include "game/progress/TowerDataManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

class BaseSceneTest : public MenuFixture {
protected:
    // The player has to exist before the scene component is added, because its counters show the
    // player's items. The closing frame lets the new scene start, and the tests then begin from a
    // filled bar.
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
        engine::GameObject* go = engine::GameObject::Create("Controller");
        scene = go->AddComponent<BaseScene>();
        scene->coinGemCanvas = MenuUi::Node(nullptr, "Bar", {0, 0}, {10, 10});
        engine::Text* t = nullptr;
        // MakeButton hands its label back through the shared pointer t, which the next call
        // overwrites, so the lambda copies it into the scene's own field at once.
        auto button = [&](const char* name, engine::Ref<engine::Text>& text) {
            engine::Button* b = MenuUi::MakeButton(scene->coinGemCanvas->transform(), name, {0, 0}, {10, 10}, "", &t);
            text = t;
            return b;
        };
        scene->btnBuyCoin = button("Coin", scene->txtCoin);
        scene->btnBuyGem = button("Gem", scene->txtGem);
        scene->btnBuyPlayCard = button("PlayCard", scene->txtPlayCard);
        scene->btnBuyChip = button("Chip", scene->txtChip);
        scene->btnBuyDroidChip = button("DroidChip", scene->txtDroidChip);
        // Both chip counters start hidden, leaving the play-card counter in the place they share.
        // The chip test counts on this starting state.
        scene->btnBuyChip->gameObject()->SetActive(false);
        scene->btnBuyDroidChip->gameObject()->SetActive(false);
        Frames(1);
    }
    // Reads the object's own switch, so a hidden parent makes no difference to the answer.
    bool Shown(engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    BaseScene* scene = nullptr;
};

TEST_F(BaseSceneTest, ThePlayersCurrenciesShowInShortFormAndOtherItemsLeaveTheBarAlone) {
    EXPECT_EQ(BaseScene::currentSceneName(), SceneName::MenuScene);
    // 1000 is still written in full, while 1500 becomes 1.5K and 2345678 is cut to 2.3M.
    EXPECT_EQ(scene->txtCoin->text, "1000");
    Items().SetItem(ItemID::Coin, 1500);
    Items().SetItem(ItemID::Gem, 2345678);
    EXPECT_EQ(scene->txtCoin->text, "1.5K");
    EXPECT_EQ(scene->txtGem->text, "2.3M");
    // A marker text is put in the chip counter. Any refresh caused by the booster would write a
    // number over it.
    scene->txtChip->text = "untouched";
    Items().SetItem(ItemID::Booster_Freeze, 3);
    EXPECT_EQ(scene->txtChip->text, "untouched");
}

TEST_F(BaseSceneTest, PopupsLiftTheBarUntilTheLastOneLetsGo) {
    struct Case {
        SceneName scene;
        bool shownAfter;
    };
    for (auto [sceneName, shownAfter] : std::vector<Case>{{SceneName::MenuScene, true}, {SceneName::GameScene, false}}) {
        // currentSceneName gives a reference, so the test can pretend to be in the battle without
        // loading it.
        BaseScene::currentSceneName() = sceneName;
        scene->ShowTopMenuInPopup();
        scene->ShowTopMenuInPopup();
        EXPECT_EQ(UiCanvas::SortingOrder(scene->coinGemCanvas.get()), 30);
        EXPECT_FALSE(scene->btnBuyGem->interactable);
        // Two popups asked for the bar and one has let go, so the count is 1 and the bar must stay
        // lifted at order 30 with its buttons off.
        scene->HideTopMenuInPopup();
        EXPECT_EQ(UiCanvas::SortingOrder(scene->coinGemCanvas.get()), 30);
        scene->HideTopMenuInPopup();
        // Without the floor at 0 the count would go to -1, and the next popup would bring it just
        // to 0 and leave the bar down.
        scene->HideTopMenuInPopup();  // one too many keeps the count at 0
        EXPECT_EQ(scene->showTopMenuCount(), 0);
        EXPECT_EQ(UiCanvas::SortingOrder(scene->coinGemCanvas.get()), 11);
        EXPECT_TRUE(scene->btnBuyGem->interactable);
        EXPECT_EQ(scene->coinGemCanvas->activeSelf(), shownAfter);
        // In the game scene the bar is hidden after the last popup, so it is switched on again to
        // leave the same state after every case.
        scene->coinGemCanvas->SetActive(true);
    }
}

TEST_F(BaseSceneTest, ChipCountersTakeTheSharedPlaceAndGiveItBack) {
    // With true each call adds one, so after two calls one HideChip still leaves the counter
    // showing. With false the count is set to 1 whatever it was, and a single HideChip then clears
    // it.
    scene->ShowChip(true);
    scene->ShowChip(true);
    EXPECT_TRUE(Shown(scene->btnBuyChip));
    EXPECT_FALSE(Shown(scene->btnBuyPlayCard));
    scene->HideChip();
    EXPECT_TRUE(Shown(scene->btnBuyChip));
    scene->ShowChip(false);  // forces the count to 1
    scene->HideChip();
    EXPECT_FALSE(Shown(scene->btnBuyChip));
    EXPECT_TRUE(Shown(scene->btnBuyPlayCard));
    // The droid-chip counter over the chip counter gives the place back to the chip counter.
    scene->ShowChip(false);
    scene->ShowDroidChip(false);
    EXPECT_TRUE(Shown(scene->btnBuyDroidChip));
    EXPECT_FALSE(Shown(scene->btnBuyChip));
    // The play-card counter must stay hidden here, because the chip counter still holds its own
    // count of 1 from before the droid-chip counter came over it.
    scene->HideDroidChip();
    EXPECT_TRUE(Shown(scene->btnBuyChip));
    EXPECT_FALSE(Shown(scene->btnBuyPlayCard));
}

TEST_F(BaseSceneTest, TheDroidListPutsLowerUnlockLevelsFirst) {
    engine::GameObject* go = engine::GameObject::Create("DroidList");
    // The object is kept inactive while the group and the label are set, so the list finds both in
    // place when it wakes and fills itself.
    go->SetActive(false);
    auto* list = go->AddComponent<PopupTurretGroup>();
    list->groupId = TowerGroupId::Droid;
    list->txtGroupName = MenuUi::Label(go->transform(), "Name", {0, 0}, {10, 10}, "");
    go->SetActive(true);
    Frames(1);
    // An empty list would pass the loop below without comparing anything.
    ASSERT_FALSE(list->allTowerDatas.empty());
    EXPECT_EQ(list->txtGroupName->text, "Droid");
    TowerTable& table = Tables::Instance().Tower();
    // Comparing neighbours is enough to prove the whole order. Equal unlock levels are allowed to
    // stand side by side.
    for (size_t i = 1; i < list->allTowerDatas.size(); ++i)
        EXPECT_LE(table.Get(list->allTowerDatas[i - 1]->id)->UnlockCampaignLevel,
                  table.Get(list->allTowerDatas[i]->id)->UnlockCampaignLevel);
}

}  // namespace
}  // namespace Tarvel

namespace Tarvel {
namespace {

TEST_F(BaseSceneTest, FlightsAimAtTheBarOfTheSceneThatShowsThem) {
    scene->tfCoin = MenuUi::Node(nullptr, "MenuCoin", {0, 0}, {1, 1})->transform();
    scene->tfGem = MenuUi::Node(nullptr, "MenuGem", {0, 0}, {1, 1})->transform();
    auto* battle = engine::GameObject::Create("Battle")->AddComponent<BaseScene>();
    // The name is set before the frame runs, and after that frame the new scene has made it the
    // current one. From then on two scenes are alive, each with its own coin and gem targets.
    battle->sceneName = SceneName::GameScene;
    battle->tfCoin = MenuUi::Node(nullptr, "BattleCoin", {0, 0}, {1, 1})->transform();
    battle->tfGem = MenuUi::Node(nullptr, "BattleGem", {0, 0}, {1, 1})->transform();
    Frames(1);
    ASSERT_EQ(BaseScene::currentSceneName(), SceneName::GameScene);
    EXPECT_EQ(BaseScene::GetTfCoin(), battle->tfCoin.get());
    EXPECT_EQ(BaseScene::GetTfGem(), battle->tfGem.get());
    // Only the name changes and both scenes stay alive, so the targets must be looked up by the
    // current name and not taken from the scene that started last.
    BaseScene::currentSceneName() = SceneName::MenuScene;
    EXPECT_EQ(BaseScene::GetTfCoin(), scene->tfCoin.get());
    EXPECT_EQ(BaseScene::GetTfGem(), scene->tfGem.get());
}

}  // namespace
}  // namespace Tarvel
