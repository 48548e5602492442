/*
 * Runs the level's waves and keeps the books on their creeps. SpawnNextWave starts SpawnWave,
 * which starts one SpawnSubWave routine per usable sub-wave and waits until all have counted
 * themselves off in `subSpawning`. Creeps enter through AddActiveUnit and leave through
 * CreepDestroyed, which lowers their wave's count and asks whether it is clear; ProcessClearWave
 * then opens or times the next wave, or ends the game. The static methods share the battle's
 * State, so they work only once Awake or Init has registered a manager, apart from the creep
 * lists, which need none. A wave's number and its place in `waveList` are different things in
 * endless mode, so GetListIndexFromWaveIndex stands between them.
 */
#include "game/battle/SpawnManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/GameControl.h"
#include "game/battle/HorizontalReach.h"
#include "game/battle/NewZombieNotice.h"
#include "game/battle/NodeTD.h"
#include "game/battle/Path.h"
#include "game/battle/RscManager.h"
#include "game/combat/CombatField.h"
#include "game/combat/Dravik.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/QuorExtensions.h"
#include "game/data/SpawnerTable.h"
#include "game/progress/ItemManager.h"
#include "game/services/AudioManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

namespace {

// The first creep met of a kind with an introduction: the player's item data records the kind, saved at once so
// that the notice is never shown twice, and the notice opens. A kind met before opens nothing.
void MeetNewZombie(UnitCreep* unit) {
    Tarvel::UserData* user = Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr;
    Tarvel::ItemManager* items = user ? user->itemManager.get() : nullptr;
    if (!items || !items->itemData || !items->itemData->IsNewZombie(unit->prefabID)) return;
    items->Save();
    // Where the battle has no notice to open, the encounter is announced directly.
    if (NewZombieNotice* notice = Tarvel::BattleScope().Find<NewZombieNotice>()) notice->ShowNewZombie(unit);
    else Dravik::OnNewZombieEncounter(unit);
}

}  // namespace

using engine::Log;

void SpawnManager::Init() {
    // Awake may have registered the manager already; the scene is searched only when it has not.
    if (!S().instance) S().instance = engine::GameObject::FindObjectOfType<SpawnManager>();
    if (!S().instance) return;
    S().instance->pathList = Path::GetAllStartingPath();
    for (size_t i = 0; i < S().instance->waveList.size(); ++i) S().instance->waveList[i].waveIdx = int32_t(i);
}

void SpawnManager::Awake() {
    // A second manager leaves the first one registered and stays idle: its Start, Update and
    // FixedUpdate return because the instance is not itself.
    if (S().instance && S().instance != this) {
        Log::Error("Error, there are multiple S().instance of SpawnManager in the scene");
        return;
    }
    S().instance = this;
}

void SpawnManager::Start() {
    if (S().instance != this) return;
    // Endless mode starts two waves ahead, and SpawnNextWave adds one for each it starts: wave 0
    // appends wave 2, wave 1 appends wave 3. The list therefore never runs out and OnFinalWave
    // stays false.
    if (endlessMode) waveList = {generator.Generate(0), generator.Generate(1)};
    else if (genWaveOnStart)
        for (size_t i = 0; i < waveList.size(); ++i) waveList[i] = generator.Generate(int(i));
    if (autoStart) StartRoutine(AutoStart());
}

engine::Routine SpawnManager::AutoStart() {
    co_await engine::WaitSeconds{startTimer};
    // The player may have started the game during the wait; the first wave is then already under
    // way.
    if (!GameControl::HasGameStarted()) SpawnImpl();
}

void SpawnManager::OnDestroy() {
    if (S().instance == this) S().instance = nullptr;
}

void SpawnManager::Spawn() {
    if (S().instance) S().instance->SpawnImpl();
}

void SpawnManager::SpawnImpl() {
    // `readyToSpawn` falls with each wave that starts and rises again in ReadyToSpawn, so repeated
    // requests bring one wave. The first wave needs nothing more; later ones need an empty field
    // when there is no countdown, and `skippable` when there is one.
    if (GameControl::IsGameOver() || !readyToSpawn) return;
    if (!GameControl::HasGameStarted() || (spawnCDType == SpawnCDType::None && S().activeUnitList.empty()) ||
        (spawnCDType != SpawnCDType::None && skippable))
        SpawnNextWave();
}

