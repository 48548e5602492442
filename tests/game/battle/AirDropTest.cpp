// The supply crate: when it flies, the loop it flies, and what a tap or the end of the flight does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "game/battle/AirDrop.h"
#include "game/data/GameRoot.h"
#include "game/progress/LevelDataManager.h"
#include "game/startup/UserData.h"
#include "tests/game/battle/BuildFieldScene.h"

namespace Dravik {
namespace {

using engine::Vector3;
using Tarvel::AirDrop;
using Tarvel::GameModeControl;

// Counts the supply offers the battle opens.
struct CountingOffer : Tarvel::AirDropOffer {
    void OpenPopupAirDrop() override { ++opened; }
    int opened = 0;
};

// Drop puts the crate, its marker button and the counting offer into a battle; the tests then
// announce waves by calling OnNewWave themselves. The raw pointers are set anew by each Drop, so a
// test that rebuilds the battle must fetch its own pointers again too.
class AirDropScene : public BuildField {
protected:
    // A battle of `waves` waves in `mode` for a player whose highest level is `highest`, with platforms at the
    // corners of x -4..4, z 0..6 and the gate at (0, 0, -2).
    void Drop(int waves, GameModeControl mode, int highest) {
        engine::GameObject* userGo = engine::GameObject::Create("UserData");
        levels = userGo->AddComponent<Tarvel::LevelDataManager>();
        levels->levelDatas._highestLevel = highest;
        levels->ControlMode = mode;
        userGo->AddComponent<Tarvel::UserData>()->levelDataManager = levels;
        Field(0);
        spawner->waveList.resize(size_t(waves));
        engine::GameObject* map = engine::GameObject::Create("Map");
        auto* level = map->AddComponent<LevelPrefab>();
        // Two platforms give opposite corners of the ground rectangle, and the third stands inside
        // it one unit higher. The rectangle is 8 by 6, so its perimeter is 2 * (8 + 6) = 28, the
        // path length the loop test expects.
        for (Vector3 p : {Vector3{-4, 0, 0}, Vector3{4, 0, 6}, Vector3{0, 1, 3}})
            Platform(p, 1, 1)->transform()->SetParent(map->transform());
        engine::GameObject* gate = engine::GameObject::Create("Gate");
        gate->transform()->SetPosition({0, 0, -2});
        level->GameBase = gate;
        engine::GameObject* crate = engine::GameObject::Create("Crate");
        crate->SetActive(false);
        engine::GameObject* dropGo = engine::GameObject::Create("AirDrop");
        drop = dropGo->AddComponent<AirDrop>();
        drop->prefab_airdrop = crate;
        marker = engine::GameObject::Create("Marker")->AddComponent<engine::Button>();
        drop->btnAirDrop = marker;
        // A test may call Drop twice on one fixture, and the offer is a fixture member that
        // outlives the battle, so its count has to be cleared here.
        offer.opened = 0;
        // The scope must hold this very object, since the tests read the count from the fixture's
        // member. It is wired before Begin so that it is in place when the battle starts.
        Tarvel::BattleScope().Wire<Tarvel::AirDropOffer>(offer);
        Begin();
    }
    bool MarkerShown() const { return marker->gameObject()->activeSelf(); }

