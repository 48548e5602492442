/*
 * Checks the decisions behind two pieces of battle input: which popup follows the end of a battle,
 * and what happens when towers are swapped between platforms. The popup choice, the boss reward
 * and the swap fee are static functions of UIControl, so they are tested without a scene. The swap
 * tests build platforms and towers on the BattleScene fixture, call SwapPlatforms, and then
 * compare the towers on the nodes, the gold and the returned result. A refused swap must leave
 * both towers and gold as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/GameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle_ui/UIControl.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitMainBase.h"
#include "tests/game/battle/BattleScene.h"

namespace Tarvel {
namespace {

using Dravik::BuildPlatform;
using Dravik::GameControl;
using Dravik::RouteMap;

TEST(BattleEnd, OpensThePopupOfItsControlModeAndResult) {
    using E = UIControl::EndPopup;
    // The boss flag counts only for a won Tower_Defense battle, so a loss with the flag set still
    // opens the lose popup. A mode value outside the three handled ones opens nothing.
    struct Case { GameModeControl control; bool won; bool bossFirstWin; E popup; };
    const std::vector<Case> cases{
        {GameModeControl::Tower_Defense, true, false, E::Win},
        {GameModeControl::Tower_Defense, true, true, E::RandomRewardThenWin},
        {GameModeControl::Tower_Defense, false, false, E::Lose},
        {GameModeControl::Tower_Defense, false, true, E::Lose},
        {GameModeControl::Gauntlet_Defense, true, false, E::Win},
        {GameModeControl::Gauntlet_Defense, false, false, E::Win},  // the win popup handles a lost run
        {GameModeControl::Story_Defense, true, false, E::Win},
        {GameModeControl::Story_Defense, false, false, E::QuestLostBox},
        {GameModeControl(7), true, false, E::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIControl::EndPopupFor(c.control, c.won, c.bossFirstWin), c.popup)
            << int(c.control) << " won " << c.won << " boss " << c.bossFirstWin;
}

TEST(BattleEnd, TheBossRewardOffersCoinsInFiftiesGemsAndOnePart) {
    // The amounts are drawn at random, so the ranges are checked over 50 draws. Coins are
    // multiples of 50 from 3000 to 5950 and gems run from 10 to 29.
    for (int i = 0; i < 50; ++i) {
        auto entries = UIControl::BossRewardEntries(10);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].item, ItemID::Coin);
        EXPECT_EQ(entries[0].value % 50, 0);
        EXPECT_GE(entries[0].value, 3000);
        EXPECT_LT(entries[0].value, 6000);
        EXPECT_EQ(entries[1].item, ItemID::Gem);
        EXPECT_GE(entries[1].value, 10);
        EXPECT_LT(entries[1].value, 30);
    }
}

class TowerSwap : public Dravik::BattleScene {
protected:
    // Two platforms with the control on a started or waiting battle holding `gold`.
    void Field(int gold, bool started) {
        Framework(gold, 10);
        Begin();
        game->gameState = started ? GameControl::GameState::Playing : GameControl::GameState::Init;
        // Must run before Put, which takes the first tower of the buildable list.
        Dravik::TowerManager::LoadBuildableList({});
        a = RouteMap::Platform({0, 0, 0}, 1, 1, "A");
        b = RouteMap::Platform({4, 0, 0}, 1, 1, "B");
        control = engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
        Frames(1);
        // Set after the control's first frame, so its start-up cannot replace the fee the cases
        // count on.
        control->_switchTowerFee = 10;
    }
    // Builds the first buildable tower on node 0, the same node that On reads.
    Dravik::Unit* Put(BuildPlatform* p) {
        return Dravik::TowerManager::BuildTower(Dravik::TowerManager::GetBuildableList().front(), p, 0, false);
    }
    static Dravik::Unit* On(BuildPlatform* p) { return p->GetNode(0)->GetTower(); }
    BuildPlatform* a = nullptr;
    BuildPlatform* b = nullptr;
    UIControl* control = nullptr;
};

TEST(SwapFee, IsTheFeePerTowerMovedAndFreeBeforeTheFirstWave) {
    struct Case { int towers; bool started; float fee; };
    // The fee is multiplied by the towers that move, so 10 becomes 20 for two and 0 for none. A
    // battle that has not started makes it 0 whatever the number of towers.
    for (auto [towers, started, fee] : std::vector<Case>{{2, true, 20}, {1, true, 10}, {0, true, 0}, {2, false, 0}})
        EXPECT_FLOAT_EQ(UIControl::SwapFee(10, towers, started), fee) << towers << " started " << started;
}

TEST_F(TowerSwap, MovingTowersCostsGoldPerTowerAndExchangesThePlatformsTowers) {
    struct Case { bool towerOnA; bool towerOnB; bool started; int gold; bool ok; int goldAfter; };
    const std::vector<Case> cases{
        {true, true, true, 100, true, 80},    // two towers moved
        {true, false, true, 100, true, 90},   // one tower onto an empty platform
        {false, false, true, 100, true, 100}, // empty onto empty
        {true, true, false, 0, true, 0},      // before the first wave: free
        {true, true, true, 15, false, 15},    // too little gold: nothing moves
    };
    for (const Case& c : cases) {
        ResetBattle();
        Field(c.gold, c.started);
        Dravik::Unit* onA = c.towerOnA ? Put(a) : nullptr;
        Dravik::Unit* onB = c.towerOnB ? Put(b) : nullptr;
        // Written straight into the list after the towers are built, so the swap starts from
        // exactly this amount.
        Dravik::RscManager::GetResourceList()[0] = c.gold;
        EXPECT_EQ(control->SwapPlatforms(a, b), c.ok) << "case gold " << c.gold;
        EXPECT_EQ(Dravik::RscManager::GetResourceList()[0], c.goldAfter) << "case gold " << c.gold;
        // After a swap each platform holds what stood on the other, and a null pointer stands for
        // an empty node. After a refusal both keep their own tower.
        EXPECT_EQ(On(a), c.ok ? onB : onA);
        EXPECT_EQ(On(b), c.ok ? onA : onB);
        // Wipes the engine and the combat state, then registers the types and creates the pool and
        // the hub again, because the next case builds its field on them. The objects have to come
        // after the reset, which would remove them.
        engine::Engine::Reset();
        Dravik::ResetCombatState();
        Dravik::RegisterCombatTypes();
        engine::GameObject::Create("PoolManager")->AddComponent<ObjectPoolManager>();
        engine::GameObject::Create("Hub")->AddComponent<Dravik::Dravik>();
    }
}

TEST_F(TowerSwap, TheSwappedTowersJumpToTheirNewNodesTheDisplacedOneInAnArc) {
    Field(100, true);
    Dravik::Unit* onA = Put(a);
    Dravik::Unit* onB = Put(b);
    ASSERT_TRUE(control->SwapPlatforms(a, b));
    const engine::Vector3 nodeA = a->GetNode(0)->GetPos();
    const engine::Vector3 nodeB = b->GetNode(0)->GetPos();
    // Starts far below any real height, so the first frame already replaces it.
    float highest = -1e9f;
    // Twenty frames of 0.02 make 0.4 seconds, by which time both towers must have landed. The
    // height is sampled every frame because the arc is over when the final positions are checked.
    for (int i = 0; i < 20; ++i) {
        engine::Engine::Frame(0.02f);
        highest = std::max(highest, onB->transform()->position().y);
    }
    EXPECT_GT(highest, nodeA.y + 1) << "the displaced tower hops over with a height of 2";
    EXPECT_LT((onA->transform()->position() - nodeB).magnitude(), 0.01f);
    EXPECT_LT((onB->transform()->position() - nodeA).magnitude(), 0.01f);
}

TEST_F(TowerSwap, TheGateNeverMovesAndAPlatformDoesNotSwapWithItself) {
    Field(100, true);
    Dravik::Unit* tower = Put(a);
    EXPECT_FALSE(control->SwapPlatforms(a, a));
    auto* gate = engine::GameObject::Create("Gate")->AddComponent<Dravik::UnitMainBase>();
    // Puts the gate on the node directly, without the buildable list. The swap is then tried in
    // both directions, since the gate must stay whether it is the one dragged or the one
    // displaced.
    b->BuildTower(0, gate);
    EXPECT_FALSE(control->SwapPlatforms(a, b));
    EXPECT_FALSE(control->SwapPlatforms(b, a));
    EXPECT_EQ(On(a), tower);
    EXPECT_EQ(On(b), gate);
    EXPECT_EQ(Dravik::RscManager::GetResourceList()[0], 100);
}

TEST_F(TowerSwap, OnWiderPlatformsTheTowersOfTheNodesPressedAndReleasedOnAreSwapped) {
    // Field is not used here because it makes platforms with a single node, so a and b stay null
    // and the same set-up steps are repeated with wider ones.
    Framework(100, 10);
    Begin();
    game->gameState = GameControl::GameState::Playing;
    Dravik::TowerManager::LoadBuildableList({});
    BuildPlatform* wide = RouteMap::Platform({0, 0, 0}, 3, 1, "Wide");
    BuildPlatform* other = RouteMap::Platform({6, 0, 0}, 2, 1, "Other");
    control = engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
    Frames(1);
    control->_switchTowerFee = 10;
    auto* tmpl = Dravik::TowerManager::GetBuildableList().front();
    Dravik::Unit* left = Dravik::TowerManager::BuildTower(tmpl, wide, 0, false);
    Dravik::Unit* right = Dravik::TowerManager::BuildTower(tmpl, wide, 2, false);
    ASSERT_TRUE(left && right);
    // The last two arguments are the nodes on the first and the second platform. The tower on node
    // 2 of the wide one goes to node 1 of the other, which is empty, so one tower moves and 100
    // gold becomes 90.
    EXPECT_TRUE(control->SwapPlatforms(wide, other, 2, 1));
    EXPECT_EQ(wide->GetNode(0)->GetTower(), left) << "the other tower of the platform stays";
    EXPECT_EQ(wide->GetNode(2)->GetTower(), nullptr);
    EXPECT_EQ(other->GetNode(1)->GetTower(), right);
    EXPECT_EQ(Dravik::RscManager::GetResourceList()[0], 90) << "one tower moved";
    // Node 7 lies beyond the three nodes of the wide platform, and the swap is refused.
    EXPECT_FALSE(control->SwapPlatforms(wide, other, 7, 0)) << "no such node";
}

}  // namespace
}  // namespace Tarvel