void SpawnManager::SpawnNextWave() {
    if (!GameControl::HasGameStarted()) GameControl::StartGame();
    // Tested before anything is changed, so a refused call leaves the wave index and the countdown
    // as they were.
    if (spawning) return;
    readyToSpawn = false;
    // A value below 0 stops the countdown, since FixedUpdate counts only above 0. With both at -1,
    // GetTimeToNextWaveRatio gives 1.
    timeToNextWaveFull = timeToNextWave = -1;
    currentWaveIdx += 1;
    int listIdx = currentWaveIdx;
    if (endlessMode) {
        waveList.push_back(generator.Generate(currentWaveIdx + 2));
        listIdx = GetListIndexFromWaveIndex(currentWaveIdx);
    }
    if (listIdx < 0 || size_t(listIdx) >= waveList.size()) {
        Log::Warning("No wave " + std::to_string(currentWaveIdx) + " to spawn");
        return;
    }
    // Set before the routine runs to its first wait, so a wave with nothing to spawn is seen as spawning.
    spawning = true;
    StartRoutine(SpawnWave(listIdx));
    Dravik::OnNewWave(currentWaveIdx);
    Tarvel::AudioManager::OnNewWave();
}

// Takes the wave's place in the list rather than a reference: the list may be refilled or
// reallocated during a wait, so both spawning routines look the wave up again afterwards.
engine::Routine SpawnManager::SpawnWave(int listIdx) {
    spawning = true;
    {
        Wave& wave = waveList[size_t(listIdx)];
        wave.remainCount = 0;
        for (const SubWave& s : wave.subWaveList) wave.remainCount += s.spawnCount;
        char line[160];
        std::snprintf(line, sizeof line, "Start wave %d at %.2f (%.2f s, %.2f s of spawns)", wave.waveIdx,
                      engine::Time::time(), GetWaveDuration(listIdx), wave.GetSpawnDuration());
        Log::Info(line);
        waveStartTime = float(engine::Time::time());
        // Set before the loop, because a sub-wave without a prefab is counted off inside it: three
        // sub-waves with one unassigned leave 2 to wait for.
        subSpawning = int32_t(wave.subWaveList.size());
        for (size_t i = 0; i < wave.subWaveList.size(); ++i) {
            if (!waveList[size_t(listIdx)].subWaveList[i].prefab) {
                subSpawning -= 1;
                Log::Warning("Prefab for sub-wave is unassigned");
                continue;
            }
            StartRoutine(SpawnSubWave(listIdx, int(i)));
        }
    }
    while (subSpawning > 0) co_await engine::WaitNextFrame{};
    Wave& wave = waveList[size_t(listIdx)];
    wave.spawned = true;
    // In this mode the countdown runs from the end of the spawning, whether or not the creeps
    // still live. The final wave has nothing to count down to.
    if (spawnCDType == SpawnCDType::Spawned && !OnFinalWave()) {
        StartSpawnCountDown(wave.timeToNextWave);
        if (skippable) ReadyToSpawn();
    }
    Log::Info("End wave " + std::to_string(wave.waveIdx));
    // Dropped before the clear is handled: a listener that asks for the next wave from there would
    // be turned away by SpawnNextWave while this is set.
    spawning = false;
    // A wave whose creeps all went while it was still spawning clears here.
    if (!wave.cleared && wave.CheckClear()) ProcessClearWave(listIdx);
}

