/*
 * Drives the mixer without an audio device, by asking it for frames and comparing the samples that
 * come back. Sources are made first, then given a clip and played; playback moves on either by
 * mixing frames or by updating with elapsed seconds. Clips of one constant value let each expected
 * sample be read as a plain sum of the sounds still playing at that frame.
 */
#include "engine/platform/AudioMixer.h"

#include <limits>
#include <chrono>
#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// A clip of `frames` frames of one constant value, at the output rate so one clip frame is one output frame.
std::shared_ptr<const AudioClip> Constant(const char* name, float value, int frames, int rate = AudioMixer::OutputRate) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = rate;
    c->channels = 1;
    c->samples.assign(size_t(frames), value);
    return c;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    // Two samples per frame, left then right. The 9 lies outside the range the mixer produces, so
    // a sample it failed to overwrite, or added to, would show up.
    std::vector<float> out(size_t(frames) * 2, 9.0f);
    m.Mix(out);
    return out;
}

// The first two frames add up to 0.25 + 0.125 + 0.125 * 2 = 0.625. The second click's volume of 2
// takes full effect, unlike a source's own volume, which is held to 1.
TEST(AudioMixer, OneShotsLayerOverTheClipAndEachOther) {
    AudioMixer m;
    AudioSourceId s = m.CreateSource();
    m.SetClip(s, Constant("music", 0.25f, 100));
    m.Play(s);
    m.PlayOneShot(s, Constant("click", 0.125f, 4), 1.0f);
    m.PlayOneShot(s, Constant("click", 0.125f, 2), 2.0f);
    auto out = Mix(m, 6);
    // Frames 0-1: all three; 2-3: music and the first click; 4-5: music alone. Both channels alike.
    std::vector<float> want = {0.625f, 0.625f, 0.625f, 0.625f, 0.375f, 0.375f,
                               0.375f, 0.375f, 0.25f,  0.25f,  0.25f,  0.25f};
    EXPECT_EQ(out, want);
    EXPECT_TRUE(m.IsPlaying(s));
}

TEST(AudioMixer, VolumeScalesAndTheSumIsClamped) {
    AudioMixer m;
    AudioSourceId s = m.CreateSource();
    m.SetClip(s, Constant("a", 0.5f, 10));
    struct Case { float volume; float sample; };
    // Volumes outside 0 to 1 are pulled to the nearer end: 7 sounds like 1 and -1 like 0.
    for (auto [volume, sample] : std::vector<Case>{{1.0f, 0.5f}, {0.5f, 0.25f}, {0.0f, 0.0f}, {7.0f, 0.5f}, {-1.0f, 0.0f}}) {
        m.SetVolume(s, volume);
        m.Play(s);
        EXPECT_FLOAT_EQ(Mix(m, 1)[0], sample) << "volume " << volume;
    }
    AudioSourceId loud = m.CreateSource();
    m.SetVolume(s, 1.0f);
    m.Play(s);
    // The shots come from a source that was given no clip, and the same source can carry several
    // at once. Together with the clip they reach 0.5 + 3 * 0.9 = 3.2, which is cut to 1.
    for (int i = 0; i < 3; ++i) m.PlayOneShot(loud, Constant("b", 0.9f, 10), 1.0f);
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 1.0f);
}

