// The engine layer at battle scale, counting heap allocations per iteration (the goal is none in steady state):
// pooled spawns and returns, deactivating hosts with many routines alive, a frame of component updates, event
// dispatch, world-position reads in a hierarchy and the facing arithmetic of walkers on level ground.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "game/data/ObjectPoolManager.h"

#include "bench/AllocationCounter.h"

namespace {
using namespace engine;

uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }

// Counts allocations inside the timed part of each iteration and reports them per iteration.
class AllocationMeter {
public:
    explicit AllocationMeter(benchmark::State& state) : state_(state) {}
    ~AllocationMeter() {
        state_.counters["allocs_per_iter"] = state_.iterations() ? double(total_) / double(state_.iterations()) : 0;
    }
    void Begin() { start_ = Allocations(); }
    void End() { total_ += Allocations() - start_; }

private:
    benchmark::State& state_;
    uint64_t start_ = 0, total_ = 0;
};

// A shot as the battle pools it: a few fields and a reference into its own tree.
class BenchShot : public Component {
public:
    void Visit(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("damage", damage);
        v.Field("hits", hits);
        v.Field("trail", trail);
    }
    float speed = 12;
    int damage = 5;
    int hits = 0;
    Ref<GameObject> trail;
};

class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

Routine Forever(float seconds) {
    while (true) co_await WaitSeconds{seconds};
}

// Starts one routine whenever its object becomes active, as units do.
class RoutineUser : public Component {
public:
    void OnEnable() override { StartRoutine(Forever(1.0f + float(GetInstanceID() % 7))); }
};

// A battle scene's usual clutter: root objects that spawns and returns must not scan.
void AddSceneRoots(int count) {
    for (int i = 0; i < count; ++i) GameObject::Create("Prop" + std::to_string(i));
}
}  // namespace

static void PoolSpawnReturn500(benchmark::State& state) {
    Engine::Reset();
    AddSceneRoots(200);
    GameObject::Create("PoolManager")->AddComponent<Tarvel::ObjectPoolManager>();
    GameObject* tpl = GameObject::Create("Shot", SceneManager::TemplateScene());
    auto* shot = tpl->AddComponent<BenchShot>();
    GameObject* trail = GameObject::Create("Trail", SceneManager::TemplateScene());
    trail->transform()->SetParent(tpl->transform(), false);
    shot->trail = trail;
    Tarvel::ObjectPoolManager::New(tpl, 500);
    std::vector<GameObject*> out(500);
    auto spawnAll = [&] {
        for (int i = 0; i < 500; ++i)
            out[size_t(i)] = Tarvel::ObjectPoolManager::Spawn(tpl, Vector3{float(i), 0, 0}, Quaternion::identity());
    };
    auto returnAll = [&] {
        for (GameObject* go : out) Tarvel::ObjectPoolManager::Unspawn(go);
    };
    auto cycle = [&] {
        spawnAll();
        returnAll();
    };
    cycle();
    // As in a battle, every instance has lived through a frame (and started) before it comes back again.
    spawnAll();
    Engine::Frame(1.0f / 60);
    returnAll();
    AllocationMeter meter(state);
    for (auto _ : state) {
        meter.Begin();
        cycle();
        meter.End();
    }
    Engine::Reset();
}
BENCHMARK(PoolSpawnReturn500)->Unit(benchmark::kMicrosecond);

static void DeactivateReactivate500(benchmark::State& state) {
    Engine::Reset();
    AddSceneRoots(200);
    // 2700 routines of the rest of the battle, on their own hosts.
    for (int i = 0; i < 300; ++i) {
        auto* host = GameObject::Create("Busy")->AddComponent<Component>();
        for (int r = 0; r < 9; ++r) host->StartRoutine(Forever(0.5f + float(r)));
    }
    std::vector<GameObject*> units;
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Unit");
        go->AddComponent<RoutineUser>();
        units.push_back(go);
    }
    Engine::Frame(1.0f / 60);
    state.counters["routines"] = double(RoutineScheduler::Get().RunningCount());
    auto cycle = [&] {
        for (GameObject* go : units) go->SetActive(false);
        for (GameObject* go : units) go->SetActive(true);
    };
    cycle();
    Engine::Frame(1.0f / 60);
    AllocationMeter meter(state);
    for (auto _ : state) {
        meter.Begin();
        cycle();
        meter.End();
        // The frame that collects the stopped routines, untimed.
        state.PauseTiming();
        Engine::Frame(1.0f / 60);
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(DeactivateReactivate500)->Unit(benchmark::kMicrosecond);

// A frame's routine passes with 3200 routines waiting on timed waits, a few of them due in each frame.
static void RoutineFrame3200(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 400; ++i) {
        auto* host = GameObject::Create("Busy")->AddComponent<Component>();
        for (int r = 0; r < 8; ++r) host->StartRoutine(Forever(0.25f + 0.25f * float((i + r) % 16)));
    }
    for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 60);
    state.counters["routines"] = double(RoutineScheduler::Get().RunningCount());
    AllocationMeter meter(state);
    for (auto _ : state) {
        meter.Begin();
        Engine::Frame(1.0f / 60);
        meter.End();
    }
    Engine::Reset();
}
BENCHMARK(RoutineFrame3200)->Unit(benchmark::kMicrosecond);