engine::Routine SpawnManager::SpawnSubWave(int listIdx, int subWaveIdx) {
    co_await engine::WaitSeconds{waveList[size_t(listIdx)].subWaveList[size_t(subWaveIdx)].delay};
    {
        SubWave& sw = waveList[size_t(listIdx)].subWaveList[size_t(subWaveIdx)];
        // Drawn once and stored in the sub-wave, so all its creeps share the same random route.
        if (!sw.path && !pathList.empty()) sw.path = pathList[size_t(engine::Random::Range(0, int(pathList.size())))];
    }
    // Read once, after the delay, while the other values are read again for each creep: a change
    // to the count during the spawning has no effect, a change to hit points or spacing reaches
    // the next creep.
    const int count = waveList[size_t(listIdx)].subWaveList[size_t(subWaveIdx)].spawnCount;
    for (int i = 0; i < count; ++i) {
        Wave& wave = waveList[size_t(listIdx)];
        const SubWave sw = wave.subWaveList[size_t(subWaveIdx)];
        UnitCreep* unit = SpawnUnit(sw.prefab, wave.waveIdx, sw.path, sw);
        if (unit) {
            AddActiveUnit(unit);
            wave.activeUnitCount += 1;
            if (unit->isShowIntro) MeetNewZombie(unit);
        }
        // Falls even when no unit came, so a failed spawn does not leave the wave waiting for it;
        // `activeUnitCount` rises only for a creep that is really on the field.
        wave.remainCount -= 1;
        // The spacing lies between creeps, with none after the last: 3 creeps at 2 seconds take 4
        // seconds, which is how GetWaveDuration reckons too.
        if (i + 1 < count) co_await engine::WaitSeconds{sw.spacing};
    }
    subSpawning -= 1;
}

UnitCreep* SpawnManager::SpawnUnit(UnitCreep* creep, int waveIdx, Path* path, const SubWave& subWave) {
    if (!creep) return nullptr;
    // Without a route the creep appears where its template stands.
    const engine::Vector3 at = path ? path->GetSpawnPoint() : creep->transform()->position();
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(creep->gameObject(), at, engine::Quaternion::identity());
    UnitCreep* unit = go ? go->GetComponent<UnitCreep>() : nullptr;
    if (!unit) return nullptr;
    // A creep from the pool may still carry the values of an earlier use, so each is reset before
    // this sub-wave's own are set. A number of 0 or less in the sub-wave is handed over as -1, and
    // a reward list only when the sub-wave overrides it.
    unit->ResetHP();
    unit->ResetSH();
    unit->ResetSpeed();
    unit->ResetRscGainOnDestroy();
    unit->ResetExpGainOnDestroy();
    unit->SetHP(subWave.HP > 0 ? subWave.HP : -1);
    unit->SetSH(subWave.SH > 0 ? subWave.SH : -1);
    unit->SetSpeed(subWave.speed > 0 ? subWave.speed : -1);
    unit->SetRscGainOnDestroy(subWave.overrideRscGain ? &subWave.rscGain : nullptr);
    unit->SetExpGainOnDestroy(subWave.expGain > 0 ? subWave.expGain : -1);
    unit->Init(waveIdx, path, -1, -1, true, false, nullptr, nullptr, subWave.pathOffsetRandom);
    // One counter numbers these creeps and those of SubUnitSpawned, so no two of a manager share
    // an `instanceID`; the first gets 1.
    totalCreepCount += 1;
    unit->instanceID = totalCreepCount;
    go->SetName(go->name() + "_" + std::to_string(totalCreepCount));
    return unit;
}

void SpawnManager::ReadyToSpawn() {
    readyToSpawn = true;
    Dravik::OnEnableSpawn();
}

void SpawnManager::StartSpawnCountDown(float duration) {
    // The full value stays as the base of the ratio while the other runs down. A duration of 0 or
    // less never runs out, because FixedUpdate counts only above 0.
    timeToNextWaveFull = timeToNextWave = duration;
    Dravik::OnSpawnCountDown();
}

float SpawnManager::GetTimeToNextWaveRatio() {
    // Avoids a division by zero before the first countdown. Later, 4 seconds left of 10 give 0.4.
    if (!S().instance || S().instance->timeToNextWaveFull == 0) return 0;
    return S().instance->timeToNextWave / S().instance->timeToNextWaveFull;
}

bool SpawnManager::OnFinalWave() {
    // With 5 waves this holds from index 4 on. An empty list counts as final even before the
    // start, since -1 >= -1.
    return S().instance && S().instance->currentWaveIdx >= int(S().instance->waveList.size()) - 1;
}