TEST(AudioMixer, ClipsEndUnlessLoopedAndStopEndsEverything) {
    AudioMixer m;
    AudioSourceId once = m.CreateSource(), looped = m.CreateSource();
    m.SetClip(once, Constant("once", 0.5f, 3));
    m.SetClip(looped, Constant("loop", 0.25f, 3));
    m.SetLoop(looped, true);
    m.Play(once);
    m.Play(looped);
    // Eight frames take the three-frame loop round more than twice, and index 2 * n is the left
    // sample of frame n.
    auto out = Mix(m, 8);
    EXPECT_FLOAT_EQ(out[2 * 2], 0.75f);   // frame 2: both
    EXPECT_FLOAT_EQ(out[2 * 3], 0.25f);   // frame 3: the loop only, from its start again
    EXPECT_FLOAT_EQ(out[2 * 7], 0.25f);
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_TRUE(m.IsPlaying(looped));

    // The shot is far longer than what is mixed next, so the silence after the stop proves that
    // one-shots are cut off along with the clip.
    m.PlayOneShot(looped, Constant("shot", 0.1f, 100), 1.0f);
    m.Stop(looped);
    EXPECT_FALSE(m.IsPlaying(looped));
    EXPECT_EQ(Mix(m, 4), std::vector<float>(8, 0.0f));
    // Play starts from the beginning, and a new clip stops the old one.
    m.Play(once);
    EXPECT_TRUE(m.IsPlaying(once));
    m.SetClip(once, Constant("other", 0.5f, 3));
    EXPECT_FALSE(m.IsPlaying(once));
}

TEST(AudioMixer, ADisabledSourceIsSilentAndPlaysNothing) {
    AudioMixer m;
    AudioSourceId s = m.CreateSource();
    m.SetClip(s, Constant("a", 0.5f, 10));
    m.Play(s);
    m.SetEnabled(s, false);
    EXPECT_FALSE(m.IsPlaying(s));
    m.Play(s);
    m.PlayOneShot(s, Constant("b", 0.5f, 10), 1.0f);
    EXPECT_FALSE(m.IsPlaying(s));
    EXPECT_EQ(Mix(m, 2), std::vector<float>(4, 0.0f));
    m.SetEnabled(s, true);
    m.Play(s);
    // A one-shot kept from the time the source was disabled would add its own 0.5 and make this 1.
    EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.5f);
}

TEST(AudioMixer, UpdateMovesPlaybackOnInRealTimeAtTheClipsOwnRate) {
    AudioMixer m;
    AudioSourceId s = m.CreateSource();
    m.SetClip(s, Constant("half-second", 0.5f, 11025, 22050));  // 0.5 s at half the output rate
    m.Play(s);
    // 0.45 s falls short of the clip's 0.5 s and the next step passes it. Counting clip frames at
    // the output rate would end the clip after 0.25 s and fail the first check.
    m.Update(0.45f);
    EXPECT_TRUE(m.IsPlaying(s));
    m.Update(0.1f);
    EXPECT_FALSE(m.IsPlaying(s));
}

// The clips last about a hundredth of a second, so a day is millions of loop passes and infinity
// has no last one. The time limit therefore fails an update that walks through the passes one by
// one.
TEST(AudioMixer, UpdateAfterAVeryLongPauseEndsClipsAndKeepsLoopsInTheirClip) {
    struct GapCase { const char* name; float seconds; };
    for (auto [name, seconds] : std::vector<GapCase>{{"a day", 86400.0f},
                                                     {"a year", 3.2e7f},
                                                     {"the largest float", std::numeric_limits<float>::max()},
                                                     {"infinity", std::numeric_limits<float>::infinity()}}) {
        AudioMixer m;
        AudioSourceId once = m.CreateSource();
        m.SetClip(once, Constant("once", 0.5f, 441));
        m.Play(once);
        AudioSourceId looped = m.CreateSource();
        m.SetClip(looped, Constant("loop", 0.25f, 441));
        m.SetLoop(looped, true);
        m.Play(looped);
        auto start = std::chrono::steady_clock::now();
        m.Update(seconds);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << name;
        EXPECT_FALSE(m.IsPlaying(once)) << name;
        EXPECT_TRUE(m.IsPlaying(looped)) << name;
        // The loop's value alone shows that its position is still inside the clip and that the
        // ended clip adds nothing; with both sounding it would be 0.75.
        EXPECT_FLOAT_EQ(Mix(m, 1)[0], 0.25f) << name;
    }
}

}  // namespace
}  // namespace engine
