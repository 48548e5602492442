// The first map drawn as the player sees it: the map template under a tilted camera of its own size, a tower on a
// platform, creeps on their routes, one frame drawn by SDL into memory and checked at chosen points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/store/Png.h"
#include "game/battle/AStar.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CreepMover.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/Path.h"
#include "game/combat/UnitLook.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

struct Rgb { int r, g, b; };

Rgb Of(float r, float g, float b) { return {int(r * 255 + 0.5f), int(g * 255 + 0.5f), int(b * 255 + 0.5f)}; }

bool Near(Rgb a, Rgb b, int tol = 14) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class BattleLooksTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        RegisterRouteTypes();
    }
    void TearDown() override {
        CombatScene::TearDown();
    }
    // The battle's view: orthographic, half as high as the map's camera size, looking down at 60 degrees.
    engine::Camera* MapCamera(const LevelPrefab& level) {
        return BattleCamera(level.CameraSize169);
    }
    Rgb At(engine::Vector3 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        return AtScreen(int(s.x + 0.5f), int(s.y + 0.5f));
    }
    Rgb AtScreen(int x, int yUp) const {
        int y = frame->height - 1 - yUp;
        const uint8_t* p = &frame->rgba[(size_t(y) * size_t(frame->width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    engine::Camera* camera = nullptr;
    std::optional<engine::Texture2D> frame;
};

TEST_F(BattleLooksTest, TheFirstMapShowsGateRoutesPlatformsTowersAndCreeps) {
    engine::GameObject* map = engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"));
    auto* level = map->GetComponent<LevelPrefab>();
    ASSERT_TRUE(level && level->Check().empty());
    camera = MapCamera(*level);
    Frames(1);

    // A walker at half health on the ground route, a boss behind it and a drone on the flying route.
    struct Walk { int route; const char* creep; int frames; };
    std::vector<UnitCreep*> creeps;
    for (auto w : std::vector<Walk>{{0, "LinhCoBan", 100}, {0, "BossTank", 50}, {1, "MayBay", 100}}) {
        UnitCreep* c = Creep(w.creep, {0, 0, 0});
        ASSERT_NE(c, nullptr) << w.creep;
        CreepMover::Of(c)->InitRoute(level->Paths()[size_t(w.route)].get(), 0, 0, true, false, nullptr, nullptr, 0);
        creeps.push_back(c);
        Frames(w.frames);
    }
    // Then one tower of each family: three along the crossing's first row, two on the side platform.
    std::vector<BuildPlatform*> platforms = level->Platforms();
    ASSERT_EQ(platforms.size(), 3u);
    platforms[2]->Format(1, false);
    struct Build { BuildPlatform* bp; int node; const char* id; };
    std::vector<UnitTower*> towers;
    for (auto b : std::vector<Build>{{platforms[0], 0, "Mg_1"}, {platforms[0], 2, "Acid_2"}, {platforms[0], 4, "Ice_3"},
                                     {platforms[2], 0, "Cannon_1"}, {platforms[2], 1, "Thunder_4"}}) {
        NodeTD* node = b.bp->GetNode(b.node);
        ASSERT_NE(node, nullptr) << b.id;
        ASSERT_TRUE(b.bp->CheckForNode(b.node)) << b.id;
        UnitTower* t = Tower(b.id, node->pos);
        ASSERT_NE(t, nullptr);
        t->SetEnabled(false);  // standing still: the creeps stay alive for the picture
        ASSERT_TRUE(b.bp->BuildTower(b.node, t));
        towers.push_back(t);
    }
    creeps[0]->hp = creeps[0]->GetFullHP() / 2;
    // Past the white flash of that loss: the walker shows its own colour again.
    Frames(int(UnitLook::FlashSeconds / engine::Time::fixedDeltaTime()) + 2);

    std::string error;
    auto backend = engine::SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(backend) << error;
    engine::DrawList list;
    engine::SceneDrawer::Build(list);
    backend->Draw(list);
    frame = backend->ReadFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 1366);
    ASSERT_EQ(frame->height, 768);
    if (const char* file = std::getenv("TARVEL_BATTLE_SHOT")) {
        auto png = engine::EncodePng(*frame);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    engine::Vector3 walker = creeps[0]->transform()->position(), boss = creeps[1]->transform()->position();
    engine::Vector3 drone = creeps[2]->transform()->position();
    ASSERT_GT(walker.x, boss.x + 2) << "the walker is well ahead of the boss";
    engine::Vector3 gate = level->Tr_Gate->position();
    engine::Vector3 side = platforms[2]->transform()->position();
    struct Case { engine::Vector3 world; Rgb want; const char* what; };
    for (auto c : std::vector<Case>{
             {{0, 0, -7}, Of(0.3f, 0.42f, 0.25f), "the open ground"},
             {{8, 0, 4}, Of(0.72f, 0.6f, 0.4f), "the left branch's band"},
             {side, Of(0.42f, 0.4f, 0.36f), "the side platform's slab between its cells"},
             {platforms[2]->GetNode(3)->pos, Of(0.55f, 0.53f, 0.47f), "a free cell of the side platform"},
             {towers[0]->transform()->position() + engine::Vector3{0, 0.45f, 0}, Of(0.92f, 0.82f, 0.3f), "the machine gun"},
             {towers[1]->transform()->position() + engine::Vector3{0, 0.45f, 0}, Of(0.5f, 0.9f, 0.25f), "the acid tower"},
             {towers[2]->transform()->position() + engine::Vector3{0, 0.45f, 0}, Of(0.6f, 0.88f, 1), "the ice tower"},
             {towers[3]->transform()->position() + engine::Vector3{0, 0.45f, 0}, Of(0.85f, 0.5f, 0.22f), "the cannon"},
             {towers[4]->transform()->position() + engine::Vector3{0, 0.45f, 0}, Of(0.78f, 0.55f, 1), "the thunder tower"},
             {boss, Of(0.75f, 0.12f, 0.12f), "the boss"},
             {walker, Of(0.9f, 0.3f, 0.25f), "the walker"},
             {drone + engine::Vector3{0, 1.6f, 0}, Of(0.85f, 0.45f, 0.85f), "the drone aloft"},
             {gate + engine::Vector3{0, 0.9f, 0}, Of(1, 1, 1), "the cross on the gate"},
             {gate + engine::Vector3{0, 0.9f, 0.75f}, Of(0.3f, 0.5f, 0.92f), "the gate's keep"},
         }) {
        Rgb got = At(c.world);
        EXPECT_TRUE(Near(got, c.want)) << c.what << ": " << got.r << "," << got.g << "," << got.b;
    }
    // The walker's bar over it is half full: green on its left quarter, dark on its right.
    auto* walkerBar = creeps[0]->GetComponent<engine::BarRenderer>();
    ASSERT_NE(walkerBar, nullptr);
    engine::Vector3 bar = camera->WorldToScreenPoint(walker + walkerBar->offset);
    Rgb left = AtScreen(int(bar.x) - 8, int(bar.y)), right = AtScreen(int(bar.x) + 8, int(bar.y));
    EXPECT_TRUE(Near(left, Of(0.25f, 0.9f, 0.3f))) << left.r << "," << left.g << "," << left.b;
    EXPECT_TRUE(right.r < 60 && right.g < 60 && right.b < 60) << right.r << "," << right.g << "," << right.b;
    // The flying route is dashed: along its first leg both its colour and the ground show.
    int band = 0, gaps = 0;
    for (int i = 0; i <= 60; ++i) {
        Rgb p = At({-12 + 10.0f * float(i) / 60, 0, 9});
        band += Near(p, Of(0.55f, 0.75f, 0.95f));
        gaps += Near(p, Of(0.3f, 0.42f, 0.25f));
    }
    EXPECT_GT(band, 10);
    EXPECT_GT(gaps, 10);
}

}  // namespace
}  // namespace Dravik