void SpawnManager::AddActiveUnit(Unit* unit) {
    if (!unit) return;
    State& s = S();
    // List and grid must change together: UnitsWithinRange trusts the grid only while both have
    // the same size.
    if (s.activeUnitList.Add(unit)) {
        s.activeUnitGrid.Track(unit->transform(), unit);
        // Not lowered when creeps leave. Too large a value only widens the search, since each
        // creep found is then tested with its own radius.
        s.widestUnitRadius = std::max(s.widestUnitRadius, unit->unitRadius);
    }
    s.activeUnitUntargetableList.Remove(unit);
}

bool SpawnManager::RemoveActiveUnit(Unit* unit, bool untargetable) {
    if (!S().activeUnitList.Contains(unit)) return false;
    // Announced while the unit is still listed, so listeners find it among the active creeps; a
    // unit already hidden or gone is not announced again.
    Dravik::OnUnitBecomeUntargetable(unit);
    // A listener may have removed it already.
    if (S().activeUnitList.Remove(unit)) S().activeUnitGrid.Untrack(unit->transform());
    if (untargetable) S().activeUnitUntargetableList.Add(unit);
    // True even if a listener took the unit out first, because CreepDestroyed goes by this answer
    // when it counts the creep off its wave.
    return true;
}

void SpawnManager::Forget(Unit* unit) {
    // The wave's count is not touched here; lowering it is the work of CreepDestroyed.
    if (S().activeUnitList.Remove(unit)) S().activeUnitGrid.Untrack(unit->transform());
    S().activeUnitUntargetableList.Remove(unit);
}

std::vector<Unit*> SpawnManager::GetAllActiveUnitsWithPrefabID(int prefabID) {
    // A list of its own, so the caller may kill units while going through it.
    std::vector<Unit*> out;
    for (Unit* u : S().activeUnitList)
        if (u->prefabID == prefabID) out.push_back(u);
    return out;
}

namespace {
// Up to this many targetable creeps a range query reads every point the grid keeps, packed in one array: it costs
// less than visiting the grid's cells, and answers the same.
constexpr size_t CellsFromUnits = 160;

// Has to agree with WithGroupTest, which puts the same rule to the range queries. Any group other
// than Air and Ground lets every creep through.
bool InGroup(const Unit* u, UnitTower_TargetGroup g) {
    if (g == UnitTower_TargetGroup::Air) return u->IsFlying();
    if (g == UnitTower_TargetGroup::Ground) return !u->IsFlying();
    return true;
}

// Whether `u` has hit points, is of the group `inGroup` answers for, stands within `range` plus its radius of `pos`
// and is switched on. The cheap tests first: the answer is the same whatever their order.
template <class Group>
bool Qualifies(const Unit* u, engine::Vector3 pos, float range, Group inGroup) {
    if (u->hp <= 0 || !inGroup(u)) return false;
    return WithinHorizontalReach(pos, u->GetPos(), range + u->unitRadius) && u->isActiveAndEnabled();
}

// Calls `scan` with the test of the target group `g` (as InGroup answers it), chosen once for a whole scan.
template <class Scan>
void WithGroupTest(UnitTower_TargetGroup g, Scan&& scan) {
    switch (g) {
        case UnitTower_TargetGroup::Air: return scan([](const Unit* u) { return u->IsFlying(); });
        case UnitTower_TargetGroup::Ground: return scan([](const Unit* u) { return !u->IsFlying(); });
        default: return scan([](const Unit*) { return true; });
    }
}
}  // namespace

