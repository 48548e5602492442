#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
}  // namespace

TEST_F(RectTransformTest, WorldCornersFollowPivotParentScaleAndRotation) {
    GameObject* parent = GameObject::Create("Canvas");
    parent->transform()->SetPosition({100, 50, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* go = GameObject::Create("Panel");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({10, 0, 0});
    auto* rt = go->AddComponent<RectTransform>();
    rt->size = {40, 20};
    rt->pivot = {0, 1};  // top left

    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Local rect x 0..40, y -20..0, then scaled by 2 around the parent and moved to (120, 50).
    ExpectNear(c[0], {120, 10, 0}, "bottom left");
    ExpectNear(c[1], {120, 50, 0}, "top left");
    ExpectNear(c[2], {200, 50, 0}, "top right");
    ExpectNear(c[3], {200, 10, 0}, "bottom right");

    go->transform()->SetLocalEulerAngles({0, 0, 90});
    rt->pivot = {0.5f, 0.5f};
    rt->GetWorldCorners(c);
    // Turned a quarter about z: the local bottom left (-20, -10) goes to (10, -20), doubled by the parent.
    ExpectNear(c[0], {140, 10, 0}, "turned bottom left");
}