static void UpdateFrame800(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 800; ++i) GameObject::Create("Unit")->AddComponent<Ticker>();
    for (int i = 0; i < 3; ++i) Engine::Frame(1.0f / 60);
    AllocationMeter meter(state);
    for (auto _ : state) {
        meter.Begin();
        Engine::Frame(1.0f / 60);
        meter.End();
    }
    Engine::Reset();
}
BENCHMARK(UpdateFrame800)->Unit(benchmark::kMicrosecond);

static void EventDispatch10(benchmark::State& state) {
    Event<int> event;
    int sum = 0;
    for (int i = 0; i < 10; ++i) event.Subscribe([&sum, i](int v) { sum += v + i; });
    event.Invoke(1);
    AllocationMeter meter(state);
    for (auto _ : state) {
        meter.Begin();
        event.Invoke(1);
        meter.End();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(EventDispatch10);

// 200 chains of five objects, each turned and scaled a little; `moving` moves every chain's root first.
static void WorldPositions(benchmark::State& state, bool moving) {
    Engine::Reset();
    std::vector<Transform*> roots, all;
    for (int c = 0; c < 200; ++c) {
        Transform* parent = nullptr;
        for (int d = 0; d < 5; ++d) {
            Transform* t = GameObject::Create("Node")->transform();
            if (parent) t->SetParent(parent, false);
            t->SetLocalPosition({1, 0.5f, float(d)});
            t->SetLocalRotation(Quaternion::Euler(0, 15.0f * float(d), 0));
            t->SetLocalScale({1.1f, 1, 1});
            if (!parent) roots.push_back(t);
            all.push_back(t);
            parent = t;
        }
    }
    float x = 0;
    AllocationMeter meter(state);
    for (auto _ : state) {
        meter.Begin();
        if (moving) {
            x += 0.01f;
            for (Transform* r : roots) r->SetLocalPosition({x, 0, 0});
        }
        Vector3 sum;
        for (Transform* t : all) sum = sum + t->position();
        benchmark::DoNotOptimize(sum);
        meter.End();
    }
    Engine::Reset();
}
static void WorldPosition1000(benchmark::State& state) { WorldPositions(state, false); }
static void WorldPosition1000RootsMoving(benchmark::State& state) { WorldPositions(state, true); }
BENCHMARK(WorldPosition1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldPosition1000RootsMoving)->Unit(benchmark::kMicrosecond);

// 1000 walkers on level ground, each a step towards its point and a turn towards its way, with the look and turn
// memos a creep keeps: the facing arithmetic of a battle's creeps without the rest of their step. A walker that
// reaches its point takes the next of eight around it, so each turns at a corner now and then.
static void LevelFacing1000(benchmark::State& state) {
    struct Walker {
        Vector3 pos, target;
        Quaternion rotation;
        LookRotationMemo look;
        SlerpMemo turn;
        int corner = 0;
    };
    std::vector<Walker> walkers(1000);
    auto cornerOf = [](size_t i, int corner) {
        const float a = float(corner) * 0.785398f + float(i) * 0.01f;
        return Vector3{20 * std::cos(a) + float(i % 7), 0, 20 * std::sin(a) - float(i % 5)};
    };
    for (size_t i = 0; i < walkers.size(); ++i) {
        walkers[i].pos = cornerOf(i, 0) * 0.5f;
        walkers[i].target = cornerOf(i, 1);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Walker& w = walkers[i];
            Vector3 way = w.target - w.pos;
            const float dist = way.magnitude();
            if (dist < 0.05f) {
                w.target = cornerOf(i, ++w.corner);
                way = w.target - w.pos;
            } else {
                w.pos += way / dist * std::min(0.06f, dist);
            }
            way.y = 0;
            if (way.sqrMagnitude() > 0) w.rotation = w.turn(w.rotation, w.look(way), 0.24f);
        }
        benchmark::DoNotOptimize(walkers.data());
    }
}
BENCHMARK(LevelFacing1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