void SpawnManager::State::UnitsWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup tgtGroup, int count,
                                           std::vector<Unit*>& out) {
    out.clear();
    if (activeUnitGrid.size() == activeUnitList.size()) {
        // The grid follows every targetable creep: it offers those that may be near, each is tested as the list's
        // scan would, and the answers are put in the list's order.
        WithGroupTest(tgtGroup, [&](auto inGroup) {
            auto offer = [&](void* p) {
                Unit* u = static_cast<Unit*>(p);
                // The grid hands back bare pointers, so membership in the list is confirmed before
                // the creep is read.
                if (activeUnitList.Contains(u) && Qualifies(u, pos, range, inGroup)) out.push_back(u);
            };
            // Wide enough for the widest creep. With range 5 and widest radius 1.5 the grid offers
            // creeps up to 6.5 away; one of radius 0.5 at distance 6 is offered, then refused by
            // Qualifies because it reaches only 5.5.
            const float reach = range + widestUnitRadius;
            if (activeUnitList.size() > CellsFromUnits) return activeUnitGrid.ForNear(pos, reach, offer);
            // A point the reach test of the widest creep turns away is turned away by its own, which is no wider:
            // the same squared distance against a reach no greater.
            activeUnitGrid.ForCloserThan(pos, double(reach) * double(reach), offer);
        });
        // The packed scan offers them in the order they joined, the list's order already.
        auto bySlot = [](const Unit* a, const Unit* b) {
            return a->listSlot[UnitList::Active] < b->listSlot[UnitList::Active];
        };
        if (!std::is_sorted(out.begin(), out.end(), bySlot)) std::sort(out.begin(), out.end(), bySlot);
    } else {
        // A creep the grid could not follow: the whole list.
        WithGroupTest(tgtGroup, [&](auto inGroup) {
            for (Unit* u : activeUnitList.Units())
                if (Qualifies(u, pos, range, inGroup)) out.push_back(u);
        });
    }
    // Cut down last, so the random choice is made among all that qualify.
    CombatField::KeepRandom(out, count);
}

void SpawnManager::State::UnitsWithinRange(const Unit* srcUnit, float range, UnitTower_TargetGroup tgtGroup, int count,
                                           std::vector<Unit*>& out) {
    // A missing source gives an empty result, not whatever the caller's list held before.
    out.clear();
    if (srcUnit) UnitsWithinRange(srcUnit->GetPos(), range, tgtGroup, count, out);
}

int SpawnManager::GetUnitsCountWithinRange(engine::Vector3 pos, float range, UnitTower_TargetGroup tgtGroup) {
    int n = 0;
    for (Unit* u : S().activeUnitList)
        if (InGroup(u, tgtGroup) && engine::Vector3::Distance(pos, u->GetPos()) < range + u->unitRadius) ++n;
    return n;
}

int SpawnManager::GetListIndexFromWaveIndex(int waveIdx) const {
    // Outside endless mode number and place agree, and the value comes back unchecked, so callers
    // test its range. In endless mode a number no wave carries gives the first entry.
    if (!endlessMode) return waveIdx;
    for (size_t i = 0; i < waveList.size(); ++i)
        if (waveList[i].waveIdx == waveIdx) return int(i);
    return 0;
}

// The creep must already carry its wave number. A parent that leaves creeps behind has to report
// them before its own death is counted: 1 active plus 2 minus 1 keeps the wave open at 2, while
// the other order could clear it too early.
void SpawnManager::SubUnitSpawned(UnitCreep* creep) {
    if (!creep) return;
    AddActiveUnit(creep);
    if (!S().instance) return;
    S().instance->totalCreepCount += 1;
    creep->instanceID = S().instance->totalCreepCount;
    const int idx = S().instance->GetListIndexFromWaveIndex(creep->waveIdx);
    if (idx < 0 || size_t(idx) >= S().instance->waveList.size()) return;
    Wave& wave = S().instance->waveList[size_t(idx)];
    wave.activeUnitCount += 1;
    if (wave.cleared) Log::Warning("Spawning subwave for cleared wave?");
}

void SpawnManager::ClearCleanWaveFlag(int waveIdx) {
    if (!S().instance) return;
    const int idx = S().instance->GetListIndexFromWaveIndex(waveIdx);
    if (idx >= 0 && size_t(idx) < S().instance->waveList.size()) S().instance->waveList[size_t(idx)].clean = false;
}

void SpawnManager::CreepDestroyed(UnitCreep* creep, bool reachDest) {
    if (!creep) return;
    creep->CasterDestroyed();
    // Being in one of the two lists shows that the creep is still counted. A second report finds
    // it in neither and returns before the wave's count falls twice.
    if (!RemoveActiveUnit(creep, false)) {
        // A creep that dies while hidden still leaves its wave.
        if (!S().activeUnitUntargetableList.Remove(creep)) {
            Log::Info("+++++++++ Destroy 2 lan");
            return;
        }
    }
    if (!S().instance) return;
    const int idx = S().instance->GetListIndexFromWaveIndex(creep->waveIdx);
    if (idx < 0 || size_t(idx) >= S().instance->waveList.size()) return;
    Wave& wave = S().instance->waveList[size_t(idx)];
    // Lowered before the check, so a clear brought about by this very creep already sees the wave
    // as not clean.
    if (reachDest) wave.clean = false;
    wave.activeUnitCount -= 1;
    if (wave.CheckClear()) S().instance->ProcessClearWave(idx);
}

