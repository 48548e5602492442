#pragma once
// Sound through the machine's audio device: the mixer is pulled by SDL's audio thread when a device opens,
// and everything the game calls is locked against that thread. With no device (none present, a headless
// run, SDL_AUDIODRIVER=dummy, or openDevice false) the output is silent and Update() moves playback on in
// real time, so is-playing still ends when a clip would have.
#include <cstdint>
#include <mutex>

#include "engine/platform/AudioMixer.h"

namespace engine {

class LocalAudioOutput : public AudioOutput {
public:
    explicit LocalAudioOutput(bool openDevice = true);
    ~LocalAudioOutput() override;
    LocalAudioOutput(const LocalAudioOutput&) = delete;
    LocalAudioOutput& operator=(const LocalAudioOutput&) = delete;

    bool HasDevice() const { return device_ != 0; }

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

private:
    static void Callback(void* self, uint8_t* stream, int length);

    mutable std::mutex mutex_;
    AudioMixer         mixer_;
    uint32_t           device_ = 0;
    bool               ownsSubsystem_ = false;
};

}  // namespace engine
