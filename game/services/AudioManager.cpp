#include "game/services/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/LocalAudioOutput.h"
#include "engine/time/Time.h"

namespace Tarvel {

AudioManager::AudioManager(std::shared_ptr<engine::AudioOutput> output) : output_(std::move(output)) {}

engine::AudioOutput& AudioManager::Output() {
    if (!output_) output_ = std::make_shared<engine::LocalAudioOutput>();
    return *output_;
}

void AudioManager::Update() {
    if (output_) output_->Update(engine::Time::unscaledDeltaTime());
}

void AudioManager::Init() {
    CreateAudioSource();
    EnableMusic(sources.enableMusic ? sources.enableMusic() : true);
    EnableSoundFx(sources.enableSoundFx ? sources.enableSoundFx() : true);
}

void AudioManager::CreateAudioSource() {
    auto& out = Output();
    auto child = [this](std::string name) {
        engine::GameObject* o = engine::GameObject::Create(std::move(name), gameObject() ? gameObject()->scene() : nullptr);
        if (gameObject()) o->transform()->SetParent(transform(), false);
        return o;
    };
    if (musicSource < 0) {
        child("MusicSource");
        musicSource = out.CreateSource();
        out.SetLoop(musicSource, true);
    }
    if (soundSources.empty()) {
        for (int i = 1; i <= SoundSourceCount; ++i) {
            soundSourceObjects.push_back(child("SoundSource" + std::to_string(i)));
            engine::AudioSourceId id = out.CreateSource();
            out.SetLoop(id, false);
            soundSources.push_back(id);
        }
    }
}

void AudioManager::EnableMusic(bool enable) {
    musicVolume = enable ? 1.0f : 0.0f;
    if (musicSource >= 0) Output().SetVolume(musicSource, musicVolume);
}

void AudioManager::EnableSoundFx(bool enable) {
    soundVolume = enable ? 1.0f : 0.0f;
    for (engine::AudioSourceId id : soundSources) {
        Output().SetVolume(id, soundVolume);
        Output().SetEnabled(id, enable);
    }
}

const AudioClipRef& AudioManager::Pick(const std::vector<AudioClipRef>& clips) {
    return clips.size() == 1 ? clips[0] : clips[size_t(engine::Random::Range(0, int(clips.size())))];
}

void AudioManager::PlayMusic(std::string_view musicName) {
    if (musicVolume == 0.0f || musicName == currentMusic) return;
    currentMusic = musicName;
    for (auto& track : musics)
        if (track.name == musicName) {
            if (!track.clips.empty() && musicSource >= 0) StartRoutine(CrossFade(Pick(track.clips)));
            return;
        }
}

// Out over 0.1 s, then in over 0.3 s, in real time so that a paused game still changes its music.
engine::Routine AudioManager::CrossFade(AudioClipRef clip) {
    auto& out = Output();
    float timer = FadeOutSeconds;
    if (out.Clip(musicSource)) {
        while (timer > 0.0f) {
            out.SetVolume(musicSource, timer * musicVolume);
            co_await engine::WaitNextFrame{};
            timer -= engine::Time::unscaledDeltaTime();
        }
    }
    out.SetClip(musicSource, clip);
    if (!clip) {
        out.Stop(musicSource);
        co_return;
    }
    timer = 0.0f;
    if (!out.IsPlaying(musicSource)) out.Play(musicSource);
    while (timer < FadeInSeconds) {
        out.SetVolume(musicSource, timer * musicVolume);
        co_await engine::WaitNextFrame{};
        timer += engine::Time::unscaledDeltaTime();
    }
    out.SetVolume(musicSource, musicVolume);
}

void AudioManager::PlaySound(std::string_view clip) {
    if (soundVolume == 0.0f || soundSources.empty()) return;
    for (auto& sound : sounds)
        if (sound.name == clip) {
            if (sound.clips.empty()) return;
            int idx = GetUnusedAudioSourceIdx(nullptr);
            Output().PlayOneShot(soundSources[size_t(idx)], Pick(sound.clips), 1.0f);
            return;
        }
}

void AudioManager::PlaySound(const AudioClipRef& clip, engine::Vector3 pos) {
    AudioManager* m = Instance();
    if (!m || !clip || m->soundSources.empty()) return;
    int idx = m->GetUnusedAudioSourceIdx(clip.get());
    if (size_t(idx) < m->soundSourceObjects.size()) m->soundSourceObjects[size_t(idx)]->transform()->SetPosition(pos);
    auto& out = m->Output();
    engine::AudioSourceId source = m->soundSources[size_t(idx)];
    out.SetClip(source, clip);
    out.Play(source);
}

int AudioManager::GetUnusedAudioSourceIdx(const engine::AudioClip* clipSame) {
    auto& out = Output();
    for (engine::AudioSourceId id : soundSources)
        if (out.IsPlaying(id) && out.Clip(id).get() == clipSame) out.Stop(id);
    for (size_t i = 0; i < soundSources.size(); ++i)
        if (!out.IsPlaying(soundSources[i])) return int(i);
    return 0;
}

void AudioManager::PlayHook(AudioClipRef AudioManager::*clip) {
    AudioManager* m = Instance();
    if (m && m->*clip) PlaySound(m->*clip, engine::Vector3{0, 0, 0});
}

void AudioManager::OnPlayerWon() { PlayHook(&AudioManager::playerWon); }
void AudioManager::OnPlayerLost() { PlayHook(&AudioManager::playerLost); }
void AudioManager::OnLostLife() { PlayHook(&AudioManager::lostLife); }
void AudioManager::OnNewWave() { PlayHook(&AudioManager::newWave); }
void AudioManager::OnWaveCleared() { PlayHook(&AudioManager::waveCleared); }
void AudioManager::OnBuildStart() { PlayHook(&AudioManager::buildStart); }
void AudioManager::OnBuildComplete() { PlayHook(&AudioManager::buildComplete); }
void AudioManager::OnUpgradeStart() { PlayHook(&AudioManager::upgradeStart); }
void AudioManager::OnUpgradeComplete() { PlayHook(&AudioManager::upgradeComplete); }
void AudioManager::OnTowerSold() { PlayHook(&AudioManager::towerSold); }
void AudioManager::OnPerkPurchased() { PlayHook(&AudioManager::perkPurchased); }
void AudioManager::OnInvalidAction() { PlayHook(&AudioManager::invalidAction); }

}  // namespace Tarvel
