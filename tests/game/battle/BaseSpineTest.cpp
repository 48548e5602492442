/*
 * Checks the skeleton wrappers BaseSpine and BaseSpineGraphic against a small skeleton built in
 * code. Make puts the skeleton component and the wrapper on one object, and Figure overrides the
 * wrapper's hooks to record what they hear. The tests give commands to the wrapper and read the
 * outcome from the skeleton's animation state, stepping engine frames where time has to pass. Init
 * has to come before PlayAnim, which otherwise leaves the track empty.
 */
#include "game/battle/BaseSpine.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/BaseSpineGraphic.h"

namespace Tarvel {
namespace {

engine::SkeletonData Data() {
    engine::SkeletonData d;
    d.bones = {{"root", "", 0, 0}, {"gun", "root", 1, 0}};
    d.skins = {"default", "red"};
    engine::SkeletonEvent shot;
    shot.name = "shot";
    shot.time = 0.2f;
    d.animations = {{"idle", 1, {}}, {"fire", 0.5f, {shot}}};
    return d;
}

// Counts what the hooks hear.
template <class Base>
class Figure : public Base {
public:
    void OnEvent(engine::TrackEntry&, const engine::SkeletonEvent& e) override { events.push_back(e.name); }
    void OnComplete(engine::TrackEntry& t) override { completes.push_back(std::string(t.animationName())); }
    std::vector<std::string> events, completes;
};

class BaseSpineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    template <class Wrapper, class Skel>
    Figure<Wrapper>* Make() {
        engine::GameObject* go = engine::GameObject::Create("figure");
        // The object stays inactive while its parts are added and filled in, so that hooks run on
        // activation find the skeleton data, the skeleton reference and the animation list already
        // set.
        go->SetActive(false);
        auto* skel = go->AddComponent<Skel>();
        skel->skeletonData = Data();
        auto* figure = go->AddComponent<Figure<Wrapper>>();
        figure->skeletonAnimation = skel;
        // 0 idle, 1 a missing reference, 2 fire
        figure->animAssets = {{"idle"}, {""}, {"fire"}};
        go->SetActive(true);
        return figure;
    }
};

TEST_F(BaseSpineTest, PlaysByIndexOnlyOnceInitialisedAndHearsEachHookOnce) {
    auto* figure = Make<BaseSpine, engine::SkeletonAnimation>();
    engine::AnimationState* state = figure->skeletonAnimation->state();
    figure->PlayAnim(2, 0, false);
    EXPECT_EQ(state->GetCurrent(0), nullptr) << "nothing before Init";
    EXPECT_FALSE(figure->isInitSkeleton());

    figure->Init();
    figure->InitSkeleton();
    EXPECT_TRUE(figure->isInitSkeleton());
    EXPECT_EQ(figure->skins, (std::vector<std::string>{"default", "red"}));
    // Index 1 exists but its reference is empty, 3 is one past the last entry and -1 lies before
    // the first; each must be ignored without starting anything.
    for (int id : {1, 3, -1}) {
        figure->PlayAnim(id, 0, false);
        EXPECT_EQ(state->GetCurrent(0), nullptr) << "no animation at index " << id;
    }
    figure->PlayAnim(2, 0, false, 0.3f);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "fire");
    EXPECT_FLOAT_EQ(state->GetCurrent(0)->mixDuration, 0.3f);
    figure->AddAnim(0, 0, true, 0);
    figure->AddAnim(1, 0, true, 0);  // missing: not queued
    // Time runs to 0.3 s, past the shot at 0.2 s, then to 0.6 s, past the end of fire at 0.5 s.
    // The queued idle has by then played about 0.1 s of its 1 s, so it adds no completion.
    engine::Engine::Frame(0.3f);
    engine::Engine::Frame(0.3f);
    EXPECT_EQ(figure->events, (std::vector<std::string>{"shot"}));
    EXPECT_EQ(figure->completes, (std::vector<std::string>{"fire"})) << "heard once though initialised twice";
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "idle");
    EXPECT_EQ(state->GetCurrent(0)->next(), nullptr);

    figure->AddEmptyAnim(0, 0.2f, 0);
    EXPECT_TRUE(state->GetCurrent(0)->next()->isEmptyAnimation());
    // AddEmptyAnim queued its entry behind idle, while SetEmptys must replace what plays at once,
    // with no frame in between.
    figure->SetEmptys(0.1f);
    EXPECT_TRUE(state->GetCurrent(0)->isEmptyAnimation());
    // A second track is filled to show that ClearTrack(0) spares it and that Clear does not.
    figure->PlayAnim(0, 1, true);
    figure->ClearTrack(0);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_NE(state->GetCurrent(1), nullptr);
    figure->Clear();
    EXPECT_EQ(state->GetCurrent(1), nullptr);
}

TEST_F(BaseSpineTest, FlipTimeScaleAndBonesReachTheSkeleton) {
    auto* figure = Make<BaseSpine, engine::SkeletonAnimation>();
    figure->Init();
    EXPECT_FALSE(figure->Flip());
    figure->Flip(true);
    EXPECT_EQ(figure->skeletonAnimation->skeleton()->scaleX, -1);
    EXPECT_TRUE(figure->Flip());
    figure->Flip(false);
    EXPECT_EQ(figure->skeletonAnimation->skeleton()->scaleX, 1);
    figure->TimeScale(2);
    EXPECT_EQ(figure->skeletonAnimation->timeScale, 2);
    EXPECT_EQ(figure->TimeScale(), 2);
    ASSERT_NE(figure->FindBone("gun"), nullptr);
    EXPECT_EQ(figure->FindBone("gun")->parent, "root");
    EXPECT_EQ(figure->FindBone("barrel"), nullptr);
}

TEST_F(BaseSpineTest, TheInterfaceFigurePlaysAlike) {
    auto* figure = Make<BaseSpineGraphic, engine::SkeletonGraphic>();
    engine::AnimationState* state = figure->skeletonAnimation->state();
    figure->PlayAnim(0, 0, true);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    figure->Init();
    figure->PlayAnim(2, 0, false);
    engine::Engine::Frame(0.3f);
    engine::Engine::Frame(0.3f);
    EXPECT_EQ(figure->events, (std::vector<std::string>{"shot"}));
    EXPECT_EQ(figure->completes, (std::vector<std::string>{"fire"}));
    // The wrapper gone first, the skeleton plays on without calling it.
    figure->PlayAnim(2, 0, false);
    engine::Object::DestroyImmediate(figure);
    // One second covers both the shot and the end of fire, so a subscription left behind would
    // call into the destroyed wrapper here. The state belongs to the skeleton component, which was
    // not destroyed, so the pointer is still valid.
    state->Update(1);
}

}  // namespace
}  // namespace Tarvel
