#pragma once
// The root of the player's saved state: holds the five data managers, loads every manager of the player's
// progress in a fixed order at start-up, and backs the record files up to the cloud and restores them.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/Singleton.h"

namespace Tarvel {

class ItemManager;
class TowerDataManager;
class LevelDataManager;
class MapDataManager;
class SettingManager;

class UserData : public Singleton<UserData> {
public:
    using OnComplete = std::function<void(bool)>;

    // Finishes the saves a stop cut short (DataPersistent::FinishSavesTogether), then loads items, levels, towers,
    // maps and settings, then starts audio, schedules, the daily reward, missions, the profile and play tickets, in
    // that order. Called by the splash and after a restore.
    void Init();
    // Deletes the player's record files (the schedule clock file stays); the managers keep their state.
    void Clear();
    void BackupToServer(OnComplete onComplete);
    void RestoreFromServer(OnComplete onComplete);

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<ItemManager>      itemManager;
    engine::Ref<TowerDataManager> towerDataManager;
    engine::Ref<LevelDataManager> levelDataManager;
    engine::Ref<MapDataManager>   mapDataManager;
    engine::Ref<SettingManager>   settingManager;

private:
    // Points the managers at each other and at the services, once.
    void Connect();
    // What the analytics, ads and notifications read of the player's state.
    void ConnectServices();
    engine::Routine BackupRoutine(OnComplete onComplete);
    engine::Routine RestoreRoutine(OnComplete onComplete);

    bool connected_ = false;
};

}  // namespace Tarvel
