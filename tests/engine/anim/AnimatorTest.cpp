/*
 * Checks the Animator on a controller written as JSON, stepping it mostly by hand with Advance and
 * in one test through engine frames. The fixture reads the controller through a template and hands
 * it to an animator on a fresh object, so a failed read stops a test before its body. The tests
 * then set parameters, play states by name or hash and override clips, and compare a layer's
 * current state with the one the controller's transitions lead to. The two layers move
 * independently but read the same set of parameters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A unit's machine: idle, attack, hit, spawn and death on the base layer; casts on a second layer.
const char* kUnitController = R"({
  "name": "Unit",
  "parameters": [ { "name": "Hit", "type": "Trigger" }, { "name": "Spawn", "type": "Trigger" },
                  { "name": "StartCast", "type": "Trigger" }, { "name": "Destroyed", "type": "Bool" },
                  { "name": "IsLoopCast", "type": "Bool" }, { "name": "AttackSpeedClip", "type": "Float", "defaultFloat": 1 },
                  { "name": "Speed", "type": "Float" } ],
  "clips": [ { "name": "DummyIdle", "length": 1, "loop": true }, { "name": "DummyHit", "length": 0.5 },
             { "name": "DummyAttack", "length": 1 }, { "name": "DummyDestroyed", "length": 2 },
             { "name": "DummySpawn", "length": 0.8 }, { "name": "DummySkillStart", "length": 0.4 },
             { "name": "DummySkillLoop", "length": 1, "loop": true } ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Idle",
      "states": [ { "name": "Idle", "motion": "DummyIdle" },
                  { "name": "Attack", "motion": "DummyAttack", "speedParameter": "AttackSpeedClip" },
                  { "name": "Hit", "motion": "DummyHit" }, { "name": "Destroyed", "motion": "DummyDestroyed" },
                  { "name": "Spawn", "motion": "DummySpawn" } ],
      "transitions": [
        { "from": "Any State", "to": "Destroyed", "conditions": [ { "mode": "If", "parameter": "Destroyed" } ] },
        { "from": "Any State", "to": "Hit", "conditions": [ { "mode": "If", "parameter": "Hit" } ] },
        { "from": "Any State", "to": "Spawn", "conditions": [ { "mode": "If", "parameter": "Spawn" } ] },
        { "from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
        { "from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
        { "from": "Spawn", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] },
    { "name": "Skill", "defaultState": "Empty State",
      "states": [ { "name": "Empty State" }, { "name": "Start", "motion": "DummySkillStart" },
                  { "name": "Loop", "motion": "DummySkillLoop" } ],
      "transitions": [
        { "from": "Empty State", "to": "Start", "conditions": [ { "mode": "If", "parameter": "StartCast" } ] },
        { "from": "Start", "to": "Loop", "hasExitTime": true, "exitTime": 1,
          "conditions": [ { "mode": "If", "parameter": "IsLoopCast" } ] },
        { "from": "Start", "to": "Empty State", "hasExitTime": true, "exitTime": 1,
          "conditions": [ { "mode": "IfNot", "parameter": "IsLoopCast" } ] },
        { "from": "Loop", "to": "Empty State", "conditions": [ { "mode": "IfNot", "parameter": "IsLoopCast" } ] } ] } ] })";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Has to come before FromJson, which is given the component only by its type name,
        // "Animator".
        RegisterAnimComponentTypes();
        Templates::Clear();
        // The controller text goes in unquoted, as a nested JSON object, and the last piece closes
        // the brackets that the first one opened.
        GameObject* tmpl = Templates::FromJson(std::string(R"({ "name": "Creep", "components": [
            { "type": "Animator", "fields": { "controller": )") + kUnitController + "} } ] }",
                                                "Test/Creep");
        ASSERT_NE(tmpl, nullptr);
        ASSERT_NE(tmpl->GetComponent<Animator>(), nullptr);
        ASSERT_EQ(tmpl->GetComponent<Animator>()->layerCount(), 2) << "the controller reads from the template";
        animator = GameObject::Create("Unit")->AddComponent<Animator>();
        animator->SetController(tmpl->GetComponent<Animator>()->controller());
    }
    void TearDown() override {
        Templates::Clear();
        Engine::Reset();
    }
    // Asks the layer about each known name in turn. The two layers have no state name in common,
    // so one list serves both and at most one name matches; "?" means that none did.
    std::string State(int layer = 0) const {
        for (const char* s : {"Idle", "Attack", "Hit", "Destroyed", "Spawn", "Empty State", "Start", "Loop"})
            if (animator->GetCurrentAnimatorStateInfo(layer).IsName(s)) return s;
        return "?";
    }

    // Set by SetUp. A fatal failure there can leave it null, but googletest then doesn't run the
    // test body.
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, TriggersBoolsAndExitTimesMoveTheStates) {
    // Each step: what happens, then the state of each layer.
    struct Step {
        std::string what;
        std::function<void()> act;
        std::string base, skill;
    };
    // A lambda can't capture a member by name, so the steps copy this local pointer instead.
    Animator* a = animator;
    // The times follow the clips. Spawn lasts 0.8 s, so it holds after 0.5 s and is over after 0.3
    // s more. In the cast, 0.5 s covers both the hit (0.5 s) and the cast's start (0.4 s), and the
    // start goes to Loop because IsLoopCast is still true. Destroyed has no transition out, so 5 s
    // don't end its 2 s clip. Its bool stays true and its rule is listed before Hit's, so a hit
    // can't interrupt it. After the rebind that Hit trigger doesn't fire either: an update later
    // the layer is still in Idle.
    const std::vector<Step> steps{
        {"starts in the default states", [] {}, "Idle", "Empty State"},
        {"a trigger waits for the next update", [a] { a->SetTrigger("Spawn"); }, "Idle", "Empty State"},
        {"the update takes it", [a] { a->Advance(0.01f); }, "Spawn", "Empty State"},
        {"it is used up: the spawn plays on", [a] { a->Advance(0.5f); }, "Spawn", "Empty State"},
        {"leaves at its exit time", [a] { a->Advance(0.3f); }, "Idle", "Empty State"},
        {"a cross-fade switches at once", [a] { a->CrossFade("Attack", 0.15f, 0); }, "Attack", "Empty State"},
        {"a hit from any state", [a] { a->SetTrigger("Hit"); a->Advance(0.01f); }, "Hit", "Empty State"},
        {"a channelled cast", [a] { a->SetBool("IsLoopCast", true); a->SetTrigger("StartCast"); a->Advance(0.01f); },
         "Hit", "Start"},
        {"the hit ends, the cast loops", [a] { a->Advance(0.5f); }, "Idle", "Loop"},
        {"the loop ends when told", [a] { a->SetBool("IsLoopCast", false); a->Advance(0.01f); }, "Idle", "Empty State"},
        {"death holds", [a] { a->SetBool("Destroyed", true); a->Advance(5); }, "Destroyed", "Empty State"},
        {"death's rule comes first and keeps it playing", [a] { a->SetTrigger("Hit"); a->Advance(0.01f); },
         "Destroyed", "Empty State"},
        {"rebind: defaults again", [a] { a->Rebind(); a->Advance(0.01f); }, "Idle", "Empty State"},
    };
    // The steps share one animator and each starts where the last one left it, so adding or moving
    // a step changes what the later ones see.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(State(0), s.base) << s.what;
        EXPECT_EQ(State(1), s.skill) << s.what;
    }
    EXPECT_FALSE(animator->GetBool("Destroyed")) << "rebind restores the defaults";
}

TEST_F(AnimatorTest, OverridesAndSpeedsSetHowLongAStatePlays) {
    // The override is keyed by the clip's name in the controller, not by the state's name, and
    // shortens the attack from 1 s to 0.5 s.
    animator->SetClipOverride("DummyAttack", {"TowerShoot", 0.5f, false});
    ASSERT_NE(animator->GetStateClip(0, "Attack"), nullptr);
    EXPECT_EQ(animator->GetStateClip(0, "Attack")->name, "TowerShoot");
    struct Case {
        float attackSpeed, animatorSpeed, after;
        bool stillAttacking;
        float normalizedTime;
    };
    // Normalized time is after * attackSpeed * animatorSpeed / 0.5 s, the length of the override.
    // Row 3: 0.2 * 2 * 1 / 0.5 = 0.8, still attacking. Row 4: 0.25 * 2 * 1 / 0.5 = 1, the exit
    // time, so the state is Idle again. Row 5: speed 0 stays at 0 even after 10 s. In the rows
    // that leave the attack the last number is filler and isn't compared.
    for (auto [attackSpeed, animatorSpeed, after, still, normalized] :
         std::vector<Case>{{1, 1, 0.25f, true, 0.5f}, {1, 1, 0.5f, false, 0}, {2, 1, 0.2f, true, 0.8f},
                           {2, 1, 0.25f, false, 0}, {1, 0, 10, true, 0}, {1, 0.5f, 0.5f, true, 0.5f}}) {
        animator->SetFloat("AttackSpeedClip", attackSpeed);
        animator->SetSpeed(animatorSpeed);
        animator->Play("Attack");
        animator->Advance(after);
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.IsName("Attack"), still) << attackSpeed << " " << animatorSpeed << " " << after;
        if (still) {
            EXPECT_NEAR(info.normalizedTime, normalized, 1e-4f) << attackSpeed << " " << animatorSpeed;
        }
    }
    animator->Rebind();
    animator->Play("Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f) << "a rebind keeps the overrides";
    animator->SetClipOverride("DummyAttack", {});
    EXPECT_EQ(animator->GetStateClip(0, "Attack")->name, "DummyAttack") << "an empty clip removes the override";
}

TEST_F(AnimatorTest, StatesAreFoundByNamePathOrHash) {
    struct Case {
        std::string name;
        int layer;
        bool found;
        int playedOn;
    };
    // Layer -1 looks through all layers, while a given layer limits the search: Hit exists only on
    // layer 0, so asking for it on layer 1 fails. A name may carry its layer in front, as in
    // "Skill.Loop". playedOn is read only for names that are found.
    for (auto [name, layer, found, playedOn] : std::vector<Case>{{"Empty State", -1, true, 1},
                                                                 {"Skill.Loop", -1, true, 1},
                                                                 {"Base Layer.Hit", -1, true, 0},
                                                                 {"Hit", 1, false, -1},
                                                                 {"Nowhere", -1, false, -1}}) {
        // Puts both layers back in their default states, so a match can't be left over from the
        // case before.
        animator->Rebind();
        EXPECT_EQ(animator->Play(name, layer, 0), found) << name;
        if (found) {
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(playedOn).IsName(name)) << name;
        }
    }
    animator->Rebind();
    // The third argument is the starting point as a share of the clip: 0.5 is 1 s into the 2 s
    // clip. State and time both show at once, without an update.
    EXPECT_TRUE(animator->Play(Animator::StringToHash("Base Layer.Destroyed"), -1, 0.5f));
    EXPECT_EQ(State(0), "Destroyed");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Loop")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Loop")));
}

TEST_F(AnimatorTest, UnknownParametersAndWrongTypesChangeNothing) {
    animator->SetFloat("Nope", 3);
    animator->SetBool("AttackSpeedClip", true);  // a float, not a bool
    animator->SetTrigger("Destroyed");           // a bool, not a trigger
    // Transitions are taken in an update, so the state check needs this one: had SetTrigger turned
    // the bool on, the animator would go to Destroyed here.
    animator->Advance(0.01f);
    EXPECT_EQ(State(0), "Idle");
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeedClip"), 1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0);
}

TEST_F(AnimatorTest, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
    for (bool unscaled : {false, true}) {
        animator->unscaledTime = unscaled;
        animator->Play("Hit");
        Time::SetTimeScale(0);
        // Ten frames of 0.1 s make 1 s of real time, twice the length of the hit clip. On game
        // time none of it counts and the hit stays; on unscaled time the hit passes its exit time
        // and returns to Idle.
        for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);
        EXPECT_EQ(State(0), unscaled ? "Idle" : "Hit") << unscaled;
        Time::SetTimeScale(1);
    }
}
