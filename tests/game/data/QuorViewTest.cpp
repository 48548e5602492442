/*
 * Checks the jump curve, the jump that moves a transform along it, and the screen rectangle of a
 * box. JumpTo places the object, then advances as the engine's frames run, and calls the end
 * callback once; the returned handle tells whether it is still running. The tests step frames by
 * hand with a fixed time, so no real time passes. The fixture resets the engine around each test
 * that creates objects.
 */
#include "game/data/QuorView.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Tarvel {
namespace {

using engine::Vector3;

class QuorViewTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST(QuorView, JumpingCurveIsAnArchThroughItsKeys) {
    const auto& curve = QuorView::jumpingCurve;
    EXPECT_FLOAT_EQ(QuorView::Evaluate(curve, 0), 0);
    EXPECT_FLOAT_EQ(QuorView::Evaluate(curve, 0.5f), 1);
    EXPECT_FLOAT_EQ(QuorView::Evaluate(curve, 1), 0);
    float previous = 0;
    // Only the rising half is walked; the falling half is checked through the mirrored time 1 - t.
    for (float t = 0.05f; t <= 0.5f; t += 0.05f) {
        float v = QuorView::Evaluate(curve, t);
        EXPECT_GT(v, previous) << "rises up to half time, t " << t;
        EXPECT_LE(v, 1.0001f);
        EXPECT_NEAR(QuorView::Evaluate(curve, 1 - t), v, 1e-5f) << "symmetric, t " << t;
        previous = v;
    }
}

TEST_F(QuorViewTest, JumpOfNoTimeEndsAtOnceAtTheEndPoint) {
    auto* jumper = engine::GameObject::Create("Drop")->transform();
    int ended = 0;
    // No frame is run here, so the callback and the final position must both happen inside the
    // call itself.
    QuorView::JumpTo(jumper, {3, 0, 4}, 2, 0, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(jumper->position(), Vector3(3, 0, 4));
}

TEST_F(QuorViewTest, JumpArcsFromTheStartPointAndLandsOnce) {
    auto* jumper = engine::GameObject::Create("Droid")->transform();
    jumper->SetPosition({0, 1, 0});
    int ended = 0;
    // The height is 2, the duration 1, and the last argument replaces the jumper's own position as
    // the start.
    auto handle = QuorView::JumpTo(jumper, {4, 0, 0}, 2, 1, [&] { ++ended; }, Vector3{-4, 0, 0});
    EXPECT_EQ(jumper->position(), Vector3(-4, 0, 0)) << "placed at the start in the starting call";

    float highest = 0;
    // The jump needs about ten frames of 0.1; the limit of 20 ends the loop even if the handle
    // never stops.
    for (int frame = 0; frame < 20 && handle.IsRunning(); ++frame) {
        engine::Engine::Frame(0.1f);
        highest = std::max(highest, jumper->position().y);
        EXPECT_LE(jumper->position().x, 4.0f);
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(jumper->position(), Vector3(4, 0, 0));
    // The arc rises the height plus the drop from where the jumper stood (1) at half time.
    EXPECT_NEAR(highest, 3.0f, 0.15f);
}

TEST_F(QuorViewTest, JumperDestroyedOnTheWayStillEndsTheJump) {
    auto* go = engine::GameObject::Create("Chest");
    int ended = 0;
    auto handle = QuorView::JumpTo(go->transform(), {0, 0, 5}, 1, 1, [&] { ++ended; });
    // One frame runs first, so the object is destroyed in the middle of the jump. The callback
    // must still come, or code waiting for the landing would wait forever.
    engine::Engine::Frame(0.1f);
    engine::Object::Destroy(go);
    engine::Engine::Frame(0.1f);
    engine::Engine::Frame(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(QuorViewTest, ViewportRectEnclosesTheBoxCorners) {
    engine::Screen::SetResolution(1000, 500);
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;  // 10 units high, 20 wide

    // The second vector holds half sizes: the box spans x 1 to 3 and y -1 to 1. In a view from -10
    // to 10 that is (1 + 10) / 20 = 0.55 with width 2 / 20, and from -5 to 5 it is (-1 + 5) / 10 =
    // 0.4 with height 2 / 10.
    engine::Rect r = QuorView::GetViewportRect({2, 0, 10}, {1, 1, 1}, *cam);
    EXPECT_NEAR(r.x, 0.55f, 1e-5f);
    EXPECT_NEAR(r.width, 0.1f, 1e-5f);
    EXPECT_NEAR(r.y, 0.4f, 1e-5f);
    EXPECT_NEAR(r.height, 0.2f, 1e-5f);
    // Puts the resolution back, as the smaller one would otherwise stay for the tests that follow.
    engine::Screen::SetResolution(1366, 768);
}

}  // namespace
}  // namespace Tarvel
