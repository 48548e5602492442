// The menu's side of the game tips: the menu scene has its tip manager, and the menu's panels and tower-group
// pages raise the tip events of the world map, the towers page and each family.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/menus/GameTipMenuSources.h"
#include "game/menus/MenuScene.h"
#include "game/tutorial/GameTipManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

using Ev = GameTipTriggerEnum;

// The same index is asked of two separate mappings. Index 1 is the towers panel in the first and
// the Acid page in the second, so the two must not be mixed up. An index outside the known ones,
// here 5 or -1, gives None and not an error.
TEST(GameTipMenuSources, PanelsAndTowerPagesNameTheirTipEvents) {
    struct Case {
        int index;
        Ev panel, page;
    };
    for (auto [index, panel, page] : std::vector<Case>{{0, Ev::None, Ev::OnTowerTabChange_Mg},
                                                       {1, Ev::OnMenuTowerShowDone, Ev::OnTowerTabChange_Acid},
                                                       {2, Ev::OnMenuMapShowDone, Ev::OnTowerTabChange_Ice},
                                                       {3, Ev::None, Ev::OnTowerTabChange_Cannon},
                                                       {4, Ev::None, Ev::OnTowerTabChange_Thunder},
                                                       {5, Ev::None, Ev::None},
                                                       {-1, Ev::None, Ev::None}}) {
        EXPECT_EQ(GameTipMenuSources::PanelEvent(index), panel) << index;
        EXPECT_EQ(GameTipMenuSources::TowerTabEvent(index), page) << index;
    }
}

class GameTipMenu : public MenuFixture {};

TEST_F(GameTipMenu, TheMenusPanelChangeArmsTheTipOfThatPanel) {
    StartPlayer();
    engine::SceneManager::LoadScene("MenuScene");
    Frames(3);
    GameTipManager* tips = GameTipManager::GetInstance();
    ASSERT_NE(tips, nullptr) << "the menu scene has its tip manager";
    // The row waits for the towers panel and replaces the whole list of loaded tips, so nothing in
    // the game's own table can affect the result.
    GameTipRecord row;
    row.Id = GameTipEnum::UpgradeTowerIngame;
    row.EventTriggerIn = Ev::OnMenuTowerShowDone;
    row.EventTriggerOut = Ev::OnClickButton;
    row.TimePenaltyFromTrigger = 100;
    tips->allTips = {GameTip{GameTip::TipState::Idle, row, -1}};
    // Panel 2 raises OnMenuMapShowDone, which is not this row's trigger. It goes first, while the
    // tip is still Idle, because a tip already in Wait could no longer show that a wrong event is
    // ignored. Panel 1 then raises the matching event.
    MenuScene::OnMenuPanelChangedAction().Invoke(2);
    EXPECT_EQ(tips->allTips[0].State, GameTip::TipState::Idle) << "the world map is another panel";
    MenuScene::OnMenuPanelChangedAction().Invoke(1);
    EXPECT_EQ(tips->allTips[0].State, GameTip::TipState::Wait);
}

}  // namespace
}  // namespace Tarvel
