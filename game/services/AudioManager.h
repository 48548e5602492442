#pragma once
// All music and sound effects: one looping music source with a short cross-fade in real time between
// tracks, and a fixed pool of 20 effect sources. Tracks and sounds are found by name; twelve battle events
// each have a clip of their own, played through class-wide hooks. The music and sound switches of the
// settings are applied at Init and whenever the player toggles them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/AudioOutput.h"
#include "engine/routine/Routine.h"
#include "game/data/Singleton.h"

namespace Tarvel {

using AudioClipRef = std::shared_ptr<const engine::AudioClip>;

struct MusicTrack {
    std::string               name;
    std::vector<AudioClipRef> clips;
};

struct Sound {
    std::string               name;
    std::vector<AudioClipRef> clips;
};

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr int   SoundSourceCount = 20;
    static constexpr float FadeOutSeconds = 0.1f;
    static constexpr float FadeInSeconds = 0.3f;

    // The player's switches (SettingManager.enableMusic / enableSoundFx); unset reads as on.
    struct Sources {
        std::function<bool()> enableMusic;
        std::function<bool()> enableSoundFx;
    };

    // Without an output the machine's audio device (silent when there is none) is used.
    explicit AudioManager(std::shared_ptr<engine::AudioOutput> output = nullptr);

    void Update() override;  // moves playback on in real time

    void Init();
    void EnableMusic(bool enable);
    void EnableSoundFx(bool enable);
    void PlayMusic(std::string_view musicName);
    void PlaySound(std::string_view clip);
    static void PlaySound(const AudioClipRef& clip, engine::Vector3 pos);
    // Stops the playing sources that hold clipSame (or no clip, for none), then the first idle source; 0 when
    // all are busy.
    int GetUnusedAudioSourceIdx(const engine::AudioClip* clipSame);

    static void OnPlayerWon();
    static void OnPlayerLost();
    static void OnLostLife();
    static void OnNewWave();
    static void OnWaveCleared();
    static void OnBuildStart();
    static void OnBuildComplete();
    static void OnUpgradeStart();
    static void OnUpgradeComplete();
    static void OnTowerSold();
    static void OnPerkPurchased();
    static void OnInvalidAction();

    engine::AudioOutput& Output();

    std::vector<MusicTrack>           musics;
    std::vector<Sound>                sounds;
    float                             musicVolume = 1.0f;
    float                             soundVolume = 1.0f;
    engine::AudioSourceId             musicSource = -1;  // -1 until Init
    std::vector<engine::AudioSourceId> soundSources;
    std::vector<engine::GameObject*>  soundSourceObjects;  // "SoundSource1".."SoundSource20", for positions
    std::string                       currentMusic;
    AudioClipRef playerWon, playerLost, lostLife, newWave, waveCleared, buildStart, buildComplete, upgradeStart,
        upgradeComplete, towerSold, perkPurchased, invalidAction;
    Sources                           sources;

private:
    void CreateAudioSource();
    engine::Routine CrossFade(AudioClipRef clip);
    static const AudioClipRef& Pick(const std::vector<AudioClipRef>& clips);
    static void PlayHook(AudioClipRef AudioManager::*clip);

    std::shared_ptr<engine::AudioOutput> output_;
};

}  // namespace Tarvel
