/*
 * Drives an AnimationState by hand with fixed time steps and compares its announcements, in order,
 * with an expected list, then checks the component that runs such a state from the engine's
 * frames. The tests share one small skeleton, and where order matters a Recorder turns events,
 * starts, ends and completions into text lines. A recorder hears only what happens after it
 * subscribes, so the place where it is built decides which lines a test sees.
 */
#include "engine/anim/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

SkeletonEvent Ev(const char* name, float time) {
    SkeletonEvent e;
    e.name = name;
    e.time = time;
    return e;
}

// The expected lines below are worked out from these times: walk lasts 1 s with events at 0 and
// 0.5, attack lasts 0.6 s with one event at 0.3, idle lasts 2 s and has none. Changing one means
// tracing the tests again.
SkeletonData Data() {
    SkeletonData d;
    d.bones = {{"root", "", 0, 0}, {"hand", "root", 1, 2}};
    d.skins = {"default", "gold"};
    d.animations = {{"walk", 1, {Ev("start", 0), Ev("step", 0.5f)}}, {"attack", 0.6f, {Ev("hit", 0.3f)}}, {"idle", 2, {}}};
    return d;
}

// Every announcement of a state, as one line each: "event walk step", "complete walk", "start idle", "end walk".
struct Recorder {
    // The handlers hold this, so a recorder has to stay alive and unmoved while the state
    // announces.
    explicit Recorder(AnimationState& s) {
        s.OnEvent.Subscribe([this](TrackEntry& e, const SkeletonEvent& ev) {
            lines.push_back("event " + std::string(e.animationName()) + " " + ev.name);
        });
        s.OnComplete.Subscribe([this](TrackEntry& e) { lines.push_back("complete " + std::string(e.animationName())); });
        s.OnStart.Subscribe([this](TrackEntry& e) { lines.push_back("start " + std::string(e.animationName())); });
        s.OnEnd.Subscribe([this](TrackEntry& e) { lines.push_back("end " + std::string(e.animationName())); });
    }
    // Empties the list as it returns it, so each check sees only the lines since the previous one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST(AnimationState, ALoopingTrackAnnouncesItsEventsAndEveryLoop) {
    SkeletonData data = Data();
    AnimationState state(&data);
    Recorder rec(state);
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(rec.Take(), (Lines{"start walk"}));
    struct Step { float seconds; Lines lines; };
    // An event exactly at a step's end fires in that step and not again in the next. Third step,
    // 0.5 to 1.0: the wrap fires "start" again, then the loop completes. Last step, 1.0 to 2.75:
    // "step" at 1.5, "start" at 2.0, "step" at 2.5, and the completion of the loop that ended at
    // 2.0 comes after all the events.
    for (auto& [seconds, lines] : std::vector<Step>{{0.25f, {"event walk start"}},
                                                    {0.25f, {"event walk step"}},
                                                    {0.5f, {"event walk start", "complete walk"}},
                                                    {1.75f, {"event walk step", "event walk start", "event walk step",
                                                             "complete walk"}}}) {
        state.Update(seconds);
        EXPECT_EQ(rec.Take(), lines) << walk->trackTime();
    }
    EXPECT_EQ(walk->completedLoops(), 2);
    EXPECT_EQ(state.GetCurrent(0), walk);
}

TEST(AnimationState, QueuedEntriesFollowAtTheEndOrAfterTheirDelay) {
    SkeletonData data = Data();
    AnimationState state(&data);
    Recorder rec(state);
    state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "idle", true, 0);          // at the attack's end, 0.6 s
    state.AddAnimation(0, "walk", false, 0.5f);      // 0.5 s after idle starts
    state.AddAnimation(2, "attack", false, 0.4f);    // an empty track: after 0.4 s
    // Drops the start lines of the set-up. Track 2's attack is among them: no later list has its
    // start, although it begins to play only after 0.4 s.
    rec.Take();
    state.Update(0.3f);
    EXPECT_EQ(rec.Take(), (Lines{"event attack hit"}));
    state.Update(0.4f);  // 0.7 s: the attack ends at 0.6 and idle plays 0.1; track 2 starts at 0.4 and plays 0.3
    EXPECT_EQ(rec.Take(), (Lines{"complete attack", "end attack", "start idle", "event attack hit"}));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-5f);
    // Idle ends without a complete line, being cut at 0.5 s of its 2 s. Track 2's attack goes from
    // 0.3 to 0.8 s, past its length of 0.6 s, and completes.
    state.Update(0.5f);  // idle at 0.6: walk follows at 0.5 of idle
    EXPECT_EQ(rec.Take(), (Lines{"end idle", "start walk", "event walk start", "complete attack"}));
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-5f);
}

