#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/combat/UnitMainBase.h"
#include "game/data/GameConfigTable.h"
#include "engine/time/Time.h"
#include "engine/input/Input.h"
#include "tests/game/battle/BattleWorldFixture.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

class CameraScene : public CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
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
        engine::Screen::SetResolution(1366, 768);
        CombatScene::TearDown();
    }
    void camGoTo(engine::Vector3 local) {
        cam->transform()->SetLocalPosition(local);
        rig->currentZoom = local.z;
    }
    engine::Camera* cam = nullptr;
    CameraControl* rig = nullptr;
};

TEST_F(CameraScene, TheIntroSizeKeepsTheLevelsWidthOnNarrowScreens) {
    struct Case { float aspect, size; };
    for (auto [aspect, size] : std::vector<Case>{{9.f / 16.f, 10}, {9.f / 19.5f, 12.1875f}, {0.75f, 10}, {2, 10}})
        EXPECT_NEAR(CameraControl::IntroTargetSize(10, aspect), size, 1e-3f) << aspect;
}

// The intro's size factor and length are the configuration table's.
TEST_F(CameraScene, TheIntroStartsWideEasesToTheLevelsSizeAndIsAnnouncedOnce) {
    const float mul = Tarvel::GameConfigTable::CameraAnimStartSizeMultiple();
    const float seconds = Tarvel::GameConfigTable::CameraAnimStartDuration();
    ASSERT_GT(mul, 1);
    ASSERT_GT(seconds, 0.1f);
    engine::Screen::SetResolution(900, 1950);
    int announced = 0;
    CameraControl::OnAnimComplete().Subscribe([&] { ++announced; });
    rig->AnimStart(10);
    EXPECT_NEAR(cam->orthographicSize, 12.1875f * mul, 1e-3f);
    const int half = int(seconds / 2 / engine::Time::fixedDeltaTime());
    Frames(half);
    const float eased = EaseInOutCubic(float(half) * engine::Time::fixedDeltaTime() / seconds);
    EXPECT_NEAR(cam->orthographicSize, 12.1875f * (mul + (1 - mul) * eased), 0.05f);
    EXPECT_EQ(announced, 0);
    Frames(int(seconds / engine::Time::fixedDeltaTime()) + 10);
    EXPECT_NEAR(cam->orthographicSize, 12.1875f, 1e-3f);
    EXPECT_EQ(announced, 1);
}

