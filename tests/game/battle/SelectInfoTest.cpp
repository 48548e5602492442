// Build points under taps and drags, the templates each allows, and the selection with its markers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/battle/Path.h"
#include "tests/game/battle/BuildFieldScene.h"
#include "tests/game/battle/RouteScene.h"

namespace Dravik {
namespace {

using engine::Vector3;

class SelectScene : public BuildField {};

TEST_F(SelectScene, TapsFindThePlatformNodeOrSayWhyNot) {
    Field(0);
    BuildPlatform* bp = Platform({0, 0, 0}, 3, 1);
    Begin();
    struct Case { Vector3 at; bool terrain; float raySize; bool valid; bool worldPoint; int node; };
    const Case cases[] = {
        {{1.1f, 0, 0.2f}, true, 0, true, true, 2},
        {{-0.9f, 0, 0}, true, 0, true, true, 0},
        {{0, 0, 6}, true, 0, false, true, -1},    // open terrain: the point all the same
        {{0, 0, 6}, false, 0, false, false, -1},  // platforms only: nothing
        {{0, 0, 1.2f}, false, 1, true, true, 1},  // a sphere of 1 catches a tap beside the platform
    };
    for (const Case& c : cases) {
        manager->raycastForTerrain = c.terrain;
        auto info = Query(c.at, -1, c.raySize);
        EXPECT_EQ(info->HasValidPoint(), c.valid) << c.at.x << "," << c.at.z;
        EXPECT_EQ(info->HasWorldPoint(), c.worldPoint) << c.at.x << "," << c.at.z;
        if (c.valid) {
            EXPECT_EQ(info->platform.get(), bp);
            EXPECT_EQ(info->nodeID, c.node);
            EXPECT_EQ(info->GetPos(), bp->GetNode(c.node)->GetPos());
            EXPECT_TRUE(info->AvailableForBuild());
            EXPECT_EQ(info->GetBuildableList().size(), TowerManager::GetBuildableList().size());
        } else {
            EXPECT_EQ(info->invalidText, "No platform has been found");
            if (c.worldPoint) {
                EXPECT_NEAR(info->GetPos().z, 6, 1e-3f);
            }
        }
    }
}

TEST_F(SelectScene, ANodeWithATowerOffersNothing) {
    Field(0);
    BuildPlatform* bp = Platform({0, 0, 0}, 1, 1);
    Begin();
    UnitTower* t = TowerManager::BuildTower(TowerTemplate("Mg_1"), bp, 0, false);
    ASSERT_NE(t, nullptr);
    auto info = Query({0, 0, 0});
    EXPECT_TRUE(info->HasValidPoint());
    EXPECT_FALSE(info->AvailableForBuild());
    EXPECT_TRUE(info->GetBuildableList().empty());
    EXPECT_EQ(info->GetTower(), t);
}

// What a free node allows: no template at its limit in the battle, one template less per id the platform
// excludes (an id twice takes two), and only mines where a tower would close the creeps' last way.
TEST_F(SelectScene, TheBuildableListFollowsLimitsExclusionsAndTheCreepsWay) {
    UnitTower* mg = TowerTemplate("Mg_1");
    UnitTower* ice = TowerTemplate("Ice_1");
    ASSERT_TRUE(mg && ice);
    ice->towerType = UnitTower::TowerType::Mine;
    Field(0, AllBut({"Mg_1", "Ice_1"}));
    BuildPlatform* across = RouteMap::Platform({0, 0, 0}, 1, 3);
    Path* route = RouteMap::Route("Across", {RouteMap::Point({-3, 0, 0}), across->transform(), RouteMap::Point({3, 0, 0})});
    Path::Init({route});
    BuildPlatform* aside = Platform({0, 0, 8}, 1, 1);
    Begin();
    TowerManager::AddBuildable(mg->prefabID, -1);  // a second entry of the same template
    using List = std::vector<UnitTower*>;
    ASSERT_EQ(TowerManager::GetBuildableList(), (List{mg, ice, mg}));
    struct Case { std::vector<int32_t> excluded; List want; };
    for (const Case& c : std::vector<Case>{{{}, {mg, ice, mg}}, {{mg->prefabID}, {ice, mg}},
                                           {{mg->prefabID, mg->prefabID}, {ice}}, {{ice->prefabID, 12345}, {mg, mg}}}) {
        aside->unavailablePrefabIDList = c.excluded;
        EXPECT_EQ(SelectInfo(aside, 0).GetBuildableList(), c.want) << c.excluded.size();
    }
    aside->unavailablePrefabIDList.clear();
    mg->limitInScene = 1;
    ASSERT_NE(TowerManager::BuildTower(mg, across, 0, false), nullptr);
    EXPECT_EQ(SelectInfo(aside, 0).GetBuildableList(), (List{ice})) << "the one allowed stands";
    mg->limitInScene = 0;
    ASSERT_NE(TowerManager::BuildTower(mg, across, 2, false), nullptr);
    SelectInfo last(across, 1);
    EXPECT_TRUE(last.PathBlocked());
    EXPECT_EQ(last.GetBuildableList(), (List{ice}));
    EXPECT_TRUE(last.CanBuildTower(ice->prefabID));
    EXPECT_FALSE(last.CanBuildTower(mg->prefabID));
}

// A drag keeps its result while it stays on one node of one platform; the same node number on another platform
// is a new result for that platform.
TEST_F(SelectScene, ADragResultIsKeptOnlyForTheSamePlatformAndNode) {
    Field(100000);
    BuildPlatform* a = Platform({-3, 0, 0}, 1, 1);
    BuildPlatform* b = Platform({3, 0, 0}, 1, 1);
    Begin();
    TowerManager::CreateDragNDropTower(TowerTemplate("Mg_1"));
    const int id = TowerManager::S().dndInstanceID;
    Frames(10);
    PointerTo({-3, 0, 0});
    Frames(1);
    std::shared_ptr<SelectInfo> first = TowerManager::GetDragSelectInfo();
    ASSERT_TRUE(first && first->platform.get() == a);
    EXPECT_EQ(Query({-3.1f, 0, 0.1f}, id), first);
    PointerTo({3, 0, 0});
    Frames(1);
    std::shared_ptr<SelectInfo> second = TowerManager::GetDragSelectInfo();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->platform.get(), b);
    EXPECT_EQ(second->nodeID, 0);
    EXPECT_NEAR(TowerManager::GetDragNDropTower()->GetPos().x, 3, 1e-4f);
}

// Free-form building with a tower in hand: any open point of the terrain, but not one where something else
// stands within the tower's size (the dragged tower itself does not count).
TEST_F(SelectScene, FreeFormPointsAreOpenTerrainAwayFromOtherThings) {
    Field(100000);
    manager->freeFormMode = true;
    Begin();
    UnitTower* drag = TowerManager::CreateDragNDropTower(TowerTemplate("Mg_1"));
    ASSERT_NE(drag, nullptr);
    drag->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    drag->transform()->SetPosition({2, 0, 2});
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->SetLayer(Dravik::GetLayerObstacle());
    rock->transform()->SetPosition({-3, 0, 0});
    rock->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    struct Case { Vector3 at; bool valid; bool worldPoint; const char* text; };
    const Case cases[] = {
        {{2, 0, 2}, true, true, ""},  // only the dragged tower there
        {{-3.5f, 0, 0}, false, true, "Invalid build-point!"},
        {{60, 0, 0}, false, false, "No valid build-point has been found"},  // off the terrain
    };
    for (const Case& c : cases) {
        auto info = TowerManager::GetSelectInfo(Screen(c.at), TowerManager::S().dndInstanceID, 1, 0);
        EXPECT_EQ(info->HasValidPoint(), c.valid) << c.at.x;
        EXPECT_EQ(info->HasWorldPoint(), c.worldPoint) << c.at.x;
        EXPECT_EQ(info->invalidText, c.text) << c.at.x;
        if (c.worldPoint) {
            EXPECT_NEAR(info->GetPos().x, c.at.x, 1e-3f);
        }
        EXPECT_EQ(info->AvailableForBuild(), c.valid);
        EXPECT_TRUE(info->CanBuildTower(12345));
        EXPECT_EQ(info->GetRot(), engine::Quaternion::identity());
    }
}

TEST_F(SelectScene, TheRangeDiscFollowsSelectedTowersAndTheMarkerSelectedNodes) {
    Field(0);
    BuildPlatform* bp = Platform({2, 0, 1}, 1, 1);
    Begin();
    UnitTower* tower = TowerManager::BuildTower(TowerTemplate("Mg_1"), Vector3{4, 0, 0}, false);
    UnitCreep* creep = Creep("LinhCoBan", {0, 0, 0});
    ASSERT_TRUE(tower && creep);
    engine::GameObject* disc = select->rIndicator->gameObject();
    EXPECT_FALSE(disc->activeSelf());
    SelectControl::SelectUnit(tower);
    EXPECT_TRUE(disc->activeSelf());
    EXPECT_NEAR(disc->transform()->localScale().x, tower->GetAttackRange() / 4, 1e-4f);
    EXPECT_EQ(disc->transform()->position(), tower->GetPos());
    SelectControl::SelectUnit(creep);
    EXPECT_EQ(SelectControl::GetSelectedUnit(), creep);
    EXPECT_TRUE(disc->activeSelf()) << "a creep leaves the disc as it was";
    SelectControl::ClearUnit();
    EXPECT_FALSE(disc->activeSelf());
    EXPECT_EQ(SelectControl::GetSelectedUnit(), nullptr);
    SelectControl::SelectNode(bp, 0);
    EXPECT_TRUE(select->nIndicator->activeSelf());
    EXPECT_EQ(select->nIndicator->transform()->position(), bp->GetNode(0)->GetPos());
    SelectControl::ClearAll();
    EXPECT_FALSE(select->nIndicator->activeSelf());
}

}  // namespace
}  // namespace Dravik