void SpawnManager::ProcessClearWave(int listIdx) {
    if (listIdx < 0 || size_t(listIdx) >= waveList.size()) return;
    if (waveList[size_t(listIdx)].cleared) {
        Log::Warning("Error? Wave already cleared?");
        return;
    }
    Tarvel::AudioManager::OnWaveCleared();
    waveList[size_t(listIdx)].Cleared();
    const Wave& wave = waveList[size_t(listIdx)];
    // With the countdown type Spawned nothing is armed here, since SpawnWave did that when the
    // spawning ended.
    if (endlessMode || !OnFinalWave()) {
        if (spawnCDType == SpawnCDType::None) ReadyToSpawn();
        else if (spawnCDType == SpawnCDType::Cleared) {
            if (skippable) ReadyToSpawn();
            StartSpawnCountDown(wave.timeToNextWave);
        }
        return;
    }
    // Waves can overlap, so the last one clearing is not enough. If a creep of wave 2 outlives
    // wave 3 of 3, the game goes on, and ends when wave 2 clears and comes through here.
    if (std::all_of(waveList.begin(), waveList.end(), [](const Wave& w) { return w.cleared; })) GameControl::EndGame();
}

float SpawnManager::GetWaveDuration(int idx) {
    // Worked out for all waves at the first call and kept until LoadWaves empties it. Sub-waves
    // run side by side, so the longest one counts: a delay of 2 and 4 creeps at 1.5 seconds give 2
    // + 1.5 * 3 = 6.5.
    if (waveTime.empty()) {
        for (const Wave& w : waveList) {
            float longest = 0;
            for (const SubWave& s : w.subWaveList)
                longest = std::max(longest, s.delay + s.spacing * float(s.spawnCount - 1));
            waveTime.push_back(longest);
        }
    }
    return idx >= 0 && size_t(idx) < waveTime.size() ? waveTime[size_t(idx)] : 0.0f;
}

float SpawnManager::GetWavePlayTime() const {
    // The -1 tells "nothing is spawning" apart from 0, the moment a wave begins.
    return spawning ? float(engine::Time::time()) - waveStartTime : -1.0f;
}

void SpawnManager::GenerateWave() {
    for (size_t i = 0; i < waveList.size(); ++i) waveList[i] = generator.Generate(int(i));
}

void SpawnManager::FixedUpdate() {
    if (S().instance != this || spawnCDType == SpawnCDType::None || GameControl::IsGameOver()) return;
    if (timeToNextWave > 0) {
        timeToNextWave -= engine::Time::fixedDeltaTime();
        // Goes straight to SpawnNextWave, past the tests of SpawnImpl, so the countdown brings the
        // wave even when the player may not skip. It fires once: at 0 or below the outer test
        // fails until a new countdown starts.
        if (timeToNextWave <= 0) SpawnNextWave();
    }
}

void SpawnManager::Update() {
    if (S().instance != this) return;
    checkCooldown -= engine::Time::deltaTime();
    if (checkCooldown > 0) return;
    checkCooldown = 5;
    Sweep();
}

void SpawnManager::Sweep() {
    // Catches units destroyed without being reported. Their points leave the grid with them, so
    // the two sizes still agree.
    S().activeUnitList.RemoveIf([](Unit* u) {
        if (!u->IsDestroyed()) return false;
        S().activeUnitGrid.Untrack(u->transform());
        return true;
    });
    S().activeUnitUntargetableList.RemoveIf([](Unit* u) { return u->IsDestroyed(); });
    if (currentWaveIdx < 0) return;
    const int idx = GetListIndexFromWaveIndex(currentWaveIdx);
    if (idx < 0 || size_t(idx) >= waveList.size()) return;
    // The `cleared` test comes first because this runs about every 5 seconds and a finished wave
    // would otherwise be processed again.
    if (!waveList[size_t(idx)].cleared && waveList[size_t(idx)].CheckClear()) ProcessClearWave(idx);
}

