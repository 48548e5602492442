#pragma once
// The player's switches (sound effects, music, floating damage numbers, rated), saved as "SettingDataPath" on
// every write.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/progress/SettingData.h"

namespace Tarvel {

class SettingManager : public engine::Component {
public:
    static constexpr std::string_view SettingDataPath = "SettingDataPath";

    // Sound, music and damage numbers on; not rated.
    static SettingData DefaultSettingData();

    // Reads the file; a missing or unreadable one gives the default record, saved at once.
    void Load();
    bool Save();
    bool Clear();
    // Cloud backup of "SettingDataPath"; calls back false until the cloud backup exists.
    void BackupToSever(const std::function<void(bool)>& onComplete);
    void RestoreFromServer(const std::function<void(bool)>& onComplete);

    // Each write stores the value and saves, also when it is unchanged.
    bool enableSoundFx() const { return settingData.enableSoundFx; }
    void enableSoundFx(bool value);
    bool enableMusic() const { return settingData.enableMusic; }
    void enableMusic(bool value);
    bool ratedGame() const { return settingData.ratedGame; }
    void ratedGame(bool value);
    // The write also tells `OnEnableDigit` before saving.
    bool enableDigit() const { return settingData.enableDigit; }
    void enableDigit(bool value);

    SettingData settingData = DefaultSettingData();

    // The damage-number setting as written; the battle's floating-text overlays listen while enabled.
    engine::Event<bool> OnEnableDigit;
    // For listeners bound in the scene; the writes above do not raise them.
    engine::Event<> OnEnableSoundFxChange;
    engine::Event<> OnEnableMusicChange;
};

}  // namespace Tarvel
