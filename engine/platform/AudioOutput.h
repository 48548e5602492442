#pragma once
// Sound output as the game uses it: sources that each hold a clip, a volume in 0..1, a loop flag and an
// enabled flag (a disabled source is silent and stops), play from the start, stop, is-playing, and
// one-shot plays that layer over whatever the source is playing. A source is playing while its clip or any
// of its one-shots still sounds; Stop ends them all.
#include <memory>

#include "engine/platform/AudioClip.h"

namespace engine {

using AudioSourceId = int;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual AudioSourceId CreateSource() = 0;
    // A new clip stops what the source's own clip was playing.
    virtual void SetClip(AudioSourceId source, std::shared_ptr<const AudioClip> clip) = 0;
    virtual std::shared_ptr<const AudioClip> Clip(AudioSourceId source) const = 0;
    virtual void  SetVolume(AudioSourceId source, float volume) = 0;  // clamped to 0..1
    virtual float Volume(AudioSourceId source) const = 0;
    virtual void  SetLoop(AudioSourceId source, bool loop) = 0;
    virtual void  SetEnabled(AudioSourceId source, bool enabled) = 0;
    virtual bool  Enabled(AudioSourceId source) const = 0;
    virtual void  Play(AudioSourceId source) = 0;
    virtual void  Stop(AudioSourceId source) = 0;
    virtual bool  IsPlaying(AudioSourceId source) const = 0;
    virtual void  PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f) = 0;
    // Moves playback on by realDt seconds where no device pulls the sound; the game calls it once a frame.
    virtual void Update(float realDt) = 0;
};

}  // namespace engine
