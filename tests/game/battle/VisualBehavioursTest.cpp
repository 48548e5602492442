// The small visual behaviours, each on an object of its own, driven by engine frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/OscillateMove.h"
#include "game/battle/OscillateRotate.h"
#include "game/battle/ParticleCollisionSetter.h"
#include "game/battle/RandomAnimation.h"
#include "game/battle/RotateYAxis.h"
#include "game/battle/UIOptimize.h"
#include "game/battle/UI_AnimateScale.h"

namespace Tarvel {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

class VisualBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // A fixed seed makes the random draws the same on each run.
        engine::Random::InitState(3);
    }
    void TearDown() override {
        // Some tests end with the time scale at 0, which would otherwise leave the clock paused
        // for whatever runs next.
        engine::Time::SetTimeScale(1);
        Engine::Reset();
    }
    // The heading about the up axis, in degrees.
    static float Yaw(GameObject* go) {
        // Forward along +z gives 0 and along +x gives 90; the result lies between -180 and 180.
        Vector3 f = go->transform()->forward();
        return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    }
    // The signed turn of one frame about the up axis.
    static float TurnOfFrame(GameObject* go, float dt) {
        float before = Yaw(go);
        Engine::Frame(dt);
        float d = Yaw(go) - before;
        // Undoes the jump where the heading wraps. From 179 to -179 the plain difference is -358,
        // and adding 360 gives the real turn of 2. This holds while a frame turns less than 180
        // degrees.
        return d > 180 ? d - 360 : d < -180 ? d + 360 : d;
    }
};

TEST_F(VisualBehavioursTest, OscillateRotateRestsThenSwingsHalfThenWholeSwingsBothWays) {
    GameObject* go = GameObject::Create("sway");
    go->AddComponent<OscillateRotate>()->axis = OscillateMove::Axis::Y;
    std::vector<float> turns;
    for (int frame = 0; frame < 250; ++frame) turns.push_back(TurnOfFrame(go, 0.02f));
    // By frame, at 50 frames a second: rest to 0.5 s, one way to 1.5 s, rest to 2.5 s, the other way to 4.5 s.
    auto phase = [&](int from, int to) {
        float sum = 0;
        for (int f = from; f < to; ++f) sum += turns[size_t(f)];
        return sum;
    };
    EXPECT_NEAR(phase(0, 24), 0, 1e-3f);
    float first = phase(26, 74);
    EXPECT_NEAR(std::fabs(first), 48, 0.1f) << "one degree a frame";
    EXPECT_NEAR(phase(77, 124), 0, 1e-3f);
    float second = phase(127, 224);
    EXPECT_NEAR(std::fabs(second), 97, 0.1f);
    // The product is negative just when the two swings have opposite signs, so the test does not
    // fix which way comes first.
    EXPECT_LT(first * second, 0) << "the other way";
}

TEST_F(VisualBehavioursTest, SpinsAndWobblesRunOnGameTime) {
    GameObject* spin = GameObject::Create("spin");
    spin->AddComponent<RotateYAxis>();
    GameObject* bob = GameObject::Create("bob");
    bob->transform()->SetLocalPosition({1, 2, 3});
    auto* move = bob->AddComponent<OscillateMove>();
    move->axis = OscillateMove::Axis::Y;
    float turned = 0;
    // Each call also runs a whole engine frame, so the bobbing object moves through the same ten
    // frames.
    for (int frame = 0; frame < 10; ++frame) turned += TurnOfFrame(spin, 0.02f);
    EXPECT_NEAR(turned, 35, 1e-2f) << "5 x 35 degrees a second for 0.2 s";
    float t = float(engine::Time::time());
    // The height follows from the clock and is not summed frame by frame. At t = 0.2 it would be 2
    // + 0.5 x sin(1), about 2.42. The other axes keep their start values.
    EXPECT_NEAR(bob->transform()->localPosition().y, 2 + 0.5f * std::sin(5 * t), 1e-4f);
    EXPECT_EQ(bob->transform()->localPosition().x, 1);

    engine::Time::SetTimeScale(0);
    EXPECT_NEAR(TurnOfFrame(spin, 0.02f), 0, 1e-4f) << "paused";
}

TEST_F(VisualBehavioursTest, TheInterfacePulseRunsOnRealTimeWhilePaused) {
    GameObject* go = GameObject::Create("badge");
    go->transform()->SetLocalScale({2, 2, 2});
    go->AddComponent<UI_AnimateScale>();
    engine::Time::SetTimeScale(0);
    for (int frame = 0; frame < 5; ++frame) {
        Engine::Frame(0.05f);
        // The pulse swings between 0 and 0.5: a sine of -1 gives 0 and a sine of 1 gives 0.5. It
        // is added to the object's own scale, so x stays between 2 and 2.5.
        float v = 0.5f * (0.5f * std::sin(10 * float(engine::Time::realtimeSinceStartup())) + 0.5f);
        EXPECT_NEAR(go->transform()->localScale().x, 2 + v, 1e-4f) << frame;
    }
}

