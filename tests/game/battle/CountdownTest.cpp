/*
 * Runs a countdown through fixed engine frames and checks the shown text, the sounds with the game
 * time of each, and how often the end action runs. The fixture resets the engine, builds a text,
 * the countdown and an audio manager that plays into a recording output, and subscribes to the
 * start event. A test then starts the countdown through a static call and moves time on with
 * Seconds.
 */
#include "game/battle/UICountdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/RecordingAudioOutput.h"
#include "engine/time/Time.h"
#include "game/services/AudioManager.h"

namespace Dravik {
namespace {

// The audio output of the battle's audio manager, with the game time of each sound it is asked to play.
struct TimedOutput : engine::RecordingAudioOutput {
    void PlayOneShot(engine::AudioSourceId source, std::shared_ptr<const engine::AudioClip> clip, float scale) override {
        // Noted before the call is passed on, because the move below leaves clip null.
        played.push_back({clip ? clip->name : std::string(), float(engine::Time::time())});
        RecordingAudioOutput::PlayOneShot(source, std::move(clip), scale);
    }
    struct Played { std::string clip; float at; };
    std::vector<Played> played;
};

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->channels = 1;
    // At 1000 samples a second, 100 samples last 0.1 s, well inside the 1.1 s between two numbers.
    c->samples.assign(100, 0.1f);
    return c;
}

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
        countdown = engine::GameObject::Create("Countdown")->AddComponent<UICountdown>();
        countdown->txt_Countdown = text;
        // The countdown plays its sounds through the game's audio manager.
        audio = engine::GameObject::Create("Audio")->AddComponent<Tarvel::AudioManager>(output);
        audio->sounds = {{"Sfx_321", {Clip("Sfx_321")}}, {"Defend", {Clip("Defend")}}};
        audio->Init();
        token = UICountdown::OnStartCountdown().Subscribe([this] { ++starts; });
    }
    void TearDown() override {
        // The handler holds this fixture's address and the event is reached through a static
        // function, so it is taken off before the fixture goes away.
        UICountdown::OnStartCountdown().Unsubscribe(token);
        engine::Engine::Reset();
    }
    static void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole step: 1.1 s at 0.02 s a step gives 55 frames even
        // if the division lands just under 55.
        for (int i = 0; i < int(s / engine::Time::fixedDeltaTime() + 0.5f); ++i)
            engine::Engine::Frame(engine::Time::fixedDeltaTime());
    }
    engine::Text* text = nullptr;
    UICountdown* countdown = nullptr;
    std::shared_ptr<TimedOutput> output = std::make_shared<TimedOutput>();
    Tarvel::AudioManager* audio = nullptr;
    using Sound = TimedOutput::Played;
    // Bound to the list inside output, so output has to stay declared before it.
    std::vector<Sound>& sounds = output->played;
    int starts = 0;
    engine::EventToken token;
};

// The numbers come 1.1 s apart, then the end text with its sound and the action, once.
TEST_F(CountdownTest, NumbersThenTheEndTextAndTheActionOnce) {
    struct Case { int count; std::vector<Sound> sounds; float endAt; };
    const Case cases[] = {
        {3, {{"Sfx_321", 0}, {"Sfx_321", 1.1f}, {"Sfx_321", 2.2f}, {"Defend", 3.3f}}, 3.3f},
        {0, {{"Defend", 1.1f}}, 1.1f},
    };
    for (const Case& c : cases) {
        // Both cases share one countdown and one clock, so the records start anew and times are
        // taken relative to t0.
        sounds.clear();
        starts = 0;
        const float t0 = float(engine::Time::time());
        int acted = 0;
        UICountdown::StartCountdown(c.count, [&] { ++acted; }, "Go! Go! Go!");
        EXPECT_EQ(starts, 1);
        if (c.count > 0) {
            EXPECT_EQ(text->text, std::to_string(c.count));
        }
        // For a count of 3 this stops at 3.2 s, before the action due at 3.3 s; the next 0.26 s go
        // past it, with 0.02 s of slack for each number.
        Seconds(c.endAt - 0.1f);
        EXPECT_EQ(acted, 0);
        Seconds(0.2f + 0.02f * float(c.count));
        EXPECT_EQ(acted, 1);
        EXPECT_EQ(text->text, "Go! Go! Go!");
        Seconds(3);
        EXPECT_EQ(acted, 1);
        // Ends the test on a mismatch, as the loop below uses one index for both lists.
        ASSERT_EQ(sounds.size(), c.sounds.size());
        for (size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(sounds[i].clip, c.sounds[i].clip);
            // Steps of 0.02 s summed in single precision may reach 1.1 s one step late.
            EXPECT_NEAR(sounds[i].at - t0, c.sounds[i].at, 0.021f * float(i + 1)) << i;
        }
        EXPECT_FALSE(countdown->canCountdown);
        EXPECT_NEAR(text->color.a, 0, 1e-4);
    }
}

TEST_F(CountdownTest, ANumberPopsInLargerAndFadesBeforeTheNext) {
    UICountdown::StartCountdown(2, nullptr, "Defend!");
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 2.25f);
    EXPECT_FLOAT_EQ(text->color.a, 1);
    Seconds(0.3f);
    EXPECT_NEAR(text->transform()->localScale().x, 1.5f, 1e-4);
    // At 0.9 s the 2 has faded out; 0.3 s more leads to 1.2 s, past the change at 1.1 s, where the
    // 1 stands at full alpha.
    Seconds(0.6f);
    EXPECT_NEAR(text->color.a, 0, 1e-4);
    Seconds(0.3f);
    EXPECT_EQ(text->text, "1");
    EXPECT_FLOAT_EQ(text->color.a, 1);
}

}  // namespace
}  // namespace Dravik
