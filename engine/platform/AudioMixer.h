#pragma once
// The sources and their mixing, with no device: Mix() renders frames of interleaved stereo floats at
// OutputRate, summing every sounding voice times its source's volume and clamping to -1..1; Update()
// moves playback on by a time without producing sound. Not locked: LocalAudioOutput guards it for the
// device thread. Clips at other rates are resampled linearly.
#include <optional>
#include <span>
#include <vector>

#include "engine/platform/AudioOutput.h"

namespace engine {

class AudioMixer : public AudioOutput {
public:
    static constexpr int OutputRate = 44100;
    static constexpr int MaxOneShotsPerSource = 8;  // a new one-shot beyond this replaces the oldest

    AudioSourceId CreateSource() override;
    void SetClip(AudioSourceId source, std::shared_ptr<const AudioClip> clip) override;
    std::shared_ptr<const AudioClip> Clip(AudioSourceId source) const override;
    void  SetVolume(AudioSourceId source, float volume) override;
    float Volume(AudioSourceId source) const override;
    void  SetLoop(AudioSourceId source, bool loop) override;
    void  SetEnabled(AudioSourceId source, bool enabled) override;
    bool  Enabled(AudioSourceId source) const override;
    void  Play(AudioSourceId source) override;
    void  Stop(AudioSourceId source) override;
    bool  IsPlaying(AudioSourceId source) const override;
    void  PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) override;
    void  Update(float realDt) override;

    // Renders out.size() / 2 stereo frames (out is overwritten).
    void Mix(std::span<float> out);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double                           position = 0;  // in the clip's frames
        float                            gain = 1.0f;
        bool                             loop = false;
    };
    struct Source {
        std::shared_ptr<const AudioClip> clip;
        float                            volume = 1.0f;
        bool                             loop = false;
        bool                             enabled = true;
        std::optional<Voice>             main;
        std::vector<Voice>               oneShots;
    };
    Source*       Find(AudioSourceId id);
    const Source* Find(AudioSourceId id) const;
    // Adds the voice into out (may be null: only advance) for frames frames; false once it has ended.
    static bool Render(Voice& v, float volume, float* out, int frames);
    // Moves the voice on by frames output frames without sound; false once it has ended.
    static bool Advance(Voice& v, double frames);

    std::vector<Source> sources_;
    std::vector<float>  scratch_;
};

}  // namespace engine
