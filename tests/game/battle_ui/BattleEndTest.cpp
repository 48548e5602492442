/*
 * Ends a battle by hand and follows what the player meets next: the popup, the level records, the
 * rewards and the way back to the menu. The fixture puts a GameControl and a UIControl into the
 * menu world, and End picks the mode and the remaining life before it calls EndGame. That life
 * decides the result, 0 for a loss and 10 for a win. The tests then look at the popup manager, the
 * records of the level played and the active scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GameControl.h"
#include "game/battle_ui/BattleUi.h"
#include "game/composition/Composition.h"
#include "game/battle_ui/UIControl.h"
#include "game/combat/Dravik.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/PopupChests.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

using Dravik::GameControl;

std::string ActiveScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    // With no active scene the name is empty, so a comparison fails with a message instead of
    // reading through null.
    return s ? s->name() : "";
}

class BattleEndFlow : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Composition::Assemble();
        StartPlayer();
        auto* go = engine::GameObject::Create("Framework");
        game = go->AddComponent<GameControl>();
        control = engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
        // The new components get their first frames before the state is set, so their start-up
        // cannot overwrite Playing.
        Frames(2);
        game->gameState = GameControl::GameState::Playing;
    }
    void TearDown() override {
        MenuFixture::TearDown();
    }
    // Mode and life must be in place before EndGame, which reads them to judge the battle. The
    // frames afterwards give the popup time to open.
    void End(GameModeControl mode, int life) {
        Levels().ControlMode = mode;
        game->life = life;
        GameControl::EndGame();
        Frames(3);
    }
    LevelDataManager& Levels() { return *UserData::Instance()->levelDataManager; }
    GameControl* game = nullptr;
    UIControl* control = nullptr;
};

TEST_F(BattleEndFlow, ACampaignWinOpensTheWinPopup) {
    End(GameModeControl::Tower_Defense, 10);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupGameWin));
    // No level was chosen, so the win is booked on level 0.
    EXPECT_EQ(Levels().GetLevelData(0)->winCount, 1);
}

TEST_F(BattleEndFlow, ALostCampaignCountsAFailureAndEveryCloseLeadsToTheMenu) {
    End(GameModeControl::Tower_Defense, 0);
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupGameLose));
    EXPECT_EQ(Levels().GetLevelData(0)->failedCount, 1);
    EXPECT_EQ(Levels().GetLevelData(0)->winCount, 0);
    popups->CloseCurrentPopup();  // as the back key does
    // Leaving for the menu takes some time, so the scene is checked after two seconds and not
    // straight after the close.
    Seconds(2.0f);
    EXPECT_EQ(ActiveScene(), "MenuScene");
}

TEST_F(BattleEndFlow, ALostQuestShowsItsBoxAndClosingItAnyWayLeadsToTheMenu) {
    End(GameModeControl::Story_Defense, 0);
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupMessage));
    auto* box = static_cast<PopupMessage*>(popups->GetPopup(PopupID::PopupMessage));
    EXPECT_EQ(box->txtTitle->text, "You Lose!");
    EXPECT_EQ(box->txtMessage->text, "You have failed the mission!");
    box->btnClose->Click();  // neither OK nor No
    Seconds(2.0f);
    EXPECT_EQ(ActiveScene(), "MenuScene");
    EXPECT_EQ(Levels().GetLevelData(0)->failedCount, 0) << "a quest keeps out of the campaign's records";
}

TEST_F(BattleEndFlow, AFirstBossWinOffersThePickACardRewardBeforeTheWinPopupAndAReplayDoesNot) {
    // Creates the records up to level 9, so that it can be played with no win on it yet. The
    // reward depends on this being the first win.
    for (int level = 1; level <= 9; ++level) Levels().NewLevelData(level);
    Levels().playingLevel(9);  // a boss level
    End(GameModeControl::Tower_Defense, 10);
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupRandomReward));
    EXPECT_FALSE(popups->IsPopupActive(PopupID::PopupGameWin)) << "the pick-a-card reward comes first";
    auto* reward = static_cast<PopupRandomReward*>(popups->GetPopup(PopupID::PopupRandomReward));
    EXPECT_EQ(reward->location, "PopupRandomReward_levelBoss");
    Seconds(4.0f);  // the chest deals its three cards
    ASSERT_EQ(reward->hideCards.size(), 3u);
    // Read after the cards are dealt and before the pick, so the difference below is the prize
    // alone.
    int32_t coins = Items().Item(ItemID::Coin), gems = Items().Item(ItemID::Gem);
    reward->hideCards[0]->btnOpen->Click();  // the free pick
    ASSERT_EQ(reward->claimedItems.size(), 1u);
    const ItemValue& won = reward->claimedItems[0];
    // Coins and gems are summed so one check covers any prize. A prize of 500 coins must raise the
    // sum by 500, and a prize of another kind must leave it unchanged.
    EXPECT_EQ(Items().Item(ItemID::Coin) + Items().Item(ItemID::Gem) - coins - gems,
              won.item == ItemID::Coin || won.item == ItemID::Gem ? won.value : 0);
    reward->btnClose->Click();
    Seconds(3.5f);  // the two other prizes are shown, then the popup closes
    EXPECT_FALSE(popups->IsPopupActive(PopupID::PopupRandomReward));
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupGameWin));

    // Hides the win popup of the first battle. Otherwise the last check would pass without the
    // replay opening one.
    popups->GetPopup(PopupID::PopupGameWin)->gameObject()->SetActive(false);
    Levels().playingLevel(9);
    // The first EndGame finished the battle, so it is set to Playing again before it can end a
    // second time.
    game->gameState = GameControl::GameState::Playing;
    End(GameModeControl::Tower_Defense, 10);
    EXPECT_FALSE(popups->IsPopupActive(PopupID::PopupRandomReward));
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupGameWin));
}

TEST_F(BattleEndFlow, ALostGauntletRunOpensTheWinPopup) {
    // Zero life is a loss, yet this mode has no lose popup of its own: the win popup shows the
    // result of the run.
    End(GameModeControl::Gauntlet_Defense, 0);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupGameWin));
}

}  // namespace
}  // namespace Tarvel
