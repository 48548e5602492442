/*
 * Measures a level in two ways: by calculation from its waves alone, and by recording a running
 * battle. For a recording, PrepareCheckDamage can first set one route and build towers;
 * BeginSpawnnerCheck then starts the waves and lists the towers present. Hits arrive in OnDamage
 * through the hook and gather in traversalStep, which Update folds into traversalCollection at
 * intervals. EndRecord, called directly or by the game-over event, closes the last step and writes
 * the tables.
 */
#include "game/debug/GdAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/Path.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/battle/Wave.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameRoot.h"
#include "game/debug/DesignCsv.h"

namespace Tarvel {

namespace {

float Now() { return float(engine::Time::time()); }

// The main base is a UnitTower by type, so it has to be excluded by the cast. Inactive towers are
// left out too.
bool IsRecordedTower(const Dravik::UnitTower* t) {
    return t && t->gameObject()->activeInHierarchy() && !dynamic_cast<const Dravik::UnitMainBase*>(t);
}

}  // namespace

GdPowerVariable& GdAgent::GdPower() { return GameScope().State<GdPowerVariable>(); }

// With the default weights 1 and 10, a creep of 50 HP and speed 2 has the power 50 + 20 = 70.
float GdAgent::GetPower(const Dravik::UnitCreep& creep) {
    return creep.GetFullHP() * GdPower().HpMultiplyCreep + creep.GetSpeed() * GdPower().SpeedMultiplyCreep;
}

float GdAgent::GetPower(const Dravik::SubWave& subWave) {
    if (!subWave.prefab) return 0;
    // A value of -1 means the sub-wave sets none and the prefab's own applies. With HP -1 on a 50
    // HP prefab, speed 3 and 4 creeps, the default weights give (50 + 30) * 4 = 320.
    const float h = subWave.HP != -1 ? subWave.HP : subWave.prefab->GetFullHP();
    const float s = subWave.speed != -1 ? subWave.speed : subWave.prefab->GetSpeed();
    return (h * GdPower().HpMultiplyCreep + s * GdPower().SpeedMultiplyCreep) * float(subWave.spawnCount);
}

float GdAgent::GetPower(const Dravik::Wave& wave) {
    float sum = 0;
    for (const Dravik::SubWave& s : wave.subWaveList) sum += GetPower(s);
    return sum;
}

float GdAgent::GetPower(const Dravik::SpawnManager* level) {
    if (!level) return 0;
    float sum = 0;
    for (const Dravik::Wave& w : level->waveList) sum += GetPower(w);
    return sum;
}

std::vector<GdAgent::CSVKeyframe> GdAgent::SpawnKeys(const std::vector<Dravik::Wave>& waves, float step) {
    std::vector<CSVKeyframe> keys;
    if (step == 0) step = 3;
    // Written as a negation so that NaN is caught as well. With a negative or NaN step the time
    // would never pass the spawn times and the loop below would not end.
    if (!(step > 0)) {
        engine::Log::Error("GdAgent: a spawn step of " + DesignCsv::Number(step) + " s cannot be analysed; 3 s is used");
        step = 3;
    }
    float t = 0;
    for (const Dravik::Wave& wave : waves) {
        const size_t k = wave.subWaveList.size();
        std::vector<int> remaining(k);
        std::vector<float> next(k);
        int n = 0;
        for (size_t i = 0; i < k; ++i) {
            // A negative count is raised to 0; otherwise it would lower n and end the wave's loop
            // while other sub-waves still had creeps to spawn.
            remaining[i] = std::max(0, wave.subWaveList[i].spawnCount);
            next[i] = wave.subWaveList[i].delay + t;
            n += remaining[i];
        }
        // One sub-wave with delay 0, spacing 1 and 4 creeps, in steps of 3 s: the step ending at 3
        // takes those due at 0, 1 and 2, the step ending at 6 takes the one due at 3. Steps in
        // which nothing spawns still get a key, with count 0.
        while (n > 0) {
            t += step;
            int count = 0;
            float power = 0;
            for (size_t i = 0; i < k; ++i) {
                const Dravik::SubWave& sub = wave.subWaveList[i];
                // Strictly after its time: a creep due exactly at a step's end spawns in the next step.
                while (t > next[i] && remaining[i] > 0) {
                    remaining[i] -= 1;
                    next[i] += sub.spacing;
                    ++count;
                    if (sub.prefab) power += GetPower(*sub.prefab);
                    --n;
                }
            }
            keys.push_back({t, float(count), power});
        }
        // The pause counts from the end of the wave's last step, not from its last creep: after a
        // step ending at 6 and a pause of 5, the next wave starts at 11.
        t += wave.timeToNextWave;
    }
    return keys;
}

// Changes the records in place from damage per step and absolute times to totals and times since
// the start, so it may run only once on a collection. Over a distance of 40 at speed 2 the route
// takes 20 s, and a record 5 s after the start stands at 25 percent.
void GdAgent::FinishTraversal(std::vector<TraversalRecord>& records, float timeStart, float distance, float speed) {
    const float timeToFinish = speed > 0 ? distance / speed : 0;
    float total = 0;
    for (TraversalRecord& r : records) {
        total += r.totalDamage;
        r.totalDamage = total;
        r.time -= timeStart;
        r.percent = timeToFinish > 0 ? r.time * 100 / timeToFinish : 0;
    }
}

GdAgent* GdAgent::GetOrCreate() {
    if (GdAgent* a = engine::GameObject::FindObjectOfType<GdAgent>()) return a;
    return engine::GameObject::Create("GdAgent", engine::SceneManager::GetActiveScene())->AddComponent<GdAgent>();
}

void GdAgent::OnEnable() {
    // The owner must be set before the hook starts, as Record uses it without a null check.
    hook_.owner = this;
    hook_.Start();
    // The lambda holds a plain this pointer, which is why OnDisable has to unsubscribe it. A run
    // already ended by hand is not ended again here.
    gameOver_ = Dravik::Dravik::onGameOverE.Subscribe([this](bool) {
        if (isRecording) EndRecord();
    });
}

void GdAgent::OnDisable() {
    hook_.Stop();
    Dravik::Dravik::onGameOverE.Unsubscribe(gameOver_);
}

void GdAgent::StartCheckLevel() {
    if (!levelCheck) levelCheck = Dravik::SpawnManager::GetInstance();
    if (!levelCheck) {
        engine::Log::Error("GdAgent: no spawn manager in the scene to analyse");
        return;
    }
    // Stored in the field, not just passed on, because ExportCsv later puts the same step in its
    // file name.
    if (spawnGraphStep == 0) spawnGraphStep = 3;
    powerResult = GetPower(levelCheck);
    csvKeys = SpawnKeys(levelCheck->waveList, spawnGraphStep);
    DesignCsv::Write("enemy_count_per_" + DesignCsv::Number(spawnGraphStep) + "_seconds.csv", csvKeys);
}

void GdAgent::ExportCsv() {
    // The keys come from StartCheckLevel; until that has found some, there is nothing to export.
    if (csvKeys.empty()) return;
    engine::Transform* parent = levelCheck ? levelCheck->transform()->parent() : nullptr;
    const std::string name = parent ? parent->gameObject()->name() : "";
    DesignCsv::Write("power_" + name + "_" + DesignCsv::Number(spawnGraphStep) + ".csv", csvKeys);
}

void GdAgent::PrepareCheckDamage() {
    // Must come first: SetupPathToSpawnner does nothing without a spawn manager.
    levelCheck = Dravik::SpawnManager::GetInstance();
    SetupPathToSpawnner();
    BuildTower();
}

void GdAgent::SetupPathToSpawnner() {
    auto paths = engine::GameObject::FindObjectsOfType<Dravik::Path>();
    if (paths.empty() || !levelCheck) return;
    pathTraversal = paths.front();
    // Every sub-wave gets the same path, so the one distance measured in PrepareTraversal holds
    // for all creeps. The level's waves are changed in place, and this class does not restore
    // them.
    levelCheck->pathList = {pathTraversal};
    for (Dravik::Wave& w : levelCheck->waveList)
        for (Dravik::SubWave& s : w.subWaveList) s.path = pathTraversal;
}

void GdAgent::BuildTower() {
    Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance();
    if (!q) return;
    for (Dravik::BuildPlatform* platform : q->platforms()) {
        if (!platform || !platform->gameObject()->activeInHierarchy()) continue;
        std::vector<Dravik::UnitTower*> towers = Dravik::QuorBattle::GetTowersCanBuildNow(platform);
        // The first tower on offer is taken; a platform with none on offer stays empty.
        if (!towers.empty()) Dravik::TowerManager::BuildTower(towers.front(), platform, 0, false);
    }
}

void GdAgent::BeginSpawnnerCheck() {
    Dravik::SpawnManager::Spawn();
    PrepareTraversal();
    damageCollection.clear();
    for (Dravik::UnitTower* t : engine::GameObject::FindObjectsOfType<Dravik::UnitTower>()) {
        if (!IsRecordedTower(t)) continue;
        TowerDamageRecord r;
        r.platformName = t->buildPlatform ? t->buildPlatform->gameObject()->name() : "";
        r.towerName = t->gameObject()->name();
        // OnDamage finds the record by this id. Towers built after this loop have no record, and
        // their hits are left out of both tables.
        r.towerInstanceId = int32_t(t->GetInstanceID());
        damageCollection.push_back(std::move(r));
    }
    // Set last, so that no hit is counted before the list of towers is complete.
    isRecording = true;
}

void GdAgent::PrepareTraversal() {
    nextTimeRecord = Now() + cooldownRecord;
    traversalCollection.clear();
    traversalStep.clear();
    timeStartRecordTraversal = Now();
    // A route chosen by SetupPathToSpawnner is kept; the search is only for runs started without
    // it.
    if (!pathTraversal) {
        auto paths = engine::GameObject::FindObjectsOfType<Dravik::Path>();
        if (!paths.empty()) pathTraversal = paths.front();
    }
    pathDistance = pathTraversal ? pathTraversal->GetDistanceToEnd(true) : 0;
    canRecordTraversal = true;
}

void GdAgent::OnDamage(const Dravik::AttackInfo& attack, bool killed) {
    if (!isRecording) return;
    const Dravik::Unit* src = attack.srcUnit.get();
    if (!src) return;
    const int32_t id = int32_t(src->GetInstanceID());
    for (TowerDamageRecord& r : damageCollection) {
        if (r.towerInstanceId != id) continue;
        r.totalDamage += attack.damage;
        if (killed) r.killCount += 1;
        const Dravik::Unit* tgt = attack.tgtUnit.get();
        // The time is still absolute and the percent 0; FinishTraversal works both out. If the
        // target is gone, the speed is 0 and EndRecord passes over it when looking for the run's
        // speed.
        traversalStep.push_back({tgt ? tgt->GetSpeed() : 0, Now(), 0, attack.damage});
        return;
    }
}

void GdAgent::Update() {
    if (canRecordTraversal && Now() > nextTimeRecord) CollectTraversal();
}

void GdAgent::CollectTraversal() {
    // Counted from now rather than from the missed mark, so a slow frame lengthens a step instead
    // of causing several in a row.
    nextTimeRecord = Now() + cooldownRecord;
    TraversalRecord r;
    // Damage is summed over the step, while time and speed are those of its last hit: hits of 5
    // and 7 make one record of 12 at the second hit's time.
    for (const TraversalRecord& s : traversalStep) r.totalDamage += s.totalDamage;
    if (!traversalStep.empty()) {
        r.time = traversalStep.back().time;
        r.speed = traversalStep.back().speed;
        r.percent = traversalStep.back().percent;
    }
    traversalStep.clear();
    traversalCollection.push_back(r);
}

void GdAgent::EndRecord() {
    isRecording = false;
    // The run's speed is that of the first second in which a creep was hit: an empty first second says nothing.
    float speed = 0;
    for (const TraversalRecord& r : traversalCollection)
        if (r.speed > 0) {
            speed = r.speed;
            break;
        }
    // A closing entry without damage gives the last record the time of the run's end, even if
    // nothing was hit since the previous step.
    traversalStep.push_back({speed, Now(), 0, 0});
    CollectTraversal();
    timeToFinishRoad = speed > 0 ? pathDistance / speed : 0;
    const std::string speedText = DesignCsv::Fixed2(speed);
    if (speed > 0) {
        FinishTraversal(traversalCollection, timeStartRecordTraversal, pathDistance, speed);
        float hp = 0;
        if (levelCheck && !levelCheck->waveList.empty() && !levelCheck->waveList.front().subWaveList.empty())
            if (const Dravik::UnitCreep* c = levelCheck->waveList.front().subWaveList.front().prefab) hp = c->GetFullHP();
        DesignCsv::Write(fileTraversal + "_" + speedText + "_" + DesignCsv::Number(hp) + ".csv", traversalCollection);
    } else {
        engine::Log::Warning("GdAgent: no creep was hit during the run; the run-through table is not written");
    }
    traversalCollection.clear();
    // Written even when nothing was hit, with "0.00" as the speed in its name. The list stays
    // readable until the next run clears it.
    DesignCsv::Write(fileEachTower + "_" + speedText + ".csv", damageCollection);
}

void GdAgent::DecreaseSpeed() {
    // The speed is not lowered below 1, so the game can be neither stopped nor reversed from here.
    gameSpeed = std::max(gameSpeed - 1, 1);
    engine::TimeScaleArbiter::SetBaseScale(float(gameSpeed));
}

void GdAgent::IncreaseSpeed() {
    gameSpeed += 1;
    engine::TimeScaleArbiter::SetBaseScale(float(gameSpeed));
}

void GdAgent::ResetSpeed() { engine::TimeScaleArbiter::SetBaseScale(1); }

}  // namespace Tarvel
