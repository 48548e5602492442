// Every authored map template loads and can be played: its routes reach the gate, its platforms lie within
// reach, and the indexes the level tables use (platforms per level, routes per wave row) are in range.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "game/battle/LevelPrefab.h"
#include "game/combat/UnitTower.h"
#include "tests/game/TestResources.h"
#include "tests/game/battle/RouteScene.h"
#include "game/battle/CreepMover.h"
#include "tests/game/combat/CombatScene.h"
#include "game/data/GameRoot.h"

namespace Dravik {
namespace {

std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        std::string cell;
        while (std::getline(s, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

int CountItems(const std::string& list) { return int(std::count(list.begin(), list.end(), ';')) + 1; }

// Every template the campaign and gauntlet tables name, each once, in table order.
std::vector<std::string> NamedMaps() {
    std::filesystem::path tables = std::filesystem::path(TARVEL_CONTENT_DIR) / "tables";
    std::vector<std::string> names;
    auto add = [&](const std::string& n) {
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    };
    for (auto& row : ReadCsv(tables / "Map.csv"))
        if (row.size() > 3) add(row[3]);
    for (auto& row : ReadCsv(tables / "MapGauntlet.csv"))
        if (row.size() > 7) add(row[7]);
    return names;
}

struct MapFacts {
    int platforms = 0;
    int routes = 0;
};

class MapContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Templates::Clear();
        Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});
        RegisterRouteTypes();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Templates::Clear();
        Tarvel::DropResourceRoots();
    }
    // Loads one map into a fresh scene and checks it; its platform and route counts.
    MapFacts Check(const std::string& name) {
        engine::Engine::Reset();
        Tarvel::GameRoot::Current().BeginBattle();
        engine::GameObject* tpl = engine::Templates::Load("Levels/" + name);
        EXPECT_NE(tpl, nullptr) << name;
        if (!tpl) return {};
        engine::GameObject* map = engine::Instantiate(tpl);
        auto* level = map->GetComponent<LevelPrefab>();
        EXPECT_NE(level, nullptr) << name;
        if (!level) return {};
        for (const std::string& problem : level->Check()) ADD_FAILURE() << name << ": " << problem;
        return {int(level->Platforms().size()), int(level->Paths().size())};
    }
};

TEST_F(MapContentTest, EveryMapTheTablesNameIsPlayable) {
    std::filesystem::path tables = std::filesystem::path(TARVEL_CONTENT_DIR) / "tables";
    std::map<std::string, MapFacts> facts;
    auto factsOf = [&](const std::string& prefab) -> MapFacts& {
        if (!facts.count(prefab)) facts[prefab] = Check(prefab);
        return facts[prefab];
    };
    // Campaign levels: PrefabMap is column 3, TowersSet column 7 (one entry per platform).
    for (auto& row : ReadCsv(tables / "Map.csv")) {
        ASSERT_GE(row.size(), 9u);
        MapFacts& f = factsOf(row[3]);
        EXPECT_EQ(CountItems(row[7]), f.platforms) << "level " << row[0] << " on " << row[3];
        EXPECT_EQ(CountItems(row[8]), f.platforms) << "level " << row[0] << " pre-built towers";
        char file[64];
        std::snprintf(file, sizeof file, "level_%04d.csv", std::stoi(row[0]));
        for (auto& wave : ReadCsv(tables / "Levels" / file)) {
            ASSERT_GE(wave.size(), 6u);
            int pathIdx = std::stoi(wave[5]);
            EXPECT_TRUE(pathIdx >= 0 && pathIdx < f.routes) << file << " names route " << pathIdx;
        }
    }
    // Gauntlet maps: the map table's columns follow four of their own.
    for (auto& row : ReadCsv(tables / "MapGauntlet.csv")) {
        ASSERT_GE(row.size(), 13u);
        MapFacts& f = factsOf(row[7]);
        EXPECT_EQ(CountItems(row[11]), f.platforms) << "gauntlet map " << row[4];
    }
    EXPECT_GE(facts.size(), 12u) << "the campaign plays on at least 12 layouts";
    // The first map's layouts: platforms, and routes (ground, flying, then the two branches of route 0).
    struct Layout { const char* name; int platforms; int routes; };
    for (auto l : std::vector<Layout>{{"Map_0_0", 3, 4}, {"Map_0_1", 4, 4}, {"Map_0_2", 5, 5}}) {
        ASSERT_TRUE(facts.count(l.name)) << l.name;
        EXPECT_EQ(facts[l.name].platforms, l.platforms) << l.name;
        EXPECT_EQ(facts[l.name].routes, l.routes) << l.name;
    }
}

TEST_F(MapContentTest, CrossingsFindTheirWayAndRoute0Branches) {
    engine::GameObject* map = engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"));
    auto* level = map->GetComponent<LevelPrefab>();
    ASSERT_TRUE(level->Check().empty());
    Path* ground = level->Paths()[0].get();
    ASSERT_EQ(ground->GetWPCount(), 4);
    EXPECT_TRUE(ground->GetWpSec(1)->isPlatform);
    EXPECT_FALSE(ground->GetWP(1, false).empty());
    EXPECT_TRUE(ground->HasBranchingPlatformEnd());
    EXPECT_NE(ground->GetNextShortestPath(), nullptr);
    // Node 0 of a crossing (where the platform's tower stands) never seals the way.
    for (BuildPlatform* bp : level->Platforms())
        if (bp->walkable) {
            EXPECT_TRUE(bp->CheckForNode(0)) << bp->gameObject()->name();
        }
}

// Creeps walk every entry route of every template the tables name to the gate, around a tower on the first node
// of each platform they cross.
class MapWalkTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        RegisterRouteTypes();
    }
    void TearDown() override {
        CombatScene::TearDown();
    }
};

TEST_F(MapWalkTest, CreepsOnEveryRouteReachTheGate) {
    for (const std::string& name : NamedMaps()) {
        engine::GameObject* map = engine::Instantiate(engine::Templates::Load("Levels/" + name));
        auto* level = map->GetComponent<LevelPrefab>();
        ASSERT_TRUE(level->Check().empty()) << name;
        for (BuildPlatform* bp : level->Platforms()) {
            if (!bp->walkable) continue;
            ASSERT_TRUE(bp->CheckForNode(0)) << name;
            ASSERT_TRUE(bp->BuildTower(0, engine::GameObject::Create("Tower")->AddComponent<UnitTower>()));
        }
        Frames(1);
        std::vector<CreepMover*> creeps;
        for (auto& p : level->Paths()) {
            if (!p->IsStart()) continue;
            CreepMover* m = CreepMover::Of(Creep("LinhCoBan", {0, 0, 0}));
            m->InitRoute(p.get(), 0, 0, true, false, nullptr, nullptr, 0.3f);
            creeps.push_back(m);
        }
        int frames = 0;
        for (; frames < 8000; ++frames) {
            bool walking = false;
            for (CreepMover* m : creeps) walking = walking || m->path;
            if (!walking) break;
            Frames(1);
        }
        EXPECT_GT(frames, 1000) << name << ": the walk to the gate takes time";
        for (CreepMover* m : creeps) {
            EXPECT_EQ(m->path, nullptr) << name << ": still walking at " << Str(m->GetPos());
            EXPECT_LT(engine::Vector3::HorizontalDistance(m->GetPos(), level->Tr_Gate->position()), 1.0f) << name;
            Tarvel::ObjectPoolManager::Unspawn(m->gameObject());
        }
        engine::Object::DestroyImmediate(map);
        Tarvel::GameRoot::Current().BeginBattle();
    }
}

}  // namespace
}  // namespace Dravik
