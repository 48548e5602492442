#pragma once
// The waves of the running level and the creeps they bring: each wave and each sub-wave runs as a routine that
// takes creeps from the pool onto their routes; the manager keeps the living creeps (targetable and hidden),
// learns of every creep that dies or reaches the gate, decides when a wave is cleared, grants its rewards, arms
// the countdown to the next one and ends the battle after the last. It also answers the range queries through
// which towers, shots and splashes find creeps; queries fill a list the caller owns, so a list iterated by a
// caller is never the live one that dying units leave. Beside it, the towers on the field with theirs.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/Math.h"
#include "engine/physics/PointGrid.h"
#include "engine/routine/Routine.h"
#include "game/battle/TowerManager.h"
#include "game/battle/Wave.h"
#include "game/combat/UnitList.h"
#include "game/data/FrameworkEnums.h"
#include "game/data/GameRoot.h"

#include "game/data/SpawnerTable.h"

namespace Dravik {

class Unit;
class UnitCreep;
class UnitTower;
class Path;
class BuildPlatform;

enum class SpawnManager_SpawnCDType : int32_t { Spawned = 0, Cleared = 1, None = 2 };

class SpawnManager : public engine::Component {
public:
    using SpawnCDType = SpawnManager_SpawnCDType;

    // Registers the scene's manager, takes the starting routes and numbers the waves by position.
    static void Init();
    static SpawnManager* GetInstance() { return S().instance; }
    // The player's request for the next wave.
    static void Spawn();
    static float GetTimeToNextWave() { const SpawnManager* m = S().instance; return m ? m->timeToNextWave : 0; }
    static float GetTimeToNextWaveRatio();
    static int GetTotalWaveCount() { const SpawnManager* m = S().instance; return m ? int(m->waveList.size()) : 0; }
    // Asked for every creep's full health, so one lookup.
    static int GetCurrentWaveIndex() { return S().CurrentWaveIndex(); }
    static bool OnFinalWave();
    static bool IsEndlessMode() { const SpawnManager* m = S().instance; return m && m->endlessMode; }

    static void AddActiveUnit(Unit* unit);
    // False when the unit is not active; otherwise announces it as untargetable, removes it and, when
    // `untargetable`, keeps it among the hidden living creeps.
    static bool RemoveActiveUnit(Unit* unit, bool untargetable = false);
    // Drops the unit from both lists without announcing it (a unit that is destroyed).
    static void Forget(Unit* unit);
    // In the order the creeps became targetable; a loop during which creeps may die iterates a copy.
    static const std::vector<Unit*>& GetActiveUnitList() { return S().activeUnitList.Units(); }
    static const std::vector<Unit*>& GetActiveUnitUntargetableList() { return S().activeUnitUntargetableList.Units(); }
    static std::vector<Unit*> GetAllActiveUnitsWithPrefabID(int prefabID);
    // Every active creep with hit points above 0 of the group whose horizontal distance from `pos` is below
    // `range` plus its radius; when `count` is above 0 and at least that many qualify, a random `count` of them.
    static void GetUnitsWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup tgtGroup, int count,
                                    std::vector<Unit*>& out) {
        S().UnitsWithinRange(pos, range, tgtGroup, count, out);
    }
    static void GetUnitsWithinRange(const Unit* srcUnit, float range, UnitTower_TargetGroup tgtGroup, int count,
                                    std::vector<Unit*>& out) {
        S().UnitsWithinRange(srcUnit, range, tgtGroup, count, out);
    }
    // Active creeps of the group whose full distance from `pos` is below `range` plus their radius.
    static int GetUnitsCountWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup tgtGroup);
    static void SubUnitSpawned(UnitCreep* creep);
    static void ClearCleanWaveFlag(int waveIdx);
    // A creep left the battle, killed or at the gate (`reachDest`).
    static void CreepDestroyed(UnitCreep* creep, bool reachDest);
    static void Clear() {
        S().activeUnitList.clear();
        S().activeUnitUntargetableList.clear();
        S().activeUnitGrid.Clear();
    }

    // The waves of a level's wave table: one wave per distinct index, one sub-wave per row, its creep by template
    // id and its route by index among `paths`, and at least 4 seconds to the next wave. The countdown starts at
    // a clear.
    void LoadWaves(const Tarvel::SpawnerTable& table, const std::vector<Path*>& paths);
    // The waves back as wave-table rows (a route outside `paths` as -1), for the authoring export.
    Tarvel::SpawnerTable SaveWaves(const std::vector<Path*>& paths) const;

    void SpawnImpl();
    void SpawnNextWave();
    void ReadyToSpawn();
    void StartSpawnCountDown(float duration);
    void SetTimeToNextWave(float value) { timeToNextWaveFull = timeToNextWave = value; }
    UnitCreep* SpawnUnit(UnitCreep* creep, int waveIdx, Path* path, const SubWave& subWave);
    void ProcessClearWave(int listIdx);
    int GetListIndexFromWaveIndex(int waveIdx) const;
    float GetWaveDuration(int idx);
    float GetCurrentWaveDuration() { return GetWaveDuration(currentWaveIdx); }
    float GetWavePlayTime() const;
    void GenerateWave();
    void UpdateGeneratorUnitList() { generator.UpdateUnitList(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    bool endlessMode = false;
    SpawnCDType spawnCDType = SpawnCDType::Spawned;
    bool skippable = true;
    bool genWaveOnStart = false;
    bool autoStart = false;
    float startTimer = 5;
    int32_t creepKillCount = 0;
    std::vector<Path*> pathList;
    std::vector<Wave> waveList;
    int32_t currentWaveIdx = -1;
    float timeToNextWaveFull = 0;
    float timeToNextWave = 0;
    SpawnGenerator generator;
    int32_t totalCreepCount = 0;
    bool readyToSpawn = true;
    bool spawning = false;
    int32_t subSpawning = 0;
    float waveStartTime = 0;
    std::vector<float> waveTime;
    float checkCooldown = 5;


    // What the spawner keeps for its battle (in the battle's scope): the scene's spawner and the creeps on the
    // field, the targetable ones also in a grid that range queries read (with the widest radius of a creep that
    // joined, read as it became targetable).
    struct State {
        SpawnManager* instance = nullptr;
        UnitList activeUnitList{UnitList::Active};
        UnitList activeUnitUntargetableList{UnitList::Untargetable};
        engine::PointGrid activeUnitGrid;
        float widestUnitRadius = 0;

        int CurrentWaveIndex() const { return instance ? instance->currentWaveIdx : 0; }
        // The range queries of GetUnitsWithinRange, for a caller that holds the state.
        void UnitsWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup tgtGroup, int count,
                              std::vector<Unit*>& out);
        void UnitsWithinRange(const Unit* srcUnit, float range, UnitTower_TargetGroup tgtGroup, int count,
                              std::vector<Unit*>& out);
    };
    // Inline: range queries and wave questions look it up many times a step.
    static State& S() { return Tarvel::BattleScope().State<State>(); }

private:
    engine::Routine SpawnWave(int listIdx);
    engine::Routine SpawnSubWave(int listIdx, int subWaveIdx);
    engine::Routine AutoStart();
    void Sweep();

};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::SpawnManager_SpawnCDType, "Dravik.SpawnManager+_SpawnCDType", Spawned, Cleared, None);