TEST(AnimationState, SettingReplacesTheEntryAndItsQueueEvenFromAListener) {
    SkeletonData data = Data();
    AnimationState state(&data);
    state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "idle", true, 0);
    // The attack's completion starts a walk: the queued idle never plays.
    state.OnComplete.Subscribe([&](TrackEntry& e) {
        if (e.animationName() == "attack") state.SetAnimation(0, "walk", true);
    });
    // Subscribed after the listener above, so it hears the completion second: by then the
    // listener's SetAnimation has announced the attack's end and the walk's start.
    Recorder rec(state);
    state.Update(1.0f);
    EXPECT_EQ(rec.Take(), (Lines{"event attack hit", "end attack", "start walk", "complete attack"}));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
    EXPECT_EQ(state.GetCurrent(0)->next(), nullptr);
    // The walk's event at 0 comes only now: the 0.4 s left over from the attack were not passed on
    // to the new entry.
    state.Update(0.1f);
    EXPECT_EQ(rec.Take(), (Lines{"event walk start"}));
}

TEST(AnimationState, EmptyAnimationsAndClearingWorkPerTrack) {
    SkeletonData data = Data();
    AnimationState state(&data);
    state.SetAnimation(0, "walk", true);
    state.SetAnimation(3, "idle", true);
    Recorder rec(state);
    state.SetEmptyAnimations(0.2f);
    EXPECT_EQ(rec.Take(), (Lines{"end walk", "start <empty>", "end idle", "start <empty>"}));
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_TRUE(state.GetCurrent(0)->isEmptyAnimation());
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->mixDuration, 0.2f);
    EXPECT_EQ(state.GetCurrent(1), nullptr) << "a track without an entry stays empty";
    // An empty entry has nothing to play, so even 0.01 s completes it, well before its mix
    // duration of 0.2 s.
    state.Update(0.01f);
    EXPECT_EQ(rec.Take(), (Lines{"complete <empty>", "complete <empty>"}));
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NE(state.GetCurrent(3), nullptr);
    state.ClearTracks();
    EXPECT_EQ(state.trackCount(), 0);

    LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(log.Contains("Skeleton animation not found: fly"));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST(AnimationState, TimeScalesOfTheStateAndTheEntryMultiply) {
    SkeletonData data = Data();
    AnimationState state(&data);
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    state.timeScale = 2;
    walk->timeScale = 0.25f;
    // 1 s * 2 * 0.25 = 0.5 s of track time.
    state.Update(1);
    EXPECT_FLOAT_EQ(walk->trackTime(), 0.5f);
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(SkeletonAnimationTest, RunsByGameTimeTimesItsScaleOnceInitialised) {
    GameObject* go = GameObject::Create("hero");
    // Inactive first, so that the component doesn't wake before its skeleton data is set: waking
    // is what builds the state.
    go->SetActive(false);
    auto* skel = go->AddComponent<SkeletonAnimation>();
    skel->skeletonData = Data();
    skel->timeScale = 0.5f;
    EXPECT_FALSE(skel->valid());
    go->SetActive(true);
    ASSERT_TRUE(skel->valid()) << "initialised when it wakes";
    EXPECT_EQ(skel->skeleton()->skins, (std::vector<std::string>{"default", "gold"}));
    ASSERT_NE(skel->skeleton()->FindBone("hand"), nullptr);
    EXPECT_EQ(skel->skeleton()->FindBone("hand")->parent, "root");
    EXPECT_EQ(skel->skeleton()->FindBone("tail"), nullptr);

    TrackEntry* idle = skel->state()->SetAnimation(0, "idle", true);
    AnimationState* before = skel->state();
    skel->Initialize(false);
    EXPECT_EQ(skel->state(), before) << "a second initialisation keeps the state";
    // 0.2 s * 0.5 = 0.1 s. The component's own scale applies to unscaled time too, so the last
    // frame below adds 0.1 s and not 0.2 s.
    Engine::Frame(0.2f);
    EXPECT_NEAR(idle->trackTime(), 0.1f, 1e-5f);
    Time::SetTimeScale(0);
    Engine::Frame(0.2f);
    EXPECT_NEAR(idle->trackTime(), 0.1f, 1e-5f) << "game time is paused";
    skel->unscaledTime = true;
    Engine::Frame(0.2f);
    EXPECT_NEAR(idle->trackTime(), 0.2f, 1e-5f);
    Time::SetTimeScale(1);
}

}  // namespace
