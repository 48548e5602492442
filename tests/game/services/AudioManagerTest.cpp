/*
 * Runs AudioManager against an output that records its calls, and checks sources, named sounds,
 * music and the fade between tracks. Two hooks stand in for the player's music and effect
 * settings. Init creates the sources, so it comes before anything is played. Named sounds and
 * music go through the tables filled in SetUp, while positional clips and hooks are static calls
 * that reach the same manager.
 */
#include "game/services/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/platform/RecordingAudioOutput.h"
#include "tests/game/services/ServicesFixture.h"

namespace Tarvel {
namespace {

// At 1000 samples a second on one channel, the sample count fixes the length: 30 s gives 30000
// samples.
AudioClipRef Clip(const std::string& name, float seconds = 1.0f) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->channels = 1;
    c->samples.assign(size_t(seconds * 1000), 0.1f);
    return c;
}

class AudioManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        audio = Add<AudioManager>(output);
        audio->musics = {{"main_menu", {Clip("menu", 30)}}, {"battle", {Clip("battle", 30)}}};
        // "Empty" is a known name without clips, so choosing a random clip from its list has
        // nothing to choose from.
        audio->sounds = {{"BtnClick", {Clip("click1"), Clip("click2"), Clip("click3")}}, {"Empty", {}}};
        audio->sources.enableMusic = [this] { return music; };
        audio->sources.enableSoundFx = [this] { return fx; };
    }
    std::shared_ptr<engine::RecordingAudioOutput> output = std::make_shared<engine::RecordingAudioOutput>();
    AudioManager* audio = nullptr;
    bool          music = true;
    bool          fx = true;
};

TEST_F(AudioManagerTest, InitMakesOneMusicSourceAndTwentyEffectSourcesUnderTheManager) {
    audio->Init();
    // A second Init must not add sources; the count below stays at 20 instead of growing to 40.
    audio->Init();
    EXPECT_EQ(audio->soundSources.size(), 20u);
    EXPECT_NE(audio->transform()->Find("MusicSource"), nullptr);
    EXPECT_NE(audio->transform()->Find("SoundSource20"), nullptr);
    EXPECT_EQ(audio->transform()->Find("SoundSource21"), nullptr);
}

TEST_F(AudioManagerTest, NamedSoundsPlayOneOfTheirClipsOnlyWhileEffectsAreOn) {
    // The setting is off before Init, so the sources start out disabled and the first sound must
    // leave no call.
    fx = false;
    audio->Init();
    output->calls.clear();
    audio->PlaySound("BtnClick");
    EXPECT_TRUE(output->calls.empty());
    // Switching effects on may itself reach the output, so the recorded calls are cleared once
    // more before counting.
    audio->EnableSoundFx(true);
    output->calls.clear();
    engine::Random::InitState(3);
    audio->PlaySound("BtnClick");
    audio->PlaySound("Unknown");
    audio->PlaySound("Empty");
    // Three sounds were asked for but one call is expected: an unknown name and an empty list are
    // passed over silently.
    ASSERT_EQ(output->calls.size(), 1u);
    EXPECT_TRUE(output->calls[0].rfind("oneshot ", 0) == 0);
    // The recorded text ends with the clip's name, so the part after the last space is the clip
    // that was picked.
    std::string clip = output->calls[0].substr(output->calls[0].rfind(' ') + 1);
    EXPECT_TRUE(clip == "click1" || clip == "click2" || clip == "click3") << clip;
    for (auto id : audio->soundSources) EXPECT_TRUE(output->Enabled(id));
}

TEST_F(AudioManagerTest, MusicOffLeavesTheTrackPlayingSilentlyAndIgnoresNewTracks) {
    audio->Init();
    audio->PlayMusic("main_menu");
    Frames(30);
    EXPECT_TRUE(output->IsPlaying(audio->musicSource));
    audio->EnableMusic(false);
    EXPECT_EQ(output->Volume(audio->musicSource), 0.0f);
    audio->PlayMusic("battle");
    // The refused track must not be stored as the current one. Otherwise the name would say
    // "battle" while the "menu" clip goes on playing.
    EXPECT_EQ(audio->currentMusic, "main_menu");
    EXPECT_EQ(output->Clip(audio->musicSource)->name, "menu");
    EXPECT_TRUE(output->IsPlaying(audio->musicSource));

    audio->EnableMusic(true);
    output->calls.clear();
    audio->PlayMusic("main_menu");
    Frames(30);
    EXPECT_TRUE(output->calls.empty()) << "the same name again does nothing";
}

TEST_F(AudioManagerTest, TheCrossFadeRunsInRealTimeWhileTheGameIsPaused) {
    audio->Init();
    audio->PlayMusic("main_menu");
    // Twenty frames of 0.05 s make one second, enough for the first track to reach full volume.
    Frames(20, 0.05f);
    EXPECT_EQ(output->Volume(audio->musicSource), 1.0f);

    engine::Time::SetTimeScale(0.0f);
    audio->PlayMusic("battle");
    EXPECT_FLOAT_EQ(output->Volume(audio->musicSource), 0.1f) << "drops at once to a tenth";
    Frames(2, 0.05f);  // 0.1 s: faded out, the new clip starts at 0
    EXPECT_EQ(output->Clip(audio->musicSource)->name, "battle");
    Frames(3, 0.05f);
    // Three frames of 0.05 s bring the volume to 0.15, and four more bring it to 1. The rise is
    // therefore not even to the end, and the test fixes these two points.
    EXPECT_NEAR(output->Volume(audio->musicSource), 0.15f, 1e-4f) << "rises by real time";
    Frames(4, 0.05f);
    EXPECT_EQ(output->Volume(audio->musicSource), 1.0f);
}

TEST_F(AudioManagerTest, APositionalClipPlayedTwiceStopsTheFirstPlayback) {
    audio->Init();
    AudioClipRef shot = Clip("shot");
    AudioManager::PlaySound(shot, {1, 2, 3});
    AudioManager::PlaySound(shot, {4, 5, 6});
    // The second play goes to the same source, which is stopped first. Its object then moves to
    // the new position, so x reads 4 and not 1.
    EXPECT_EQ(output->calls, (std::vector<std::string>{"play 1 shot", "stop 1", "play 1 shot"}));
    EXPECT_EQ(audio->soundSourceObjects[0]->transform()->position().x, 4.0f);
}

TEST_F(AudioManagerTest, HooksPlayTheirClipAndAHookWithoutOneIsSilent) {
    audio->Init();
    audio->newWave = Clip("wave");
    AudioManager::OnNewWave();
    // No clip was assigned for this hook, so the wave stays the single recorded call.
    AudioManager::OnPlayerWon();
    EXPECT_EQ(output->calls, std::vector<std::string>{"play 1 wave"});
}

}  // namespace
}  // namespace Tarvel
