/*
 * Plays clips through numbered sources and mixes them into interleaved stereo. Each source has one
 * main voice, which may loop, and a list of one-shots that play once over it. Mix adds the voices
 * to a buffer, while Update moves them on without sound; both advance the same positions, so a
 * stretch of time should go through one or the other. A voice that reaches its end is dropped in
 * the same call.
 */
#include "engine/platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSourceId AudioMixer::CreateSource() {
    sources_.emplace_back();
    return AudioSourceId(sources_.size() - 1);
}

// An id is an index into sources_. An unknown id gives null, which makes the setters do nothing
// and the getters return an empty value.
AudioMixer::Source* AudioMixer::Find(AudioSourceId id) {
    return id >= 0 && size_t(id) < sources_.size() ? &sources_[size_t(id)] : nullptr;
}

const AudioMixer::Source* AudioMixer::Find(AudioSourceId id) const {
    return id >= 0 && size_t(id) < sources_.size() ? &sources_[size_t(id)] : nullptr;
}

void AudioMixer::SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip) {
    Source* s = Find(id);
    if (!s) return;
    // Giving the same clip again leaves it playing; a different one ends the main voice but not
    // the one-shots. The comparison has to come before the move below.
    if (s->clip != clip) s->main.reset();
    s->clip = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioMixer::Clip(AudioSourceId id) const {
    const Source* s = Find(id);
    return s ? s->clip : nullptr;
}

void AudioMixer::SetVolume(AudioSourceId id, float volume) {
    if (Source* s = Find(id)) s->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioMixer::Volume(AudioSourceId id) const {
    const Source* s = Find(id);
    return s ? s->volume : 0.0f;
}

void AudioMixer::SetLoop(AudioSourceId id, bool loop) {
    Source* s = Find(id);
    if (!s) return;
    s->loop = loop;
    // The playing voice holds its own copy of the flag, so a change has to reach it too.
    if (s->main) s->main->loop = loop;
}

void AudioMixer::SetEnabled(AudioSourceId id, bool enabled) {
    Source* s = Find(id);
    if (!s) return;
    s->enabled = enabled;
    if (!enabled) Stop(id);
}

bool AudioMixer::Enabled(AudioSourceId id) const {
    const Source* s = Find(id);
    return s && s->enabled;
}

void AudioMixer::Play(AudioSourceId id) {
    Source* s = Find(id);
    // Refusing clips without frames also keeps the wrap in Render and Advance from dividing by
    // zero.
    if (!s || !s->enabled || !s->clip || s->clip->Frames() == 0) return;
    s->main = Voice{s->clip, 0.0, 1.0f, s->loop};
}

void AudioMixer::Stop(AudioSourceId id) {
    Source* s = Find(id);
    if (!s) return;
    s->main.reset();
    s->oneShots.clear();
}

bool AudioMixer::IsPlaying(AudioSourceId id) const {
    const Source* s = Find(id);
    return s && (s->main || !s->oneShots.empty());
}

void AudioMixer::PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Source* s = Find(id);
    if (!s || !s->enabled || !clip || clip->Frames() == 0) return;
    // New one-shots join at the back, so the front one is the oldest and gives way when the list
    // is full.
    if (s->oneShots.size() >= size_t(MaxOneShotsPerSource)) s->oneShots.erase(s->oneShots.begin());
    float gain = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    s->oneShots.push_back(Voice{std::move(clip), 0.0, gain, false});
}

// Adds the voice to `out` and returns whether it has more to play.
bool AudioMixer::Render(Voice& v, float volume, float* out, int frames) {
    if (!out) return Advance(v, double(frames));
    const AudioClip& c = *v.clip;
    const int clipFrames = c.Frames();
    // Clip frames per output frame: a clip at half of OutputRate steps by 0.5, and every other
    // output frame is interpolated halfway.
    const double step = double(c.sampleRate) / double(OutputRate);
    const float gain = v.gain * volume;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= clipFrames) {
            if (!v.loop) return false;
            // Keeps the fraction so that the loop stays in time: position 100.5 in a clip of 100
            // frames becomes 0.5.
            v.position = std::fmod(v.position, double(clipFrames));
        }
        if (out) {
            int a = int(v.position);
            // The last frame blends into the first when looping, so the seam has no jump;
            // otherwise it blends with itself.
            int b = a + 1 < clipFrames ? a + 1 : (v.loop ? 0 : a);
            float t = float(v.position - a);
            for (int ch = 0; ch < 2; ++ch) {
                int from = c.channels == 2 ? ch : 0;
                float x = c.samples[size_t(a * c.channels + from)];
                float y = c.samples[size_t(b * c.channels + from)];
                out[2 * i + ch] += (x + (y - x) * t) * gain;
            }
        }
        v.position += step;
    }
    return v.loop || v.position < clipFrames;
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const int frames = int(out.size() / 2);
    for (Source& s : sources_) {
        if (!s.enabled) continue;
        if (s.main && !Render(*s.main, s.volume, out.data(), frames)) s.main.reset();
        // The test itself renders the voice and moves it on; erase_if applies it once to each
        // element, so no one-shot is heard twice.
        std::erase_if(s.oneShots, [&](Voice& v) { return !Render(v, s.volume, out.data(), frames); });
    }
    // Limits the sum only after every voice is in, since several voices, or a one-shot gain above
    // 1, can exceed the range.
    for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
}

bool AudioMixer::Advance(Voice& v, double frames) {
    const double clipFrames = double(v.clip->Frames());
    v.position += frames * double(v.clip->sampleRate) / double(OutputRate);
    if (v.position < clipFrames) return true;
    if (!v.loop) return false;
    // fmod of an infinite position is NaN, which would stay in the voice, so the loop restarts
    // from 0 instead.
    v.position = std::isfinite(v.position) ? std::fmod(v.position, clipFrames) : 0.0;
    return true;
}

void AudioMixer::Update(float realDt) {
    // Also turns away NaN, which would otherwise spread into every position.
    if (!(realDt > 0.0f)) return;
    // Whole output frames, as Mix would have rendered them; kept in a double, since a long pause (a suspended
    // app) is more frames than an int holds, and moved on in one step rather than frame by frame.
    const double frames = std::round(double(realDt) * OutputRate);
    // Needs no check of `enabled`: disabling a source clears its voices, and a disabled one
    // accepts no new ones.
    for (Source& s : sources_) {
        if (s.main && !Advance(*s.main, frames)) s.main.reset();
        std::erase_if(s.oneShots, [&](Voice& v) { return !Advance(v, frames); });
    }
}

}  // namespace engine
