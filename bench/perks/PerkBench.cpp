// The statistic reads of one battle step with 60 unit perks bought: 30 towers and 300 creeps (of 30 kinds) each
// read their 21 statistics' modifier and multiplier parts, counting heap allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/skills/PerkDB.h"
#include "game/skills/PerkManager.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace Dravik;

constexpr int kPerks = 60;
constexpr int kTowers = 30;
constexpr int kCreeps = 300;
constexpr int kCreepKinds = 30;

// 60 bought perks: tower perks for lists of towers or all towers, creep perks for lists of creep kinds.
void SetUpBattle() {
    static PerkDB* db = nullptr;
    if (db != nullptr) return;
    db = engine::GameObject::Create("PerkDB")->AddComponent<PerkDB>();
    for (int i = 0; i < kPerks; ++i) {
        Perk p;
        p.prefabID = i;
        const bool creep = i % 4 == 3;
        p.type = creep ? PerkType::ModifyCreep : PerkType::ModifyTower;
        p.effType = i % 2 ? Perk_EffType::Multiplier : Perk_EffType::Modifier;
        p.effect.effType = i % 2 ? Effect_EffType::Multiplier : Effect_EffType::Modifier;
        p.effect.Reset(2);
        p.effect.stats.damageMin = p.effect.stats.damageMax = i % 2 ? 1.1f : 2.0f;
        p.applyToAll = i % 5 == 0 && !creep;
        for (int k = 0; k < 4; ++k) (creep ? p.creepPIDList : p.towerPIDList).push_back((i + k * 7) % kTowers);
        db->perkList.push_back(p);
    }
    PerkDB::Use(db);
    engine::GameObject::Create("PerkManager")->AddComponent<PerkManager>();
    engine::Engine::Frame(0.02f);
    for (int i = 0; i < kPerks; ++i) PerkManager::PurchasePerk(i, false, false);
}

// Every statistic the unit perks change, its modifier and its multiplier part, as a unit asks them.
float ReadAll(int32_t id, PerkUnitType side) {
    float sum = 0;
    for (const UnitStatInfo& s : UnitStats) {
        if (!s.perks) continue;
        sum += PerkManager::GetModUnit(s.member, id, 0, side) + PerkManager::GetMulUnit(s.member, id, 1, side);
    }
    return sum;
}

void BM_PerkStatReadsStep(benchmark::State& state) {
    SetUpBattle();
    for (int i = 0; i < kTowers; ++i) ReadAll(i, PerkUnitType::Tower);  // the answers are folded once
    for (int i = 0; i < kCreepKinds; ++i) ReadAll(i, PerkUnitType::Creep);
    const uint64_t before = gAllocations.load();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kTowers; ++i) sum += ReadAll(i, PerkUnitType::Tower);
        for (int i = 0; i < kCreeps; ++i) sum += ReadAll(i % kCreepKinds, PerkUnitType::Creep);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs/step"] =
        benchmark::Counter(double(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PerkStatReadsStep)->Unit(benchmark::kMicrosecond);

// The first reads after a purchase fold every asked id again.
void BM_PerkFoldAfterPurchase(benchmark::State& state) {
    SetUpBattle();
    for (auto _ : state) {
        // Registering a unit perk drops the folded answers, as a purchase does; the perk set stays the same.
        PerkManager::AddUnitPerkID(kPerks - 1);
        PerkManager::S().uPIDList.pop_back();
        float sum = 0;
        for (int i = 0; i < kTowers; ++i) sum += ReadAll(i, PerkUnitType::Tower);
        for (int i = 0; i < kCreepKinds; ++i) sum += ReadAll(i, PerkUnitType::Creep);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PerkFoldAfterPurchase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
