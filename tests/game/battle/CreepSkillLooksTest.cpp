// The creep skills drawn as the player sees them on the first map: a summoner casting (its dashed ring) with its
// minions appearing (white puffs), a raging boss (its red star), a medic's heal (a green ring), the bomb a bomb
// carrier holds (a dark ball), a transporter with walkers seated on its back, and a tower frozen in ice (a pale
// diamond). One frame drawn by SDL into memory and checked at chosen points; TARVEL_CREEP_SKILL_SHOT names a PNG
// file to write it to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/store/Png.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CreepMover.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/Path.h"
#include "game/battle/SpawnManager.h"
#include "game/composition/BattleSkillCreepHost.h"
#include "game/skills/SCBoss.h"
#include "game/skills/SCTransporter.h"
#include "game/skills/SkillCreep.h"
#include "game/combat/ShootObject.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

struct Rgb {
    int r, g, b;
};

class CreepSkillLooksTest : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        RegisterRouteTypes();
        WireTestCombatField().playing = 1;
        Tarvel::GameScope().Wire<Tarvel::SkillCreepHost>(std::make_unique<Tarvel::BattleSkillCreepHost>());
        Tarvel::SkillCreep::RegisterAll();
    }
    engine::Camera* MapCamera(const LevelPrefab& level) {
        return BattleCamera(level.CameraSize169);
    }
    Rgb At(engine::Vector3 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        const int x = int(s.x + 0.5f), y = frame->height - 1 - int(s.y + 0.5f);
        const uint8_t* p = &frame->rgba[(size_t(y) * size_t(frame->width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    UnitCreep* Walk(const LevelPrefab& level, const char* name, int route, int frames) {
        UnitCreep* c = Creep(name, {0, 0, 0});
        if (!c) return nullptr;
        CreepMover::Of(c)->InitRoute(level.Paths()[size_t(route)].get(), 0, 0, true, false, nullptr, nullptr, 0);
        Frames(frames);
        return c;
    }
    // One frame of the scene drawn into memory, written as a PNG to the file the variable `shotVariable` names.
    bool Draw(const char* shotVariable) {
        std::string error;
        auto backend = engine::SdlBackend::Open({.window = false}, error);
        if (!backend) {
            ADD_FAILURE() << error;
            return false;
        }
        engine::DrawList list;
        engine::SceneDrawer::Build(list);
        backend->Draw(list);
        frame = backend->ReadFrame();
        if (!frame) return false;
        if (const char* file = std::getenv(shotVariable)) {
            auto png = engine::EncodePng(*frame);
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
        return true;
    }
    // The first map under the battle's camera, a machine gun standing still on the third cell of its first
    // platform.
    void OpenFirstMapWithStillTower() {
        engine::GameObject* map = engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"));
        level_ = map->GetComponent<LevelPrefab>();
        ASSERT_TRUE(level_ && level_->Check().empty());
        camera = MapCamera(*level_);
        Frames(1);
        std::vector<BuildPlatform*> platforms = level_->Platforms();
        ASSERT_FALSE(platforms.empty());
        NodeTD* node = platforms[0]->GetNode(2);
        ASSERT_NE(node, nullptr);
        tower_ = Tower("Mg_1", node->pos);
        ASSERT_NE(tower_, nullptr);
        tower_->SetEnabled(false);
        ASSERT_TRUE(platforms[0]->BuildTower(2, tower_));
    }
    engine::Camera* camera = nullptr;
    std::optional<engine::Texture2D> frame;
    LevelPrefab* level_ = nullptr;
    UnitTower* tower_ = nullptr;
};

TEST_F(CreepSkillLooksTest, EachCreepSkillShowsItsOwnShape) {
    // A tower on the first platform, standing still, which the ice mummy freezes as it passes.
    ASSERT_NO_FATAL_FAILURE(OpenFirstMapWithStillTower());
    LevelPrefab* level = level_;
    UnitTower* tower = tower_;

    UnitCreep* carrier = Walk(*level, "Transporter", 0, 1);
    for (int i = 0; i < 3; ++i) {
        UnitCreep* w = Creep("LinhCoBan", carrier->GetPos());
        w->NumberOfCastingSpells = 1;  // waiting to be picked up
    }
    Frames(200);
    UnitCreep* mummy = Walk(*level, "XacTrang", 0, 60);
    UnitCreep* bomber = Walk(*level, "HoldBomb", 0, 50);
    UnitCreep* boss = Walk(*level, "BossTank", 0, 40);
    UnitCreep* medic = Walk(*level, "Support", 0, 1);
    medic->hp = medic->GetFullHP() * 0.3f;
    boss->hp = boss->GetFullHP() * 0.2f;
    UnitCreep* pharaoh = Walk(*level, "Pharaoh", 0, 1);
    ASSERT_TRUE(mummy && bomber && boss && medic && pharaoh);
    Frames(int(6.5f / engine::Time::fixedDeltaTime()));  // just before the pharaoh's first summon
    // The ice mummy and the medic cast again now, beside the tower and among their friends.
    for (UnitCreep* c : {mummy, medic})
        for (auto& skill : c->skillCreepInstances) skill->cooldown = 0;
    medic->hp = medic->GetFullHP() * 0.3f;
    Frames(int(0.8f / engine::Time::fixedDeltaTime()));

    ASSERT_TRUE(Draw("TARVEL_CREEP_SKILL_SHOT"));

    EXPECT_TRUE(tower->IsStunned()) << "frozen in ice";
    EXPECT_GE(carrier->sodCount, 2) << "it carries walkers";
    EXPECT_GT(pharaoh->NumberOfCastingSpells, 0) << "the pharaoh is casting";
    const Rgb ice = At(tower->GetPos() + engine::Vector3{0, 0.2f, 0});
    EXPECT_GT(ice.b, 200) << "the pale blue ice over the tower";
    EXPECT_GT(ice.g, 180);
}

// The other bosses: the iron giant throwing a walker forward (the walker in the air, the giant in its cast ring),
// the sky fortress releasing its ring of drones on the flying route. TARVEL_CREEP_SKILL_SHOT2 names its PNG.
TEST_F(CreepSkillLooksTest, TheThrowingAndSummoningBossesShowTheirCasts) {
    engine::GameObject* map = engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"));
    auto* level = map->GetComponent<LevelPrefab>();
    ASSERT_TRUE(level && level->Check().empty());
    camera = MapCamera(*level);
    Frames(1);
    UnitCreep* giant = Walk(*level, "BossRobo", 0, 120);
    auto* robo = giant->skillCreepInstances.empty() ? nullptr : dynamic_cast<Tarvel::SCBigFoot*>(giant->skillCreepInstances[0].get());
    ASSERT_NE(robo, nullptr);
    robo->cooldown = 20;  // it waits for its walkers
    std::vector<UnitCreep*> walkers;
    for (int i = 0; i < 3; ++i) walkers.push_back(Walk(*level, "LinhCoBan", 0, 1));
    for (UnitCreep* w : walkers) w->transform()->SetPosition(giant->GetPos() + engine::Vector3{0.4f, 0, 0.3f * float(w == walkers[0])});
    UnitCreep* fortress = Walk(*level, "BossMayBay", 1, 1);
    ASSERT_NE(fortress, nullptr);
    robo->cooldown = 0;
    Frames(int(8.3f / engine::Time::fixedDeltaTime()));  // the fortress's first release, the giant's second throw
    robo->cooldown = 0;
    for (UnitCreep* w : walkers) w->transform()->SetPosition(giant->GetPos() + engine::Vector3{0.4f, 0, 0});
    Frames(int(1.0f / engine::Time::fixedDeltaTime()));

    ASSERT_TRUE(Draw("TARVEL_CREEP_SKILL_SHOT2"));
    EXPECT_GE(robo->throws, 1);
    int drones = 0;
    for (Unit* u : SpawnManager::GetActiveUnitList()) drones += u->GetCreep() && u->GetCreep()->unitName == "MayBay";
    EXPECT_EQ(drones, 3) << "the fortress's ring of drones";
}

// The deaths that throw and drop: a bomb carrier killed beside a tower throws its bomb, seen in flight; a
// transporter killed on the road drops its walkers through a plane across its way, each drawn only past it.
// TARVEL_CREEP_DROP_SHOT names its PNG.
TEST_F(CreepSkillLooksTest, ABombInFlightAndDropsComingOutThroughTheTransportersPlane) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstMapWithStillTower());
    LevelPrefab* level = level_;
    const engine::Vector3 towerAt = tower_->GetPos();

    UnitCreep* carrier = Walk(*level, "Transporter", 0, 1);
    carrier->path = level->Paths()[0].get();  // what it drops goes on along its route
    for (int i = 0; i < 3; ++i) Creep("LinhCoBan", carrier->GetPos())->NumberOfCastingSpells = 1;
    Frames(200);
    ASSERT_GE(carrier->sodCount, 2) << "it carries walkers";
    UnitCreep* bomber = Creep("HoldBomb", towerAt + engine::Vector3{1.2f, 0, 0});
    ASSERT_NE(bomber, nullptr);
    Frames(2);
    const engine::Vector3 fell = carrier->GetPos(), ahead = carrier->transform()->forward();
    bomber->Destroyed(true, true, true);
    carrier->Destroyed(true, true, true);
    Frames(8);

    ShootObject* bomb = nullptr;
    for (ShootObject* so : engine::GameObject::FindObjectsOfType<ShootObject>())
        if (so->gameObject()->name().find("Bomb") != std::string::npos && so->shot && !so->hit) bomb = so;
    ASSERT_NE(bomb, nullptr) << "a bomb in flight";
    std::vector<UnitCreep*> cut;
    for (Unit* u : SpawnManager::GetActiveUnitList())
        if (UnitCreep* c = u->GetCreep(); c && c->unitName == "LinhCoBan")
            if (auto* r = c->transform()->Find("Look")->GetComponent<engine::ShapeRenderer>(); r && r->clipped) cut.push_back(c);
    ASSERT_FALSE(cut.empty()) << "drops coming out through the plane";

    ASSERT_TRUE(Draw("TARVEL_CREEP_DROP_SHOT"));
    const Rgb ball = At(bomb->transform()->position());
    EXPECT_LT(ball.r + ball.g + ball.b, 200) << "the dark bomb where it flies";
    // The first drop: its body ahead of the plane drawn, behind it not (the road shows there). The puffs of the
    // jump are put away first, so that the road and the walker show as they are.
    for (auto* r : engine::GameObject::FindObjectsOfType<engine::ShapeRenderer>())
        if (r->gameObject()->name().find("Smoke") != std::string::npos) r->gameObject()->SetActive(false);
    ASSERT_TRUE(Draw("TARVEL_CREEP_DROP_SHOT_CUT"));
    UnitCreep* drop = cut[0];
    auto* look = drop->transform()->Find("Look")->GetComponent<engine::ShapeRenderer>();
    const engine::Vector4 plane = look->clipPlane;
    const engine::Vector3 at = look->transform()->position();
    const float side = plane.x * at.x + plane.y * at.y + plane.z * at.z + plane.w;
    const engine::Vector3 n{plane.x, plane.y, plane.z};
    EXPECT_LT(engine::Vector3::HorizontalDistance(at, fell), 1.5f);
    EXPECT_GT(engine::Vector3::Dot(n, ahead), 0.99f) << "the plane faces the way it went";
    // The walker's red pixels about it, on either side of the plane as the screen shows it.
    const engine::Vector3 onPlane = at - n * side;
    const engine::Vector3 p0 = camera->WorldToScreenPoint(onPlane), p1 = camera->WorldToScreenPoint(onPlane + n);
    engine::Vector2 dir{p1.x - p0.x, p1.y - p0.y};
    dir = dir * (1.0f / std::sqrt(dir.x * dir.x + dir.y * dir.y));
    const engine::Vector3 c = camera->WorldToScreenPoint(at);
    const int reach = int(look->size.x * (p1 - p0).magnitude());
    int past = 0, behind = 0;
    for (int y = int(c.y) - reach; y <= int(c.y) + reach; ++y)
        for (int x = int(c.x) - reach; x <= int(c.x) + reach; ++x) {
            const uint8_t* px = &frame->rgba[(size_t(frame->height - 1 - y) * size_t(frame->width) + size_t(x)) * 4];
            if (!(px[0] > 180 && px[0] > px[1] + 60)) continue;
            const float along = (float(x) - p0.x) * dir.x + (float(y) - p0.y) * dir.y;
            if (along > 3) ++past;
            if (along < -3) ++behind;
        }
    EXPECT_GT(past, 20) << "the walker drawn past the plane";
    EXPECT_EQ(behind, 0) << "nothing of it behind the plane";
}

}  // namespace
}  // namespace Dravik
