#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/PolylineRenderer.h"
#include "game/combat/ShootObject.h"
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

}  // namespace
}  // namespace Dravik
