/*
 * Keeps one settings record in memory and reads, writes, clears and backs it up through a single
 * RecordFile. The setters change the record first and then save it, so the file follows the memory
 * copy.
 */
#include "game/progress/SettingManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/progress/RecordFile.h"

namespace Tarvel {

SettingData SettingManager::DefaultSettingData() {
    SettingData data;
    data.enableSoundFx = true;
    data.enableMusic = true;
    data.enableDigit = true;
    data.ratedGame = false;
    return data;
}

namespace {
constexpr RecordFile<SettingData> File{SettingManager::SettingDataPath};
}  // namespace

void SettingManager::Load() { File.LoadOr(settingData, DefaultSettingData); }
bool SettingManager::Save() { return File.Save(settingData); }
// The record in memory stays as it is, so the next setter writes its values out again.
bool SettingManager::Clear() { return File.Clear(); }
void SettingManager::BackupToSever(const std::function<void(bool)>& onComplete) { File.Backup(onComplete); }
void SettingManager::RestoreFromServer(const std::function<void(bool)>& onComplete) { File.Restore(onComplete); }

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
    // Listeners run after the field has changed, so one that reads enableDigit() already gets the
    // new value.
    OnEnableDigit.Invoke(value);
    Save();
}

}  // namespace Tarvel