TEST_F(VisualBehavioursTest, RandomAnimationPlaysItsStateAfterEachCooldownOfGameTime) {
    GameObject* go = GameObject::Create("idler");
    // Kept inactive until the controller and the settings are in place, so that activation finds
    // them filled in.
    go->SetActive(false);
    auto* animator = go->AddComponent<engine::Animator>();
    engine::AnimatorController controller;
    controller.layers.resize(1);
    controller.layers[0].name = "Base Layer";
    controller.layers[0].states = {{"Idle", "", 1, ""}, {"Wave", "", 1, ""}};
    animator->SetController(controller);
    auto* random = go->AddComponent<RandomAnimation>();
    // Both numbers are 3, and the checks below rely on a wait of exactly 3 s.
    random->Settings = {{"Wave", {3, 3}}};
    go->SetActive(true);
    auto playing = [&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"); };
    for (int frame = 0; frame < 29; ++frame) Engine::Frame(0.1f);
    EXPECT_FALSE(playing()) << "2.9 s";
    // Brings the clock to 3.05 s. The extra 0.05 keeps rounding in the summed frames from leaving
    // it just under 3.
    Engine::Frame(0.15f);
    EXPECT_TRUE(playing()) << "3 s";
    // Back to Idle, so that a later Wave can only come from a new cooldown running out.
    animator->Play("Idle");
    engine::Time::SetTimeScale(0);
    // These frames add up to 4 s of real time, more than a cooldown, so a wait measured in real
    // time would fail here.
    for (int frame = 0; frame < 40; ++frame) Engine::Frame(0.1f);
    EXPECT_FALSE(playing()) << "none while paused";
    engine::Time::SetTimeScale(1);
    for (int frame = 0; frame < 31; ++frame) Engine::Frame(0.1f);
    EXPECT_TRUE(playing()) << "the next one 3 s of game time later";
}

TEST_F(VisualBehavioursTest, CollidingParticlesGetAPlaneThatFollowsTheHitTarget) {
    GameObject* go = GameObject::Create("shot");
    // The plane is made on activation, before any frame runs, so the particle list has to be
    // filled first.
    go->SetActive(false);
    go->transform()->SetEulerAngles({10, 20, 0});
    auto* hits = go->AddComponent<engine::ParticleSystem>();
    hits->collisionEnabled = true;
    GameObject* smokeGo = GameObject::Create("smoke");
    auto* smoke = smokeGo->AddComponent<engine::ParticleSystem>();
    auto* setter = go->AddComponent<ParticleCollisionSetter>();
    setter->particles = {hits, smoke};
    go->SetActive(true);
    ASSERT_TRUE(setter->plane);
    EXPECT_EQ(hits->GetCollisionPlane(0), setter->plane->transform());
    EXPECT_EQ(smoke->GetCollisionPlane(0), nullptr) << "no collision module, no plane";

    GameObject* target = GameObject::Create("creep");
    target->transform()->SetPosition({5, 0, 5});
    setter->SetCollisionPlane(target);
    EXPECT_EQ(setter->plane->transform()->parent(), target->transform());
    EXPECT_NEAR((setter->plane->transform()->position() - Vector3{5, 0, 5}).magnitude(), 0, 1e-5f);
    Engine::Frame(0.02f);
    Vector3 e = setter->plane->transform()->eulerAngles();
    // The plane keeps the shot's yaw and tips its pitch by 90 degrees: 10 becomes -80. Going
    // through a quaternion puts the expected angles in the same form as the measured ones, since
    // -80 and 280 are the same turn.
    Vector3 want = engine::Quaternion::Euler({10 - 90, 20, 0}).eulerAngles();
    EXPECT_NEAR((e - want).magnitude(), 0, 1e-2f);
}

// Records each call in order, so the test can compare both the values and how many there were.
class Refresher : public engine::Component, public I_UIOptimize {
public:
    void setUpdate(bool isUpdate) override { calls.push_back(isUpdate); }
    std::vector<bool> calls;
};

TEST_F(VisualBehavioursTest, AHiddenPanelStopsTheRefreshOfWhatItHolds) {
    GameObject* panel = GameObject::Create("panel");
    GameObject* child = GameObject::Create("list");
    child->transform()->SetParent(panel->transform());
    child->SetActive(false);
    auto* a = panel->AddComponent<Refresher>();
    auto* b = child->AddComponent<Refresher>();
    // Does not implement I_UIOptimize, so Collect must pass it over and the count stays at 2.
    child->AddComponent<RotateYAxis>();
    auto* optimize = panel->AddComponent<UIOptimize>();
    optimize->Collect();
    EXPECT_EQ(optimize->components.size(), 2u) << "inactive children too, and only the implementers";
    optimize->SetActive(false);
    optimize->SetActive(true);
    // Exactly two entries also shows that collecting sends no call of its own.
    EXPECT_EQ(a->calls, (std::vector<bool>{false, true}));
    EXPECT_EQ(b->calls, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Tarvel