TEST_F(CameraScene, TheEndZoomWidensTheViewWithoutAnnouncingIt) {
    cam->orthographicSize = 8;
    int announced = 0;
    CameraControl::OnAnimComplete().Subscribe([&] { ++announced; });
    Dravik::OnGameOver(true);
    Frames(int(Tarvel::GameConfigTable::CameraAnimStartDuration() / engine::Time::fixedDeltaTime()) + 10);
    EXPECT_NEAR(cam->orthographicSize, 8 * Tarvel::GameConfigTable::CameraAnimStartSizeMultiple(), 1e-3f);
    EXPECT_EQ(announced, 0);
    rig->AnimStart(10);  // an intro cut short by the end zoom is never announced
    Frames(10);
    Dravik::OnGameOver(false);
    Frames(int(Tarvel::GameConfigTable::CameraAnimStartDuration() / engine::Time::fixedDeltaTime()) + 10);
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

namespace Dravik {

// A shake moves the camera across its view, never farther than its reach, less and less, and leaves it exactly
// where it was; the zoom it meets keeps working, and a shake that is no shake changes nothing.
TEST_F(CameraScene, AShakeDecaysAndLeavesTheCameraExactlyWhereItWas) {
    camGoTo({0.25f, -0.5f, -20});
    const engine::Vector3 rest = rig->camT->localPosition();
    CameraControl::Shake(0.5f, 1.2f);
    EXPECT_TRUE(rig->IsShaking());
    float firstHalf = 0, secondHalf = 0;
    bool moved = false;
    for (int f = 0; f < 25; ++f) {
        Frames(1);
        const engine::Vector3 at = rig->camT->localPosition();
        const float off = std::max(std::fabs(at.x - rest.x), std::fabs(at.y - rest.y));
        EXPECT_LE(off, 1.2f + 1e-4f) << "frame " << f;
        EXPECT_EQ(at.z, rest.z) << "the shake is across the view, never along it";
        (f < 12 ? firstHalf : secondHalf) = std::max(f < 12 ? firstHalf : secondHalf, off);
        moved = moved || off > 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_LT(secondHalf, firstHalf) << "it decays";
    Frames(2);
    EXPECT_FALSE(rig->IsShaking());
    EXPECT_EQ(rig->camT->localPosition(), rest) << "exactly back";

    // A zoom during a shake: the distance follows the zoom, the view comes back to its place.
    CameraControl::Shake(0.3f, 2);
    rig->AddZoom(5);
    Frames(40);
    const engine::Vector3 after = rig->camT->localPosition();
    EXPECT_EQ(after.x, rest.x);
    EXPECT_EQ(after.y, rest.y);
    EXPECT_GT(after.z, rest.z + 4) << "the zoom went on";

    struct Bad { float duration, magnitude; };
    for (auto [duration, magnitude] : std::vector<Bad>{{-1, 1}, {1, -1}, {std::nanf(""), 1}, {1, INFINITY}, {0, 1}}) {
        CameraControl::Shake(duration, magnitude);
        EXPECT_FALSE(rig->IsShaking()) << duration << " " << magnitude;
        Frames(2);
        EXPECT_EQ(rig->camT->localPosition().x, after.x);
        EXPECT_EQ(rig->camT->localPosition().y, after.y);
    }
}

// A shake during a shake lasts as long as the longer one; the camera still comes back exactly; a shake with no
// battle camera rig does nothing.
TEST_F(CameraScene, AShakeDuringAShakeLastsTheLongerAndTheRigsEndRestoresTheCamera) {
    const engine::Vector3 rest = rig->camT->localPosition();
    CameraControl::Shake(1.0f, 0.5f);
    Frames(10);
    CameraControl::Shake(0.1f, 0.2f);  // shorter: the running shake keeps its end
    Frames(35);
    EXPECT_TRUE(rig->IsShaking()) << "0.9 s of the first shake are gone, not all of it";
    Frames(10);
    EXPECT_FALSE(rig->IsShaking());
    EXPECT_EQ(rig->camT->localPosition(), rest);

    CameraControl::Shake(5, 1);
    Frames(3);
    engine::Transform* camT = rig->camT.get();
    engine::Object::DestroyImmediate(rig);  // the battle ends mid-shake
    EXPECT_EQ(camT->localPosition(), rest);
    EXPECT_EQ(CameraControl::Instance(), nullptr);
    CameraControl::Shake(1, 1);  // no rig: nothing to shake
}

// Arrow keys and the wheel, through the engine's input, in a battle opened as the game opens it: the keys pan the
// battle camera's rig while held and stop at its limits; the wheel zooms it in and out within its limits.
class BattleCamera : public BattleWorldFixture {};

TEST_F(BattleCamera, ArrowKeysPanAndTheWheelZoomsTheBattleCameraWithinItsLimits) {
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    CameraControl* rig = CameraControl::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->camT);
    const engine::Vector3 start = rig->transform()->position();
    struct Pan { engine::KeyCode key; float dx, dz; };
    for (auto [key, dx, dz] : std::vector<Pan>{{engine::KeyCode::RightArrow, 1, 0},
                                               {engine::KeyCode::LeftArrow, -1, 0},
                                               {engine::KeyCode::UpArrow, 0, 1},
                                               {engine::KeyCode::DownArrow, 0, -1}}) {
        rig->transform()->SetPosition({0, start.y, 0});
        engine::Input::QueueKeyDown(key);
        Frames(10);  // 0.2 s at 5 units a second
        engine::Vector3 p = rig->transform()->position();
        EXPECT_NEAR(p.x, dx * 0.2f * rig->scrollSpeed, 0.15f) << int(key);
        EXPECT_NEAR(p.z, dz * 0.2f * rig->scrollSpeed, 0.15f) << int(key);
        Frames(400);  // held for 8 s: stopped at the map's edge, inside the rig's own limits
        p = rig->transform()->position();
        engine::Vector3 limit = p;
        if (dx != 0) limit.x = dx > 0 ? rig->maxPosX : rig->minPosX;
        if (dz != 0) limit.z = dz > 0 ? rig->maxPosZ : rig->minPosZ;
        EXPECT_EQ(p, rig->ClampToMap(limit)) << int(key);
        EXPECT_TRUE(p.x >= rig->minPosX && p.x <= rig->maxPosX && p.z >= rig->minPosZ && p.z <= rig->maxPosZ);
        // The map stays on the screen: every platform and the gate are still in view.
        engine::Camera* cam = CameraControl::GetMainCam();
        ASSERT_NE(cam, nullptr);
        std::vector<engine::Vector3> map;
        for (BuildPlatform* b : engine::GameObject::FindObjectsOfType<BuildPlatform>()) map.push_back(b->transform()->position());
        for (UnitMainBase* g : engine::GameObject::FindObjectsOfType<UnitMainBase>()) map.push_back(g->transform()->position());
        ASSERT_FALSE(map.empty());
        for (const engine::Vector3& at : map) {
            engine::Vector3 s = cam->WorldToScreenPoint(at);
            EXPECT_TRUE(s.x >= 0 && s.x <= engine::Screen::width() && s.y >= 0 && s.y <= engine::Screen::height())
                << int(key) << ": a piece of the map at " << at.x << "," << at.z << " left the screen for " << s.x
                << "," << s.y;
        }
        engine::Input::QueueKeyUp(key);
        Frames(1);
        const engine::Vector3 released = rig->transform()->position();
        Frames(10);
        EXPECT_EQ(rig->transform()->position(), released) << "a released key stops the pan";
    }

    // One notch of the wheel is half a unit of distance at the rig's zoom speed; the zoom stays in its limits.
    const float far = -rig->maxZoomDistance, near = -rig->minZoomDistance;
    rig->currentZoom = far;
    struct Turn { float notches; float zoom; };
    for (auto [notches, zoom] : std::vector<Turn>{{-3, far}, {4, far + 2}, {-1, far + 1.5f}, {1000, near}, {-1000, far}}) {
        engine::Input::QueueScroll({0, notches});
        Frames(1);
        EXPECT_NEAR(rig->currentZoom, zoom, 1e-4f) << notches;
    }
    engine::Input::QueueScroll({0, 10});
    Frames(200);
    EXPECT_NEAR(rig->camT->localPosition().z, far + 5, 0.01f) << "the camera eases to the wanted distance";
    EXPECT_NEAR(rig->currentZoom, far + 5, 1e-4f) << "and no turn, no change";
}

// The shake of the battle camera, in a battle opened as the game opens it.
TEST_F(BattleCamera, TheBattleCameraShakesAndComesBackExactly) {
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    CameraControl* rig = CameraControl::Instance();
    ASSERT_NE(rig, nullptr);
    engine::Camera* cam = CameraControl::GetMainCam();
    ASSERT_NE(cam, nullptr);
    ASSERT_EQ(cam->transform(), rig->camT.get()) << "the rig's camera is the battle camera";
    Frames(200);  // the camera settles at its distance
    const engine::Vector3 rest = cam->transform()->localPosition();
    CameraControl::Shake(0.4f, 0.8f);
    bool moved = false;
    for (int f = 0; f < 15; ++f) {
        Frames(1);
        moved = moved || cam->transform()->localPosition() != rest;
    }
    EXPECT_TRUE(moved);
    Frames(10);
    EXPECT_EQ(cam->transform()->localPosition(), rest);
}

}  // namespace Dravik
