/*
 * Runs tweens through whole engine frames and checks the values they write into a plain component.
 * A tween is itself a component on its target's object: it reads and writes the value through two
 * functions, advances with Engine::Frame and removes itself when done. The tests cover looping,
 * scaled against real time, and killing by target; frames of 0.25 s keep the expected values easy
 * to work out.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {
struct Holder : Component {
    float value = 1;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        holder = GameObject::Create("Holder")->AddComponent<Holder>();
    }
    void TearDown() override { Engine::Reset(); }

    Tween* Fade(float to, float duration) {
        // The local copy lets both functions hold the component pointer itself rather than the
        // fixture. The same pointer is the target that Kill looks for.
        Holder* h = holder;
        return Tween::To(h, [h] { return h->value; }, [h](float v) { h->value = v; }, to, duration);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Engine::Frame(dt);
    }

    Holder* holder = nullptr;
};
}  // namespace

TEST_F(TweenTest, EndlessRestartGoesFromTheStartValueAgainEachRun) {
    Fade(0.3f, 2)->SetLoops(-1, Tween::LoopType::Restart);
    // From 1 to 0.3 in 2 s is a step of 0.7 / 8 = 0.0875 a frame. Two frames give 0.825 and seven
    // 0.3875; the eighth completes the run and shows the start value 1 again, not 0.3.
    struct Step { int frames; float value; };
    // Frames of 0.25 s; the tween steps from the first one.
    for (auto [frames, value] : std::vector<Step>{{2, 0.825f}, {2, 0.65f}, {2, 0.475f}, {1, 0.3875f}, {1, 1.0f},
                                                   {2, 0.825f}}) {
        Frames(frames, 0.25f);
        EXPECT_NEAR(holder->value, value, 1e-4f) << "at " << Time::unscaledTime();
    }
}

TEST_F(TweenTest, YoyoTurnsBackAndAFiniteTweenEndsOnItsLastValue) {
    Fade(0, 1)->SetLoops(2, Tween::LoopType::Yoyo);
    Frames(4, 0.25f);
    EXPECT_NEAR(holder->value, 0.0f, 1e-4f);
    Frames(2, 0.25f);
    EXPECT_NEAR(holder->value, 0.5f, 1e-4f);
    // The two runs take 2 s, or eight frames; the ninth overruns the end, and the value must stay
    // exactly at 1.
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(holder->value, 1.0f);
    EXPECT_TRUE(holder->gameObject()->GetComponents<Tween>().empty()) << "a finished tween removes itself";
}

TEST_F(TweenTest, GameTimeStopsAtScaleZeroAndRealTimeDoesNot) {
    auto* other = GameObject::Create("Other")->AddComponent<Holder>();
    Fade(0, 1);
    Tween::To(other, [other] { return other->value; }, [other](float v) { other->value = v; }, 0, 1)->SetUpdate(true);
    Time::SetTimeScale(0);
    // At scale 0 the holder's tween gets no time, while the one set to real time advances 0.75 of
    // its 1 s, from 1 down to 0.25.
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(holder->value, 1.0f);
    EXPECT_NEAR(other->value, 0.25f, 1e-4f);
}

TEST_F(TweenTest, KillStopsTheTweensOfOneTargetAtOnce) {
    // Both targets sit on one object, so this shows that Kill goes by the component and not by its
    // object.
    auto* other = holder->gameObject()->AddComponent<Holder>();
    Fade(0, 1)->SetLoops(-1);
    Tween::To(other, [other] { return other->value; }, [other](float v) { other->value = v; }, 0, 1);
    Frames(2, 0.25f);
    EXPECT_EQ(Tween::Kill(holder), 1);
    // Two frames had brought the value to 0.5. A tween still running would overwrite this 1 in the
    // next frames.
    holder->value = 1;  // as the loader sets the alpha back
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(holder->value, 1.0f);
    EXPECT_NEAR(other->value, 0.0f, 1e-4f) << "the other target's tween ran on";
    EXPECT_EQ(Tween::Kill(holder), 0);
    // Without a target no tween is made and the result is null, so a chained call such as SetLoops
    // needs a target that exists.
    EXPECT_EQ(Tween::To(nullptr, [] { return 0.0f; }, [](float) {}, 1, 1), nullptr);
}
