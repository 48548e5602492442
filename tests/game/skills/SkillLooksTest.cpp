// The acid, thunder and droid skills drawn as the player sees them on the first map: an acid puddle and an aura,
// a lightning strike and a chain, the cannon droid's shell and blast, and the machine-gun droid's hand over the
// creeps it shrank. One frame drawn by SDL into memory, checked at chosen points (TARVEL_SKILL_SHOT writes it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/store/Png.h"
#include "game/battle/LevelPrefab.h"
#include "game/combat/PuddleObject.h"
#include "tests/game/skills/SkillFixture.h"

namespace Dravik {
namespace {

class SkillLooks : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        RegisterRouteTypes();
    }
    engine::Camera* MapCamera(const LevelPrefab& level) {
        return BattleCamera(level.CameraSize169);
    }
    struct Rgb { int r, g, b; };
    Rgb At(engine::Vector3 world) const {
        engine::Vector3 s = camera->WorldToScreenPoint(world);
        int x = int(s.x + 0.5f), y = frame->height - 1 - int(s.y + 0.5f);
        const uint8_t* p = &frame->rgba[(size_t(y) * size_t(frame->width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    UnitCreep* Standing(engine::Vector3 at) {
        UnitCreep* c = Creep("LinhCoBan", at);
        c->hp = 1e7f;
        return c;
    }
    engine::Camera* camera = nullptr;
    std::optional<engine::Texture2D> frame;
};

TEST_F(SkillLooks, EachSkillShowsItsOwnShape) {
    engine::GameObject* map = engine::Instantiate(engine::Templates::Load("Levels/Map_0_0"));
    auto* level = map->GetComponent<LevelPrefab>();
    ASSERT_NE(level, nullptr);
    camera = MapCamera(*level);
    Frames(1);

    // An acid puddle where a shell landed, and the aura about an acid tower.
    UnitTower* acid2 = StillTower("Acid_2", {-9, 0, -6});
    std::unique_ptr<Tarvel::Skill> pool = Make(Row(12), acid2);
    static_cast<SkillPoison2&>(*pool).OnShootObjectHit(nullptr, {-6, 0, -4});
    UnitTower* acid3 = StillTower("Acid_3", {-12, 0, 4});
    std::unique_ptr<Tarvel::Skill> aura = Make(Row(13), acid3);
    aura->StartSkill();

    // The cannon droid's shell lands and blasts (a second one is still in the air at the picture).
    engine::GameObject* shellTpl = engine::Templates::Load("ShootObjects/DroidShell");
    ASSERT_NE(shellTpl, nullptr);
    auto fire = [&](engine::Vector3 from, engine::Vector3 to) {
        engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(shellTpl, from, engine::Quaternion::identity());
        go->GetComponent<ShootObject>()->InitShoot(from, to, nullptr, nullptr);
    };
    fire({-2, 2, 6}, {2, 0, 6});
    // The machine-gun droid's hand meanwhile falls on a group and shrinks it.
    Path* ground = level->Paths()[0].get();
    std::vector<UnitCreep*> gripped{Standing({6, 0, -5}), Standing({6.8f, 0, -5.3f}), Standing({5.4f, 0, -4.6f})};
    for (UnitCreep* c : gripped) c->path = ground;
    const Tarvel::TowerRecord* mgRow = Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Droid_Mg);
    engine::GameObject* petGo = engine::GameObject::Create("Droid");
    petGo->transform()->SetPosition({6, 0, -4});
    UnitPet* pet = petGo->AddComponent<UnitPet>();
    pet->Init(*mgRow, Tarvel::ItemID::Droid_Mg);
    std::unique_ptr<Tarvel::Skill> grip = Make(Row(51), pet);
    auto& hand = static_cast<SkillDroidMg&>(*grip);
    hand.SetState(UnitPet::State::Skill);

    Frames(int(0.8f / engine::Time::fixedDeltaTime()));
    fire({-3, 2, 2}, {3, 0, 2});
    Frames(8);
    ASSERT_TRUE(hand.handObj);

    // Lightning: a strike on a group and a chain through a line of creeps.
    UnitTower* thunder2 = StillTower("Thunder_2", {8, 0, 7});
    std::vector<UnitCreep*> struck{Standing({10, 0, 4}), Standing({10.6f, 0, 4.4f}), Standing({9.5f, 0, 4.5f}),
                                   Standing({10.2f, 0, 3.5f})};
    std::unique_ptr<Tarvel::Skill> strike = Make(Row(42), thunder2);
    strike->StartSkill();
    UnitTower* thunder3 = StillTower("Thunder_3", {-2, 0, -8});
    std::vector<UnitCreep*> chained{Standing({-3, 0, -5}), Standing({-1.2f, 0, -4.6f}), Standing({0.6f, 0, -5.2f}),
                                    Standing({2.4f, 0, -4.8f})};
    std::unique_ptr<Tarvel::Skill> chain = Make(Row(43), thunder3);
    static_cast<SkillThunder3&>(*chain).OnShootObjectHit(chained[0], chained[0]->GetPos());
    Frames(1);

    std::string error;
    auto backend = engine::SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(backend) << error;
    engine::DrawList list;
    engine::SceneDrawer::Build(list);
    backend->Draw(list);
    frame = backend->ReadFrame();
    ASSERT_TRUE(frame);
    if (const char* file = std::getenv("TARVEL_SKILL_SHOT")) {
        auto png = engine::EncodePng(*frame);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    // The puddle tints the ground green inside its dashed rim; the hand hangs over its shrunk group.
    Rgb puddle = At({-6, 0, -4.6f});
    EXPECT_TRUE(puddle.g > puddle.r + 40 && puddle.g > puddle.b + 60) << puddle.r << "," << puddle.g << "," << puddle.b;
    for (UnitCreep* c : gripped) EXPECT_EQ(c->skinParent()->localScale(), engine::Vector3::one() * 0.5f);
    Rgb palm = At(hand.handObj->transform()->position());
    EXPECT_TRUE(palm.r > 200 && palm.g > 150 && palm.b > 110 && palm.b < 190) << palm.r << "," << palm.g << "," << palm.b;
    // A yellow star over each creep the strike hit.
    Rgb bolt = At(struck[0]->GetPos());
    EXPECT_TRUE(bolt.r > 200 && bolt.g > 200 && bolt.b < 150) << bolt.r << "," << bolt.g << "," << bolt.b;
}

// Every template the shipped acid, thunder and droid rows and their shared looks name is shipped, and loads as
// what the skill takes it for.
TEST_F(SkillLooks, EveryTemplateTheSkillsLoadIsShipped) {
    engine::LogCapture log;
    UnitTower* acid = StillTower("Acid_2", {0, 0, 0});
    UnitTower* thunder = StillTower("Thunder_3", {2, 0, 0});
    std::unique_ptr<Tarvel::Skill> pool = Make(Row(12), acid);
    auto& p = static_cast<SkillPoison2&>(*pool);
    EXPECT_TRUE(p.shootObject && p.puddleObject && p.puddleObject->GetComponent<PuddleObject>());
    std::unique_ptr<Tarvel::Skill> chain = Make(Row(43), thunder);
    auto& c = static_cast<SkillThunder3&>(*chain);
    EXPECT_TRUE(c.shootObject && c.effectLink.obj);
    std::unique_ptr<Tarvel::Skill> strike = Make(Row(42), thunder);
    EXPECT_TRUE(static_cast<SkillThunder2&>(*strike).effBolt.obj);
    std::unique_ptr<Tarvel::Skill> aura = Make(Row(13), acid);
    EXPECT_TRUE(static_cast<SkillPoison3&>(*aura).EffectObj.obj);
    UnitPet* pet = engine::GameObject::Create("Droid")->AddComponent<UnitPet>();
    std::unique_ptr<Tarvel::Skill> shell = Make(Row(52), pet);
    EXPECT_TRUE(static_cast<SkillDroidCannon&>(*shell).shootObject);
    std::unique_ptr<Tarvel::Skill> grip = Make(Row(51), pet);
    auto& g = static_cast<SkillDroidMg&>(*grip);
    EXPECT_TRUE(g.hand.obj && g.smokeFx.obj);
    EXPECT_FALSE(log.Contains("does not load")) << "a template named by a skill row is missing";
}

}  // namespace
}  // namespace Dravik
