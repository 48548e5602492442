#include "game/progress/SettingManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"

namespace Tarvel {

SettingData SettingManager::DefaultSettingData() {
    SettingData data;
    data.enableSoundFx = true;
    data.enableMusic = true;
    data.enableDigit = true;
    data.ratedGame = false;
    return data;
}

void SettingManager::Load() {
    if (auto stored = DataPersistent::ReadDataExist<SettingData>(SettingDataPath)) {
        settingData = *stored;
        return;
    }
    settingData = DefaultSettingData();
    Save();
}

bool SettingManager::Save() { return DataPersistent::SaveData(SettingDataPath, settingData); }

bool SettingManager::Clear() { return DataPersistent::ClearData(SettingDataPath); }

void SettingManager::BackupToSever(const std::function<void(bool)>& onComplete) {
    DataPersistent::BackupToCloud(SettingDataPath, onComplete);
}

void SettingManager::RestoreFromServer(const std::function<void(bool)>& onComplete) {
    DataPersistent::RestoreFromCloud(SettingDataPath, onComplete);
}

void SettingManager::enableSoundFx(bool value) {
    settingData.enableSoundFx = value;
    Save();
}

void SettingManager::enableMusic(bool value) {
    settingData.enableMusic = value;
    Save();
}

void SettingManager::ratedGame(bool value) {
    settingData.ratedGame = value;
    Save();
}

void SettingManager::enableDigit(bool value) {
    settingData.enableDigit = value;
    OnEnableDigit.Invoke(value);
    Save();
}

}  // namespace Tarvel
