/*
 * Checks how the camera maps world points to the viewport and the screen, how a screen point turns
 * back into a ray, and which camera counts as the main one. Viewport x and y run from 0 to 1,
 * screen ones in pixels, and z is the depth along the view in both. The expected numbers rest on
 * the fixture's 1000 x 500 screen, an aspect of 2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetResolution(1000, 500);
        go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
    }
    void TearDown() override {
        // The resolution is set through a static call and would otherwise carry over into later
        // tests.
        Screen::SetResolution(1366, 768);
        Engine::Reset();
    }
    GameObject* go = nullptr;
    Camera* cam = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}
}  // namespace

TEST_F(CameraTest, PerspectiveProjectsKnownPoints) {
    cam->fieldOfView = 90;  // half height = distance
    struct Case { Vector3 world; Vector3 viewport; };
    // For the third case the half height at depth 10 is 10 and the half width 20: x = 0.5 + 20 /
    // 40 = 1, y = 0.5 - 5 / 20 = 0.25.
    for (auto [world, viewport] : std::vector<Case>{
             {{0, 0, 10}, {0.5f, 0.5f, 10}},
             {{0, 10, 10}, {0.5f, 1, 10}},     // the top edge at distance 10
             {{20, -5, 10}, {1, 0.25f, 10}},   // aspect 2: the right edge is 20 out
             {{-10, 0, 5}, {0, 0.5f, 5}}}) {
        ExpectNear(cam->WorldToViewportPoint(world), viewport, "viewport");
        Vector3 s = cam->WorldToScreenPoint(world);
        ExpectNear(s, {viewport.x * 1000, viewport.y * 500, viewport.z}, "screen");
    }
}

TEST_F(CameraTest, OrthographicAndTurnedCamera) {
    cam->orthographic = true;
    cam->orthographicSize = 4;
    go->transform()->SetPosition({1, 2, -10});
    // Size 4 is the half height, so the half width is 8 and this point is the top right corner;
    // the depth is 0 - (-10) = 10.
    ExpectNear(cam->WorldToViewportPoint({1 + 8, 2 + 4, 0}), {1, 1, 10}, "ortho corner");
    // Looking down from above: world +z shows as screen up.
    go->transform()->SetPosition({0, 10, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
    ExpectNear(cam->WorldToViewportPoint({0, 0, 4}), {0.5f, 1, 10}, "top view");
}

TEST_F(CameraTest, ScreenPointToRayPassesBackThroughThePoint) {
    go->transform()->SetPosition({3, 1, -5});
    go->transform()->SetEulerAngles({20, 30, 0});
    Vector3 world{4, 0, 6};
    Vector3 screen = cam->WorldToScreenPoint(world);
    Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
    // With a unit direction, t leads to the point of the ray nearest to world. The two agree only
    // if the ray passes through it, wherever the ray starts.
    float t = Vector3::Dot(world - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(t), world, "ray through the projected point");
    Ray centre = cam->ScreenPointToRay({500, 250, 0});
    ExpectNear(centre.direction, go->transform()->forward(), "centre ray");
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    // The first camera has the tag but is disabled, the other is enabled but has no tag.
    EXPECT_EQ(Camera::main(), nullptr);
    other->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
