/*
 * Puts one mutex around the mixer so that game calls and SDL's audio thread can share it. The
 * constructor tries to open a device, and each way it can fail leaves device_ at 0. That value
 * then decides who advances playback: the device callback when it is nonzero, Update when it is 0,
 * never both.
 */
#include "engine/platform/LocalAudioOutput.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

LocalAudioOutput::LocalAudioOutput(bool openDevice) {
    if (!openDevice) return;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("Audio: no audio (") + SDL_GetError() + "); sound is silent");
            return;
        }
        // Remembered so that the destructor shuts down audio only if this object started it, not
        // when other code had it running already.
        ownsSubsystem_ = true;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy driver would open successfully without being heard, so it is treated as having
    // no device.
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        Log::Info("Audio: no audio device; sound is silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::OutputRate;
    // Floats in the machine's own byte order, which lets Callback treat the raw byte stream as a
    // float array.
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &LocalAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
    if (device_ == 0) {
        Log::Info(std::string("Audio: cannot open a device (") + SDL_GetError() + "); sound is silent");
        return;
    }
    // SDL opens devices paused; the callback starts running only from here, with the mixer and
    // mutex already constructed.
    SDL_PauseAudioDevice(device_, 0);
}

LocalAudioOutput::~LocalAudioOutput() {
    // Closing first ends the callbacks, which use mutex_ and mixer_; those members are destroyed
    // only after this body.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void LocalAudioOutput::Callback(void* self, uint8_t* stream, int length) {
    auto* out = static_cast<LocalAudioOutput*>(self);
    std::lock_guard lock(out->mutex_);
    // The length is in bytes: a buffer of 1024 stereo frames is 8192 bytes, so 2048 floats. The
    // lock is held for the whole mix, so game calls wait until it is done.
    out->mixer_.Mix(std::span<float>(reinterpret_cast<float*>(stream), size_t(length) / sizeof(float)));
}

AudioSourceId LocalAudioOutput::CreateSource() {
    std::lock_guard lock(mutex_);
    return mixer_.CreateSource();
}

void LocalAudioOutput::SetClip(AudioSourceId source, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    mixer_.SetClip(source, std::move(clip));
}

std::shared_ptr<const AudioClip> LocalAudioOutput::Clip(AudioSourceId source) const {
    std::lock_guard lock(mutex_);
    return mixer_.Clip(source);
}

void LocalAudioOutput::SetVolume(AudioSourceId source, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetVolume(source, volume);
}

float LocalAudioOutput::Volume(AudioSourceId source) const {
    std::lock_guard lock(mutex_);
    return mixer_.Volume(source);
}

void LocalAudioOutput::SetLoop(AudioSourceId source, bool loop) {
    std::lock_guard lock(mutex_);
    mixer_.SetLoop(source, loop);
}

void LocalAudioOutput::SetEnabled(AudioSourceId source, bool enabled) {
    std::lock_guard lock(mutex_);
    mixer_.SetEnabled(source, enabled);
}

bool LocalAudioOutput::Enabled(AudioSourceId source) const {
    std::lock_guard lock(mutex_);
    return mixer_.Enabled(source);
}

void LocalAudioOutput::Play(AudioSourceId source) {
    std::lock_guard lock(mutex_);
    mixer_.Play(source);
}

void LocalAudioOutput::Stop(AudioSourceId source) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(source);
}

bool LocalAudioOutput::IsPlaying(AudioSourceId source) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsPlaying(source);
}

void LocalAudioOutput::PlayOneShot(AudioSourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    std::lock_guard lock(mutex_);
    mixer_.PlayOneShot(source, std::move(clip), volumeScale);
}

void LocalAudioOutput::Update(float realDt) {
    // Advancing here as well would move playback on twice. The constructor alone sets device_, so
    // it can be read without the lock.
    if (device_ != 0) return;  // the device pulls the sound in real time
    std::lock_guard lock(mutex_);
    mixer_.Update(realDt);
}

}  // namespace engine
