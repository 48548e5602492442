#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/battle/CameraControl.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

class CameraScene : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        CameraControl::mainCam.Reset();
        CameraControl::OnAnimComplete.Clear();
        CameraControl::SizeMultiple = [] { return 1.5f; };
        CameraControl::AnimDuration = [] { return 1.f; };
        engine::GameObject* rigGo = engine::GameObject::Create("Rig");
        engine::GameObject* camGo = engine::GameObject::Create("Cam");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetParent(rigGo->transform(), false);
        camGo->transform()->SetLocalPosition({0, 0, -20});
        cam = camGo->AddComponent<engine::Camera>();
        rig = rigGo->AddComponent<CameraControl>();
        rig->enableRotate = rig->scrollCursorDrag = rig->scrollCursorOnEdge = false;
        Frames(1);
    }
    void TearDown() override {
        CameraControl::SizeMultiple = nullptr;
        CameraControl::AnimDuration = nullptr;
        CameraControl::OnAnimComplete.Clear();
        CameraControl::mainCam.Reset();
        engine::Screen::SetResolution(1366, 768);
        CombatScene::TearDown();
    }
    engine::Camera* cam = nullptr;
    CameraControl* rig = nullptr;
};

TEST_F(CameraScene, TheIntroSizeKeepsTheLevelsWidthOnNarrowScreens) {
    struct Case { float aspect, size; };
    for (auto [aspect, size] : std::vector<Case>{{9.f / 16.f, 10}, {9.f / 19.5f, 12.1875f}, {0.75f, 10}, {2, 10}})
        EXPECT_NEAR(CameraControl::IntroTargetSize(10, aspect), size, 1e-3f) << aspect;
}

TEST_F(CameraScene, TheIntroStartsWideEasesToTheLevelsSizeAndIsAnnouncedOnce) {
    engine::Screen::SetResolution(900, 1950);
    int announced = 0;
    CameraControl::OnAnimComplete.Subscribe([&] { ++announced; });
    rig->AnimStart(10);
    EXPECT_NEAR(cam->orthographicSize, 12.1875f * 1.5f, 1e-3f);
    Frames(25);  // half way the ease is exactly half way
    EXPECT_NEAR(cam->orthographicSize, 12.1875f * 1.25f, 0.05f);
    EXPECT_EQ(announced, 0);
    Frames(40);
    EXPECT_NEAR(cam->orthographicSize, 12.1875f, 1e-3f);
    EXPECT_EQ(announced, 1);
}

TEST_F(CameraScene, TheEndZoomWidensTheViewWithoutAnnouncingIt) {
    cam->orthographicSize = 8;
    int announced = 0;
    CameraControl::OnAnimComplete.Subscribe([&] { ++announced; });
    Dravik::OnGameOver(true);
    Frames(60);
    EXPECT_NEAR(cam->orthographicSize, 12, 1e-3f);
    EXPECT_EQ(announced, 0);
    rig->AnimStart(10);  // an intro cut short by the end zoom is never announced
    Frames(10);
    Dravik::OnGameOver(false);
    Frames(60);
    EXPECT_EQ(announced, 0);
}

TEST_F(CameraScene, PanningStopsAtTheLimitsAlongTheRigsYaw) {
    struct Case { float yaw, h, v; engine::Vector3 end; };
    for (auto [yaw, h, v, end] : std::vector<Case>{{0, 1, 0, {10, 0, 0}},
                                                   {0, -1, 1, {-10, 0, 10}},
                                                   {90, 1, 0, {0, 0, -10}},
                                                   {0, 0.2f, 0, {2, 0, 0}}}) {
        rig->transform()->SetPosition({0, 0, 0});
        rig->transform()->SetEulerAngles({0, yaw, 0});
        rig->Pan(h, v, 2);  // 5 units a second for 2 seconds
        engine::Vector3 p = rig->transform()->position();
        EXPECT_NEAR(p.x, end.x, 1e-3f) << yaw << " " << h << " " << v;
        EXPECT_NEAR(p.z, end.z, 1e-3f) << yaw << " " << h << " " << v;
    }
}

TEST_F(CameraScene, ZoomAndTiltStayInTheirLimits) {
    EXPECT_EQ(rig->currentZoom, -20);
    struct Case { float delta, want; };
    for (auto [delta, want] : std::vector<Case>{{-100, -30}, {3, -27}, {100, -8}}) {
        rig->AddZoom(delta);
        EXPECT_EQ(rig->currentZoom, want) << delta;
    }
    for (int i = 0; i < 200; ++i) rig->ZoomStep(0.02f);
    EXPECT_NEAR(rig->camT->localPosition().z, -8, 1e-2f);
    rig->transform()->SetEulerAngles({45, 0, 0});
    rig->Rotate(30, 100);
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 10, 1e-2f);
    rig->Rotate(0, -200);
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 89, 1e-2f);
}

}  // namespace Dravik
