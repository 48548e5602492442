#pragma once
// The design recorder, a developer's tool for balancing a level:
//   - the spawn analysis: from the level's waves, step by step in time, how many creeps appear and how much power
//     they bring ("enemy_count_per_{step}_seconds.csv", and "power_{name}_{step}.csv" on export);
//   - a test run on one route with a free tower on every platform: each tower's damage and kills
//     ("dmg_each_tower_{speed}.csv") and, once a second of game time, the damage dealt against how far along the
//     route a creep has come ("dmg_run_through_{speed}_{hp}.csv").
// Its tools are run from the debug page; while it records, every landed hit of the battle reaches it, and the
// battle's end ends the run. The files go to the design folder of the data folder (DesignCsv).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Field.h"
#include "game/combat/GdAgent.h"

namespace Dravik {
class Path;
class SpawnManager;
class UnitCreep;
struct SubWave;
struct Wave;
}  // namespace Dravik

namespace Tarvel {

// The weights of a creep's power.
struct GdPowerVariable {
    float HpMultiplyCreep = 1;
    float SpeedMultiplyCreep = 10;
};

struct TowerDamageRecord {
    void Visit(engine::FieldVisitor& v) {
        v.Field("platformName", platformName);
        v.Field("towerName", towerName);
        v.Field("totalDamage", totalDamage);
        v.Field("killCount", killCount);
        v.Field("towerInstanceId", towerInstanceId);
    }
    std::string platformName;
    std::string towerName;
    float       totalDamage = 0;
    int32_t     killCount = 0;
    int32_t     towerInstanceId = 0;
};

class GdAgent : public engine::Component {
public:
    struct CSVKeyframe {
        void Visit(engine::FieldVisitor& v) {
            v.Field("Time", Time);
            v.Field("Count", Count);
            v.Field("Power", Power);
        }
        float Time = 0;
        float Count = 0;
        float Power = 0;
    };
    struct TraversalRecord {
        void Visit(engine::FieldVisitor& v) {
            v.Field("speed", speed);
            v.Field("time", time);
            v.Field("percent", percent);
            v.Field("totalDamage", totalDamage);
        }
        float speed = 0;
        float time = 0;
        float percent = 0;
        float totalDamage = 0;
    };

    static GdPowerVariable& GdPower();
    static float GetPower(const Dravik::UnitCreep& creep);
    static float GetPower(const Dravik::SubWave& subWave);
    static float GetPower(const Dravik::Wave& wave);
    static float GetPower(const Dravik::SpawnManager* level);
    // The spawn analysis of `waves` in steps of `step` seconds: per step, the creeps whose turn came strictly
    // before its end, and their power.
    static std::vector<CSVKeyframe> SpawnKeys(const std::vector<Dravik::Wave>& waves, float step);
    // The end of a run: running damage totals, times from the run's start, and the percent of the route covered
    // at `speed` over `distance`.
    static void FinishTraversal(std::vector<TraversalRecord>& records, float timeStart, float distance, float speed);

    // The recorder of the running battle, made on first use.
    static GdAgent* GetOrCreate();

    // Tools.
    void StartCheckLevel();
    void ExportCsv();
    void PrepareCheckDamage();
    void SetupPathToSpawnner();
    void BuildTower();
    void BeginSpawnnerCheck();
    void EndRecord();
    void DecreaseSpeed();
    void IncreaseSpeed();
    void ResetSpeed();

    // A landed hit while recording.
    void OnDamage(const Dravik::AttackInfo& attack, bool killed);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::vector<TowerDamageRecord> damageCollection;
    int                            gameSpeed = 1;
    Dravik::SpawnManager*          levelCheck = nullptr;
    float                          powerResult = 0;
    std::vector<CSVKeyframe>       csvKeys;
    float                          spawnGraphStep = 0;
    std::vector<TraversalRecord>   traversalCollection;
    std::vector<TraversalRecord>   traversalStep;
    float                          timeStartRecordTraversal = 0;
    Dravik::Path*                  pathTraversal = nullptr;
    float                          pathDistance = 0;
    float                          nextTimeRecord = 0;
    float                          cooldownRecord = 1;
    bool                           canRecordTraversal = false;
    std::string                    fileEachTower = "dmg_each_tower";
    std::string                    fileTraversal = "dmg_run_through";
    bool                           isRecording = false;
    float                          timeToFinishRoad = 0;

private:
    void PrepareTraversal();
    void CollectTraversal();
    // Hands every landed hit to OnDamage while the recorder is enabled.
    struct Hook : Dravik::DamageRecorder {
        GdAgent* owner = nullptr;
        void Record(const Dravik::AttackInfo& a, bool killed) override { owner->OnDamage(a, killed); }
    };
    Hook               hook_;
    engine::EventToken gameOver_;
};

}  // namespace Tarvel