    Tarvel::LevelDataManager* levels = nullptr;
    AirDrop* drop = nullptr;
    engine::Button* marker = nullptr;
    CountingOffer offer;
};

TEST_F(AirDropScene, ACampaignDropFliesWhenAThirdOfItsWavesHaveStarted) {
    struct Case { int waves; GameModeControl mode; int highest; int dropsAt; };
    const Case cases[] = {
        {10, GameModeControl::Tower_Defense, 5, 3},
        {6, GameModeControl::Tower_Defense, 9, 2},
        {2, GameModeControl::Tower_Defense, 9, -1},
        {10, GameModeControl::Gauntlet_Defense, 9, -1},
        {10, GameModeControl::Story_Defense, 9, -1},
        {10, GameModeControl::Tower_Defense, 4, -1},  // below the unlock level
    };
    for (const Case& c : cases) {
        // Each row needs a battle of its own, so the fixture is torn down and set up by hand;
        // gtest's own TearDown ends the last one.
        TearDown();
        SetUp();
        Drop(c.waves, c.mode, c.highest);
        EXPECT_FALSE(MarkerShown());
        int startedAt = -1, starts = 0;
        for (int w = 0; w < c.waves; ++w) {
            Dravik::OnNewWave(w);
            // Waves count from 0. With 10 waves the crate must be in the air right after wave 3 is
            // announced, before a frame runs, and with 6 after wave 2. A startedAt of -1 means
            // that no wave sent it off.
            if (drop->IsFlying() && startedAt < 0) startedAt = w;
            if (drop->IsFlying()) ++starts;
            Frames(1);
        }
        EXPECT_EQ(startedAt, c.dropsAt) << c.waves << " waves, mode " << int(c.mode) << ", level " << c.highest;
        if (c.dropsAt >= 0) {
            EXPECT_TRUE(MarkerShown());
        }
        EXPECT_EQ(offer.opened, 0);
    }
}

TEST_F(AirDropScene, TheLoopStaysOverThePlatformsAndReturnsAboveTheGate) {
    Drop(10, GameModeControl::Tower_Defense, 9);
    EXPECT_FLOAT_EQ(drop->maxPathLenght, 28);
    EXPECT_FLOAT_EQ(drop->maxY, 7);
    EXPECT_EQ(drop->startPos, (Vector3{0, 7, -2}));
    for (int round = 0; round < 20; ++round) {
        drop->GeneratePath();
        const auto& w = drop->waypoints;
        ASSERT_GE(w.size(), 3u);
        EXPECT_EQ(w.front(), drop->startPos);
        EXPECT_EQ(w.back(), drop->startPos);
        float sum = 0, beforeLast = 0;
        // The sum leaves out the closing leg back to the start. With legs of 12, 10 and 8 it runs
        // 12, 22, 30 while beforeLast ends at 22: 30 reaches 28 and 22 does not, so the last point
        // was needed.
        for (size_t i = 1; i + 1 < w.size(); ++i) {
            EXPECT_TRUE(w[i].x >= -4 && w[i].x <= 4 && w[i].z >= 0 && w[i].z <= 6 && w[i].y == 7);
            beforeLast = sum;
            sum += Vector3::Distance(w[i - 1], w[i]);
        }
        EXPECT_GE(sum, 28) << "points are added until their segments reach the perimeter";
        EXPECT_LT(beforeLast, 28) << "and no more";
    }
}

TEST_F(AirDropScene, ATapTakesTheCrateOnceAndAnUntouchedCrateLandsWhereItStarted) {
    Drop(10, GameModeControl::Tower_Defense, 9);
    drop->duration = 2;
    for (int w = 0; w <= 3; ++w) Dravik::OnNewWave(w);
    ASSERT_TRUE(drop->IsFlying());
    engine::GameObject* crate = drop->go_airdrop.get();
    ASSERT_NE(crate, nullptr);
    Frames(25);
    EXPECT_NE(crate->transform()->position(), drop->startPos) << "in flight";
    marker->Click();
    EXPECT_EQ(offer.opened, 1);
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(crate->activeSelf()) << "back in the pool";
    EXPECT_FALSE(drop->gameObject()->activeSelf());
    // These frames run well past the 2 second flight, so an end of flight still pending after the
    // tap would have its chance to open a second offer.
    Frames(200);
    EXPECT_EQ(offer.opened, 1);

    TearDown();
    SetUp();
    Drop(10, GameModeControl::Tower_Defense, 9);
    drop->duration = 2;
    for (int w = 0; w <= 3; ++w) Dravik::OnNewWave(w);
    crate = drop->go_airdrop.get();
    ASSERT_NE(crate, nullptr);
    // The flight must still run after 99 frames and be over after 102, which brackets 2 seconds at
    // a step of about 0.02.
    Frames(99);
    EXPECT_TRUE(drop->IsFlying());
    Frames(3);
    EXPECT_FALSE(drop->IsFlying());
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_LT(Vector3::Distance(crate->transform()->position(), drop->startPos), 1e-3f);
    EXPECT_EQ(offer.opened, 0);
}

}  // namespace
}  // namespace Dravik
