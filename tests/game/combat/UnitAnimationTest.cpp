/*
 * Checks what a unit's animation hooks write into its state machine and which waiting times they
 * return. AnimatedUnit builds a unit with an animated child and a controller that declares the
 * parameters the hooks use. The test calls the hooks first with no clips and then with clips of
 * known length, and reads the parameters back from the animator. The calls share one unit, so
 * values set by an earlier hook stay until another hook changes them.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/FakeUnit.h"

namespace Dravik {

namespace {
// A unit whose animated child plays a controller with the parameters the hooks set.
FakeUnit* AnimatedUnit() {
    auto* go = engine::GameObject::Create("Animated");
    go->SetActive(false);  // fields first, then the creation hooks
    auto* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(go->transform(), false);
    auto* animator = body->AddComponent<engine::Animator>();
    engine::AnimatorController c;
    using T = engine::AnimatorParameterType;
    for (auto [name, type] : std::vector<std::pair<const char*, T>>{{"AttackSpeedClip", T::Float}, {"Destroyed", T::Bool},
                                                                   {"RandomDestroyed", T::Float}, {"Destination", T::Bool},
                                                                   {"IsLoopCast", T::Bool}, {"CastSpellSpeed", T::Float},
                                                                   {"Speed", T::Float}, {"MovementSpeedClip", T::Float}}) {
        engine::AnimatorParameter p;
        p.name = name;
        p.type = type;
        c.parameters.push_back(p);
    }
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.states = {{"Idle", "DummyIdle"}, {"Attack", "DummyAttack"}, {"Empty State", ""}};
    c.layers = {layer};
    // The controller is in place before the unit is added and activated, so the unit's creation
    // hooks meet a complete animator.
    animator->SetController(c);
    auto* u = go->AddComponent<FakeUnit>();
    // The animator sits on a child, so the unit has to be told which transform carries it; this
    // must be set before activation, when the hooks run.
    u->animatorT = body->transform();
    u->statsList[0].cooldown = 2;
    go->SetActive(true);
    return u;
}
}  // namespace

TEST_F(CombatScene, AnimationHooksSetTheStateMachinesParametersAndTellClipLengths) {
    FakeUnit* plain = MakeUnit({0, 0, 0});
    EXPECT_EQ(plain->AnimPlayAttack(true), 0);  // no state machine: nothing plays, nothing to wait for
    EXPECT_EQ(plain->AnimPlayDestroyed(), 0);

    FakeUnit* u = AnimatedUnit();
    ASSERT_NE(u->animator.get(), nullptr);
    u->animationAttackDelay = 0.4f;
    // The return value is the attack delay, not a clip length, so it is the same with or without
    // an attack clip.
    EXPECT_EQ(u->AnimPlayAttack(true), 0.4f);
    EXPECT_EQ(u->animator->GetFloat("AttackSpeedClip"), 0);  // no attack clip: nothing set
    u->clipAttack = {"Shoot", 1.5f};
    u->AnimPlayAttack(true);
    // The speed fits the clip into the cooldown: a clip of 1.5 s over a cooldown of 2 s gives
    // 0.75.
    EXPECT_FLOAT_EQ(u->animator->GetFloat("AttackSpeedClip"), 1.5f / 2);
    // Without a clip there is nothing to wait for, so the length is 0; once clips are set, each
    // hook returns the length of its own.
    EXPECT_EQ(u->AnimPlayDestination(), 0);
    u->clipDestination = {"Arrive", 0.7f};
    u->clipDestroyed = {"Die", 1.2f};
    EXPECT_FLOAT_EQ(u->AnimPlayDestination(), 0.7f);
    EXPECT_FLOAT_EQ(u->AnimPlayDestroyed(), 1.2f);
    EXPECT_TRUE(u->animator->GetBool("Destroyed"));
    EXPECT_TRUE(u->animator->GetBool("Destination"));
    u->AnimPlayStartSkill(false, true, 1.5f);
    EXPECT_TRUE(u->animator->GetBool("IsLoopCast"));
    EXPECT_FLOAT_EQ(u->animator->GetFloat("CastSpellSpeed"), 1.5f);
    u->AnimPlayEndSkill();
    EXPECT_FALSE(u->animator->GetBool("IsLoopCast"));
    // Both flags were set above, so this shows that one call clears them together, as a reused
    // unit needs.
    u->AnimReset();
    EXPECT_FALSE(u->animator->GetBool("Destroyed"));
    EXPECT_FALSE(u->animator->GetBool("Destination"));
    struct Case { float speed, clip; };
    u->clipMoveSpeed = 2;
    // Standing still gives a clip speed of 1. Moving at 3 gives the unit's clipMoveSpeed of 2, not
    // the speed itself, which goes into its own parameter.
    for (auto [speed, clip] : std::vector<Case>{{0, 1}, {3, 2}}) {
        u->AnimPlayMove(speed);
        EXPECT_EQ(u->animator->GetFloat("Speed"), speed);
        EXPECT_EQ(u->animator->GetFloat("MovementSpeedClip"), clip);
    }
}

}  // namespace Dravik
