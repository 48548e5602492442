#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/PolylineRenderer.h"
#include "game/combat/ShootObject.h"
#include "game/combat/ShotLook.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

// A bolt's band joins the shot to its target every frame while it zaps, also once its band is another than the
// one it had: the band in place is the one drawn.
TEST_F(CombatScene, ABoltsBandJoinsTheShotToItsTargetAlsoWhenItsBandIsReplaced) {
    UnitTower* tower = Tower("Thunder_1", {0, 0, 0});
    UnitCreep* creep = Creep("LinhCoBan", {2, 0, 1});
    ASSERT_TRUE(tower && creep);
    std::vector<ShootObject*> shots;
    tower->ShootBullet(creep, &shots);
    ASSERT_FALSE(shots.empty());
    ShootObject* zap = shots.back();
    ASSERT_EQ(zap->type, ShootObject::Type::Lightning);
    engine::Transform* bolt = zap->transform()->Find("Bolt");
    ASSERT_NE(bolt, nullptr);
    auto joins = [&](const std::string& when) {
        auto* band = bolt->GetComponent<engine::PolylineRenderer>();
        ASSERT_NE(band, nullptr) << when;
        ASSERT_EQ(band->points.size(), 7u) << when;
        const engine::Vector3 from = zap->transform()->position(), to = zap->targetPos;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(band->points.front()[axis], from[axis], 1e-4f) << when;
            EXPECT_NEAR(band->points.back()[axis], to[axis], 1e-4f) << when;
        }
    };
    Frames(1);
    joins("zapping");
    creep->transform()->SetPosition({3, 0, -1});
    Frames(1);
    joins("its target moved");
    engine::Object::DestroyImmediate(bolt->GetComponent<engine::PolylineRenderer>());
    bolt->gameObject()->AddComponent<engine::PolylineRenderer>();
    creep->transform()->SetPosition({1, 0, 2});
    Frames(1);
    joins("another band");
}

// A look placed in the world under its shot gets, to the bit, the local pose the transform's own placing gives it:
// under a shot at the root (turned, scaled, with an axis scaled to nothing), under a shot with a parent of its own,
// and as a root itself; its world pose then reads the same too.
TEST_F(CombatScene, ALookIsPlacedInTheWorldAsTheTransformPlacesIt) {
    using engine::Quaternion;
    using engine::Vector3;
    struct Case {
        const char* name;
        Vector3 at, scale;
        Quaternion turn;
        bool nested;  // the shot under a parent of its own
        bool rooted;  // the look under the shot (else a root itself)
    };
    const Quaternion turned = Quaternion::Euler(12.5f, -71, 33);
    for (auto [name, at, scale, turn, nested, rooted] : std::vector<Case>{
             {"a shot at the root", {1.25f, 0.5f, -3}, {1, 1, 1}, Quaternion::identity(), false, true},
             {"turned and scaled", {-2, 0.75f, 4.5f}, {1.3f, 0.7f, 2.1f}, turned, false, true},
             {"an axis scaled to nothing", {0.3f, 1, 2}, {1.5f, 0, 0.8f}, turned, false, true},
             {"a shot with a parent", {0.3f, 1, 2}, {0.9f, 1.1f, 1}, turned, true, true},
             {"a look at the root", {}, {1, 1, 1}, Quaternion::identity(), false, false}}) {
        engine::Transform* looks[2];
        for (engine::Transform*& look : looks) {
            engine::Transform* shot = engine::GameObject::Create("Shot")->transform();
            if (nested) {
                engine::Transform* holder = engine::GameObject::Create("Holder")->transform();
                holder->SetLocalPose({0.5f, -1, 0.25f}, Quaternion::Euler(0, 40, 0), {2, 2, 2});
                shot->SetParent(holder, false);
            }
            shot->SetLocalPose(at, turn, scale);
            look = engine::GameObject::Create("Look")->transform();
            if (rooted) look->SetParent(shot, false);
            look->SetLocalScale({0.5f, 0.5f, 0.5f});
        }
        const Vector3 world{3.7f, -0.2f, 1.9f}, point{-1.1f, 0.6f, 2.3f};
        const Quaternion facing{0.12f, 0.71f, -0.2f, 0.66f};  // a little off unit length: the placing normalizes
        auto expectSame = [&](const char* what) {
            const engine::Transform &a = *looks[0], &b = *looks[1];
            EXPECT_TRUE(engine::SameBits(a.localPosition(), b.localPosition())) << name << ", " << what;
            EXPECT_TRUE(engine::SameBits(a.localRotation(), b.localRotation())) << name << ", " << what;
            EXPECT_TRUE(engine::SameBits(a.localScale(), b.localScale())) << name << ", " << what;
            EXPECT_TRUE(engine::SameBits(a.position(), b.position())) << name << ", " << what;
            EXPECT_TRUE(engine::SameBits(a.rotation(), b.rotation())) << name << ", " << what;
        };
        ShotLook::PlaceInWorld(*looks[0], world, facing);
        looks[1]->SetPositionAndRotation(world, facing);
        expectSame("pose");
        ShotLook::PlaceInWorld(*looks[0], point);
        looks[1]->SetPosition(point);
        expectSame("position");
    }
}

}  // namespace
}  // namespace Dravik
