// The first campaign level opened the way the menus open it: its platforms take taps, show what can be built,
// and build what they offer; the scene carries the selection and the supply drop.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/AirDrop.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/SelectControl.h"
#include "game/battle/SelectInfo.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitTower.h"
#include "game/combat/CombatField.h"
#include "game/data/GameRoot.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {

class BuildOnOpenedBattle : public BattleWorldFixture {
protected:
    void TearDown() override {
        BattleWorldFixture::TearDown();
    }
    // The shown platforms whose first node is free and which offer a tower.
    static std::vector<BuildPlatform*> FreePlatforms(QuorGameControl* q) {
        std::vector<BuildPlatform*> out;
        for (BuildPlatform* bp : q->platforms())
            if (bp->gameObject()->activeInHierarchy() && bp->GetNode(0) && !bp->GetNode(0)->GetTower() &&
                QuorBattle::GetTowerPrebuilt(bp))
                out.push_back(bp);
        return out;
    }
};

TEST_F(BuildOnOpenedBattle, EveryShownPlatformTakesTapsAndShowsItsTowerWhenItCanBePaid) {
    Player();
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    // The gold arrives while the holograms are still being made (over three frames).
    RscManager::GainRsc(std::vector<int>{5000});
    Frames(4);
    int shown = 0;
    for (BuildPlatform* bp : q->platforms()) {
        if (!bp->gameObject()->activeInHierarchy()) continue;
        ++shown;
        auto* box = bp->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << bp->gameObject()->name();
        EXPECT_EQ(bp->gameObject()->layer(), Dravik::GetLayerPlatform());
        BuildPlatformMoneyCheck* display = bp->buildChecker();
        ASSERT_NE(display, nullptr) << bp->gameObject()->name();
        EXPECT_EQ(display->clickHitbox.get(), box);
        const bool free = !bp->GetNode(0)->GetTower() && QuorBattle::GetTowerPrebuilt(bp);
        EXPECT_EQ(display->isEnableBuild, free) << bp->gameObject()->name();
        if (free) {
            ASSERT_NE(display->preview, nullptr);
            EXPECT_TRUE(display->preview->gameObject()->activeSelf());
            EXPECT_EQ(display->preview->prefabID, QuorBattle::GetTowerPrebuilt(bp)->prefabID);
        }
    }
    EXPECT_GT(shown, 1);
}

TEST_F(BuildOnOpenedBattle, ATapAtAFreeNodeFindsItAndBuildingThereChargesAndHidesTheHologram) {
    Player();
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    RscManager::GainRsc(std::vector<int>{5000});
    Frames(4);
    engine::Physics::SyncTransforms();
    engine::Camera* cam = CameraControl::GetMainCam();
    ASSERT_NE(cam, nullptr);
    const std::vector<BuildPlatform*> free = FreePlatforms(q);
    ASSERT_FALSE(free.empty());
    // The battle input's query: a sphere of radius 1 along the ray.
    for (BuildPlatform* bp : free) {
        const engine::Vector3 screen = cam->WorldToScreenPoint(bp->GetNode(0)->GetPos());
        std::shared_ptr<SelectInfo> info = TowerManager::GetSelectInfo(screen, -1, 1, 1);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(info->HasValidPoint()) << bp->gameObject()->name() << ": " << info->invalidText;
        EXPECT_EQ(info->platform.get(), bp) << bp->gameObject()->name();
        EXPECT_EQ(info->nodeID, 0);
        EXPECT_TRUE(info->AvailableForBuild());
        EXPECT_TRUE(info->CanBuildTower(QuorBattle::GetTowerPrebuilt(bp)->prefabID));
    }

    BuildPlatform* bp = free.front();
    UnitTower* tmpl = QuorBattle::GetTowerPrebuilt(bp);
    const int before = RscManager::GetResourceList()[0];
    const int cost = int(tmpl->GetCost(-1).at(0));
    ASSERT_GT(cost, 0);
    UnitTower* tower = TowerManager::BuildTower(tmpl, bp, 0, true);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(RscManager::GetResourceList()[0], before - cost);
    EXPECT_EQ(bp->GetNode(0)->GetTower(), tower);
    Frames(2);
    BuildPlatformMoneyCheck* display = bp->buildChecker();
    EXPECT_FALSE(display->isEnableBuild);
    EXPECT_FALSE(display->preview->gameObject()->activeSelf());
    // The node now holds a tower: a tap there offers nothing to build.
    std::shared_ptr<SelectInfo> again =
        TowerManager::GetSelectInfo(cam->WorldToScreenPoint(bp->GetNode(0)->GetPos()), -1, 1, 1);
    EXPECT_EQ(again->platform.get(), bp);
    EXPECT_FALSE(again->AvailableForBuild());
}

TEST_F(BuildOnOpenedBattle, TheSceneHasTheSelectionTheSupplyDropAndTheCreepsHooks) {
    Player();
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    SelectControl* select = SelectControl::GetInstance();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->rIndicator && select->nIndicator);
    EXPECT_FALSE(select->nIndicator->activeSelf());
    ASSERT_TRUE(Tarvel::AirDrop::HasInstance());
    Tarvel::AirDrop* drop = Tarvel::AirDrop::Instance();
    ASSERT_TRUE(drop->prefab_airdrop && drop->btnAirDrop && drop->canvasAirDrop && drop->parentRect);
    EXPECT_FALSE(drop->btnAirDrop->gameObject()->activeSelf());
    EXPECT_TRUE(drop->waypoints.empty()) << "locked for a fresh player";

    CombatField* field = CombatField::Current();
    ASSERT_NE(field, nullptr);
    q->WaveIdxOffsetCreepHpLevel = 0.25f;
    EXPECT_FLOAT_EQ(field->WaveIdxOffsetCreepHpLevel(), 0.25f);
}

// A player past the drop's unlock level: the crate flies over the level when a third of its waves have started,
// its marker stands over it on the screen, and a tap on the marker takes it and opens the offer.
TEST_F(BuildOnOpenedBattle, AnUnlockedDropFliesOverTheLevelWithItsMarkerOnScreenAndATapTakesIt) {
    LevelData().levelDatas._highestLevel = 10;
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    Tarvel::AirDrop* drop = Tarvel::AirDrop::Instance();
    ASSERT_NE(drop, nullptr);
    struct CountingOffer : Tarvel::AirDropOffer {
        void OpenPopupAirDrop() override { ++opened; }
        int opened = 0;
    } offer;
    Tarvel::BattleScope().Wire<Tarvel::AirDropOffer>(offer);
    ASSERT_GT(drop->waveCount, 2);
    drop->OnNewWave(0);
    drop->OnNewWave(drop->waveCount / 3);
    ASSERT_TRUE(drop->IsFlying());
    ASSERT_TRUE(drop->go_airdrop && drop->go_airdrop->activeInHierarchy());
    EXPECT_TRUE(drop->btnAirDrop->gameObject()->activeInHierarchy());
    Frames(30);
    const engine::Vector3 at = drop->canvasAirDrop->transform()->localPosition();
    EXPECT_TRUE(at.x >= 0 && at.x <= engine::Canvas::referenceWidth && at.y >= 0 &&
                at.y <= engine::Canvas::referenceHeight)
        << at.x << ", " << at.y;
    drop->btnAirDrop->Click();
    EXPECT_EQ(offer.opened, 1);
    EXPECT_FALSE(drop->IsFlying());
    Tarvel::BattleScope().Unwire<Tarvel::AirDropOffer>(&offer);
}

}  // namespace Dravik