namespace {
std::string Lower(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void SpawnManager::LoadWaves(const Tarvel::SpawnerTable& table, const std::vector<Path*>& paths) {
    waveList.clear();
    // The durations belong to the old waves, so they go with them. `currentWaveIdx` is left alone,
    // so the table is to be loaded before the first wave starts.
    waveTime.clear();
    spawnCDType = SpawnCDType::Cleared;
    auto* creeps = CreepDB::GetList();
    for (int32_t idx : table.GetWaveIdx()) {
        // Waves are numbered by position, not by the table's index: indexes 10, 20 and 30 become
        // waves 0, 1 and 2.
        Wave wave(int(waveList.size()));
        wave.subWaveList.clear();
        for (const Tarvel::WaveRecord& row : table.GetWave(idx)) {
            SubWave sw;
            const std::string name = Lower(row.CreepPrefabId);
            if (creeps)
                for (auto& c : *creeps)
                    if (c && Lower(c->unitName) == name) {
                        sw.prefab = c.get();
                        break;
                    }
            if (!sw.prefab) Log::Warning("No creep template " + row.CreepPrefabId + " for wave " + std::to_string(idx));
            sw.delay = row.Delay;
            sw.spawnCount = row.Count;
            sw.spacing = row.Spacing;
            // A route out of range leaves the sub-wave to a random starting route instead of failing.
            if (row.PathIdx >= 0 && size_t(row.PathIdx) < paths.size()) sw.path = paths[size_t(row.PathIdx)];
            else if (!paths.empty()) Log::Warning("Route " + std::to_string(row.PathIdx) + " out of range; a random one");
            sw.pathOffsetRandom = row.PathOffsetRandom;
            sw.HP = row.HpOverride;
            sw.rscGain = row.RscGain.ToListInt();
            sw.overrideRscGain = !sw.rscGain.empty();
            sw.expGain = row.ExpGain;
            wave.subWaveList.push_back(sw);
            // Each row overwrites the value, so the wave's last row decides: rows of 10 and then 6
            // seconds give 6.
            wave.timeToNextWave = std::max(row.TimeToNextWave, Tarvel::SpawnerTable::MinTimeToNextWave);
        }
        waveList.push_back(std::move(wave));
    }
}

Tarvel::SpawnerTable SpawnManager::SaveWaves(const std::vector<Path*>& paths) const {
    Tarvel::SpawnerTable table;
    for (size_t w = 0; w < waveList.size(); ++w)
        for (const SubWave& sw : waveList[w].subWaveList) {
            Tarvel::WaveRecord row;
            row.WaveIdx = int32_t(w);
            row.CreepPrefabId = sw.prefab ? sw.prefab->unitName : "";
            row.Delay = sw.delay;
            row.Count = sw.spawnCount;
            row.Spacing = sw.spacing;
            auto at = std::find(paths.begin(), paths.end(), sw.path);
            // LoadWaves turns -1 back into a sub-wave without a route, which draws one at random.
            // A route already drawn during play is saved as a fixed one if it is among `paths`.
            row.PathIdx = at == paths.end() ? -1 : int32_t(at - paths.begin());
            row.PathOffsetRandom = sw.pathOffsetRandom;
            row.HpOverride = sw.HP;
            row.RscGain = Tarvel::QuorValue(Tarvel::QuorExtensions::ToStringLine(sw.rscGain));
            row.ExpGain = sw.expGain;
            row.TimeToNextWave = waveList[w].timeToNextWave;
            table.items.push_back(std::move(row));
        }
    return table;
}

void SpawnManager::Visit(engine::FieldVisitor& v) {
    // The waves are not among these fields; they come from LoadWaves or the generator.
    v.Field("endlessMode", endlessMode);
    v.Field("spawnCDType", spawnCDType);
    v.Field("skippable", skippable);
    v.Field("genWaveOnStart", genWaveOnStart);
    v.Field("autoStart", autoStart);
    v.Field("startTimer", startTimer);
}

void SpawnManager::RegisterType() { engine::ComponentRegistry::Register<SpawnManager>("SpawnManager"); }


}  // namespace Dravik
