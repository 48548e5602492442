/*
 * Steps particle systems by hand with Simulate and compares their playing and emitting state and
 * particle counts with worked-out values. No engine frame is run, so the results depend on the
 * seconds passed in and on the order of calls. The fixture resets the engine around each test, and
 * its helper builds systems with short, round settings that the arithmetic relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static ParticleSystem* Make(GameObject* go, bool playOnAwake) {
        // The object is hidden while the component is added and set up, because it wakes on
        // activation: if it were active already, it would wake before playOnAwake held the wanted
        // value.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->duration = 1;
        ps->startLifetime = 0.5f;
        ps->rateOverTime = 10;
        go->SetActive(true);
        return ps;
    }
};
}  // namespace

TEST_F(ParticleSystemTest, PlaysItsDurationThenUntilTheLastParticleDies) {
    ParticleSystem* ps = Make(GameObject::Create("fx"), false);
    ps->bursts = {{0, 5}, {0.5f, 3}};
    EXPECT_FALSE(ps->isPlaying()) << "not playing on awake";
    ps->Play();
    struct Step {
        float seconds;
        bool playing, emitting;
        int particles;
    };
    // Rate 10/s, lifetime 0.5 s; bursts of 5 at the start and 3 at 0.5 s.
    for (auto [seconds, playing, emitting, particles] : std::vector<Step>{{0.25f, true, true, 5 + 2},
                                                                           {0.25f, true, true, 2 + 3 + 3},
                                                                           {0.5f, true, false, 5},
                                                                           {0.5f, false, false, 0}}) {
        // Simulate continues from the time already run, so the rows are read at 0.25, 0.5, 1 and
        // 1.5 s. At 0.5 s the opening 5 have just died, leaving 2 + 3 from the rate and the burst
        // of 3; at 1 s emission is over, but the 5 of the last half second still live.
        ps->Simulate(seconds);
        EXPECT_EQ(ps->isPlaying(), playing) << ps->time();
        EXPECT_EQ(ps->isEmitting(), emitting) << ps->time();
        EXPECT_EQ(ps->particleCount(), particles) << ps->time();
    }
}

TEST_F(ParticleSystemTest, StopPlayWithChildrenAndLooping) {
    GameObject* root = GameObject::Create("fx");
    GameObject* child = GameObject::Create("spark");
    child->transform()->SetParent(root->transform());
    // The root wakes and plays before the child has its system, so the child's stays idle until
    // Play is called on the root again.
    ParticleSystem* a = Make(root, true);
    ParticleSystem* b = Make(child, false);
    EXPECT_TRUE(a->isPlaying()) << "plays on awake";
    EXPECT_FALSE(b->isPlaying());
    a->Play();  // with children
    EXPECT_TRUE(b->isPlaying());
    a->loop = true;
    // Three times the duration of 1 s, so a system that did not loop would have finished.
    a->Simulate(3);
    EXPECT_TRUE(a->isEmitting()) << "a looping system keeps emitting";
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(a->IsAlive()) << "stopped, its particles live on";
    // One second outlasts the 0.5 s lifetime, so the particles left by Stop are gone and the
    // system counts as stopped.
    a->Simulate(1);
    EXPECT_TRUE(a->isStopped());
    a->Play(false);
    b->Simulate(0.2f);
    b->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(b->particleCount(), 0);
    // The system loops and was started again by Play(false), so it is hiding, not the end of its
    // duration, that stops it here.
    root->SetActive(false);
    EXPECT_FALSE(a->isPlaying()) << "hidden, it stops";
    root->SetActive(true);
    EXPECT_TRUE(a->isPlaying()) << "shown again, it plays on awake";
    a->SetCollisionPlane(0, child->transform());
    EXPECT_EQ(a->GetCollisionPlane(0), child->transform());
    // Only plane 0 was set; another index answers null.
    EXPECT_EQ(a->GetCollisionPlane(6), nullptr);
}
