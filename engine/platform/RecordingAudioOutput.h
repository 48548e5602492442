#pragma once
// A fake sound output for tests: the mixer's own behaviour (so is-playing, stop and one-shots act as the
// real output does), plus a log of every play and stop: "play 3 <clip>", "oneshot 3 <clip>", "stop 3".
#include <string>
#include <vector>

#include "engine/platform/AudioMixer.h"

namespace engine {

class RecordingAudioOutput : public AudioMixer {
public:
    void Play(AudioSourceId source) override {
        auto clip = Clip(source);
        calls.push_back("play " + std::to_string(source) + " " + (clip ? clip->name : std::string("-")));
        AudioMixer::Play(source);
    }
    void Stop(AudioSourceId source) override {
        calls.push_back("stop " + std::to_string(source));
        AudioMixer::Stop(source);
    }
    void PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        calls.push_back("oneshot " + std::to_string(source) + " " + (clip ? clip->name : std::string("-")));
        AudioMixer::PlayOneShot(source, std::move(clip), volumeScale);
    }

    std::vector<std::string> calls;
};

}  // namespace engine
