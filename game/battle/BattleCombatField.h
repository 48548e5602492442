#pragma once
// The battle's answers to its units: the running battle's control, resources, spawner, tower manager, creep
// movers, platforms and camera. Wired into each battle's scope by the game's composition.
#include "engine/core/Ref.h"
#include "game/battle/GameControl.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/CombatField.h"

namespace Dravik {

class QuorGameControl;

class BattleCombatField : public CombatField {
public:
    bool HasGameStarted() const override;
    bool IsGamePlaying() const override;
    UnitMainBase* Gate() const override;
    void LostLife(int value) override;
    void GainLife(int value) override;

    void GainRsc(const std::vector<int>& list, CombatGain type) override;
    void GainRsc(const std::vector<float>& list, CombatGain type) override;
    bool HasSufficientRsc(const std::vector<float>& list) const override;
    bool SpendRsc(const std::vector<float>& list) override;
    float GetSellMultiplier() const override;

    const std::vector<Unit*>& GetActiveUnitList() const override;
    void GetUnitsWithinRange(const Unit* src, float range, UnitTower_TargetGroup group, int count,
                             std::vector<Unit*>& out) const override;
    void GetUnitsWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup group, int count,
                             std::vector<Unit*>& out) const override;
    void AddActiveUnit(Unit* unit) override;
    void RemoveActiveUnit(Unit* unit) override;
    void Forget(Unit* unit) override;
    int GetCurrentWaveIndex() const override;
    void ClearCleanWaveFlag(int waveIdx) override;
    void CreepDestroyed(UnitCreep* creep, bool reachDest) override;
    void SubUnitSpawned(UnitCreep* creep) override;
    void CountCreepKill() override;
    bool IsBossCreep(Unit* unit) const override;
    float WaveIdxOffsetCreepHpLevel() const override;
    void GainGauntletExp(int exp) override;
    void ShakeCamera(float strength, float seconds) override;

    void PutOnRoute(UnitCreep* creep, Path* p, int wpIndex, int subWpIndex, bool resetPos, bool reverse,
                    const std::vector<Path*>* prevPath, const std::vector<engine::Vector3>* subPath,
                    float offsetOverride) override;
    void StepRoute(UnitCreep* creep, float dt) override;
    bool RouteLoops(const Path* p) const override;
    void GetGroundRoutePoints(std::vector<engine::Vector3>& out) const override;
    bool GetRouteStart(const UnitCreep* creep, engine::Vector3& out) const override;
    void RestartRoute(UnitCreep* creep) override;
    void LeaveRoute(UnitCreep* creep, const UnitMainBase* gate) override;
    void DropRoute(UnitCreep* creep) override;
    engine::Vector3 SubCreepSpawnPoint(const UnitCreep* parent) const override;
    void ContinueRoute(const UnitCreep* parent, UnitCreep* sub) override;

    const std::vector<Unit*>& GetActiveTowerList() const override;
    const std::vector<UnitTower*>& GetSupportTowerList() const override;
    float GetGridSize() const override;
    void GetTowersWithinRange(const Unit* src, float range, std::vector<Unit*>& out) const override;
    void PreBuildTower(UnitTower* tower) override;
    void RemoveTower(Unit* tower) override;
    UnitTower* BuildTower(UnitTower* prefab, BuildPlatform* platform, int nodeID, bool useRsc) override;
    UnitTower* BuildTower(UnitTower* prefab, engine::Vector3 pos, bool useRsc) override;
    void AddTower(UnitTower* tower, BuildPlatform* platform, int nodeID) override;
    void FreePlatformNode(BuildPlatform* platform, int nodeID) override;
    void ReopenPlatform(BuildPlatform* platform) override;

private:
    // What the units ask about many times a step, each found on the first question and kept: the battle's states
    // live as long as the battle's scope, which holds this field, and the controller's registration as long as the
    // running game.
    GameControl::BattleState& Game() const {
        if (!game_) game_ = &GameControl::Battle();
        return *game_;
    }
    SpawnManager::State& Spawner() const {
        if (!spawner_) spawner_ = &SpawnManager::S();
        return *spawner_;
    }
    TowerManager::State& Towers() const {
        if (!towers_) towers_ = &TowerManager::S();
        return *towers_;
    }
    QuorGameControl* Controller() const;
    // The first lookup of the controller's registration, out of line: the gate and the wave's hit points are asked
    // every step, and their path keeps to a few registers.
    void FindController() const;

    mutable GameControl::BattleState* game_ = nullptr;
    mutable SpawnManager::State* spawner_ = nullptr;
    mutable TowerManager::State* towers_ = nullptr;
    mutable const engine::Ref<QuorGameControl>* controller_ = nullptr;
};

}  // namespace Dravik
