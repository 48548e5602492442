// Physics queries on a battlefield of 300 moving creeps, 30 towers on 60 platforms, obstacles and the terrain,
// with 500 shots in flight, counting heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kCreeps = 300, kTowers = 30, kPlatforms = 60, kObstacles = 20, kShots = 500;
constexpr int kTerrain = 26, kPlatform = 27, kTower = 29, kCreep = 31, kObstacle = 24;

// A 40 x 40 field: creeps walk circles around the middle, towers stand on platforms, shots fly at creeps.
struct Field {
    std::vector<Transform*> creeps;
    std::vector<float> creepAngle, creepRadius;
    std::vector<Vector3> shots, shotTargets;
    float t = 0;

    Field() {
        Engine::Reset();
        std::mt19937 rng(7);
        auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        GameObject* terrain = GameObject::Create("terrain");
        terrain->SetLayer(kTerrain);
        terrain->transform()->SetPosition({0, -0.5f, 0});
        terrain->AddComponent<BoxCollider>()->SetSize({44, 1, 44});
        for (int i = 0; i < kPlatforms; ++i) {
            GameObject* p = GameObject::Create("platform");
            p->SetLayer(kPlatform);
            p->transform()->SetPosition({uni(-18, 18), 0, uni(-18, 18)});
            p->transform()->SetEulerAngles({90, uni(0, 360), 0});
            auto* box = p->AddComponent<BoxCollider>();
            box->SetSize({1.8f, 1.8f, 0.3f});
            box->SetCenter({0, 0, -0.15f});
            if (i < kTowers) {
                GameObject* tower = GameObject::Create("tower");
                tower->SetLayer(kTower);
                tower->transform()->SetPosition(p->transform()->position() + Vector3{0, 0.6f, 0});
                tower->AddComponent<BoxCollider>()->SetSize({1, 1.2f, 1});
            }
        }
        for (int i = 0; i < kObstacles; ++i) {
            GameObject* o = GameObject::Create("obstacle");
            o->SetLayer(kObstacle);
            o->transform()->SetPosition({uni(-18, 18), 0.5f, uni(-18, 18)});
            o->AddComponent<SphereCollider>()->SetRadius(uni(0.5f, 1.5f));
        }
        for (int i = 0; i < kCreeps; ++i) {
            GameObject* c = GameObject::Create("creep");
            c->SetLayer(kCreep);
            c->AddComponent<SphereCollider>()->SetRadius(0.4f);
            creeps.push_back(c->transform());
            creepAngle.push_back(uni(0, 6.2831853f));
            creepRadius.push_back(uni(2, 19));
        }
        for (int i = 0; i < kShots; ++i) {
            shots.push_back({uni(-18, 18), 1, uni(-18, 18)});
            shotTargets.push_back({uni(-18, 18), 0.5f, uni(-18, 18)});
        }
        Step();
    }
    ~Field() { Engine::Reset(); }

    // Creeps walk a little; shots move toward their targets.
    void Step() {
        t += 0.02f;
        for (size_t i = 0; i < creeps.size(); ++i) {
            float a = creepAngle[i] + t * 0.1f;
            creeps[i]->SetPosition({std::cos(a) * creepRadius[i], 0.4f, std::sin(a) * creepRadius[i]});
        }
        for (size_t i = 0; i < shots.size(); ++i) {
            Vector3 d = shotTargets[i] - shots[i];
            shots[i] = d.magnitude() < 0.5f ? shotTargets[(i + 1) % shots.size()] : shots[i] + d.normalized() * 0.3f;
        }
    }
};

// Counts allocations over the timed loop and reports them per iteration.
struct AllocationCounter {
    uint64_t total = 0, start = 0;
    void Begin() { start = gAllocations.load(std::memory_order_relaxed); }
    void End() { total += gAllocations.load(std::memory_order_relaxed) - start; }
    void Report(benchmark::State& state) {
        state.counters["allocs_per_iter"] = double(total) / double(std::max<int64_t>(1, state.iterations()));
    }
};

// One fixed step of the field: the creeps move, the query world takes their poses, and each of the 500 shots asks
// for the creeps around it and sweeps its next stretch of flight against them. The argument is the edge of the
// broad phase's cells; with cells of 1000 the whole field is one cell, as if every collider were tried.
void BM_Step_300Creeps500Shots(benchmark::State& state) {
    Physics::SetCellSize(float(state.range(0)));
    Field f;
    std::array<Collider*, 32> found{};
    // Twice round the circles first: the cells' lists grow to the most they ever hold, then stay.
    for (int i = 0; i < 6400; ++i) {
        f.Step();
        Physics::SyncTransforms();
    }
    AllocationCounter allocs;
    int hits = 0;
    for (auto _ : state) {
        allocs.Begin();
        f.Step();
        Physics::SyncTransforms();
        for (size_t i = 0; i < f.shots.size(); ++i) {
            hits += Physics::OverlapSphere(f.shots[i], 0.5f, found, LayerMask::Layer(kCreep));
            RaycastHit hit;
            Vector3 d = f.shotTargets[i] - f.shots[i];
            hits += Physics::SphereCast(f.shots[i], 0.2f, d, hit, 0.3f, LayerMask::Layer(kCreep));
        }
        allocs.End();
    }
    benchmark::DoNotOptimize(hits);
    allocs.Report(state);
    Physics::SetCellSize(2);
}
BENCHMARK(BM_Step_300Creeps500Shots)->ArgName("cell")->Arg(2)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Taking the poses of every collider (about 800) again, as each fixed step's first query does.
void BM_SyncTransforms(benchmark::State& state) {
    Field f;
    AllocationCounter allocs;
    for (auto _ : state) {
        allocs.Begin();
        Physics::SyncTransforms();
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

// A tap: a ray from a camera high above the field, without length, against terrain and platforms.
void BM_Raycast_TapFromCamera(benchmark::State& state) {
    Field f;
    std::mt19937 rng(3);
    AllocationCounter allocs;
    int hits = 0;
    for (auto _ : state) {
        Vector3 ground{float(rng() % 36) - 18, 0, float(rng() % 36) - 18};
        Vector3 eye{0, 30, -30};
        allocs.Begin();
        RaycastHit hit;
        hits += Physics::Raycast(Ray{eye, (ground - eye).normalized()}, hit, Physics::Infinity,
                                 LayerMask::Of({kTerrain, kPlatform}));
        allocs.End();
    }
    benchmark::DoNotOptimize(hits);
    allocs.Report(state);
}
BENCHMARK(BM_Raycast_TapFromCamera);

// A build-point query: a sphere of radius 1 swept from the camera against the platforms.
void BM_SphereCast_BuildPoint(benchmark::State& state) {
    Field f;
    std::mt19937 rng(5);
    AllocationCounter allocs;
    int hits = 0;
    for (auto _ : state) {
        Vector3 ground{float(rng() % 36) - 18, 0, float(rng() % 36) - 18};
        Vector3 eye{0, 30, -30};
        allocs.Begin();
        RaycastHit hit;
        hits += Physics::SphereCast(eye, 1, ground - eye, hit, Physics::Infinity, LayerMask::Layer(kPlatform));
        allocs.End();
    }
    benchmark::DoNotOptimize(hits);
    allocs.Report(state);
}
BENCHMARK(BM_SphereCast_BuildPoint);

// Line of sight across the field against towers and obstacles, as path smoothing asks it.
void BM_Linecast_LineOfSight(benchmark::State& state) {
    Field f;
    std::mt19937 rng(9);
    AllocationCounter allocs;
    int blocked = 0;
    for (auto _ : state) {
        Vector3 a{float(rng() % 36) - 18, 0.5f, float(rng() % 36) - 18};
        Vector3 b{float(rng() % 36) - 18, 0.5f, float(rng() % 36) - 18};
        allocs.Begin();
        blocked += Physics::Linecast(a, b, LayerMask::Of({kTower, kObstacle}));
        allocs.End();
    }
    benchmark::DoNotOptimize(blocked);
    allocs.Report(state);
}
BENCHMARK(BM_Linecast_LineOfSight);

// Platforms within one grid of a tower.
void BM_OverlapSphere_Platforms(benchmark::State& state) {
    Field f;
    std::mt19937 rng(11);
    std::array<Collider*, 8> found{};
    AllocationCounter allocs;
    int n = 0;
    for (auto _ : state) {
        Vector3 p{float(rng() % 36) - 18, 0, float(rng() % 36) - 18};
        allocs.Begin();
        n += Physics::OverlapSphere(p, 1, found, LayerMask::Layer(kPlatform));
        allocs.End();
    }
    benchmark::DoNotOptimize(n);
    allocs.Report(state);
}
BENCHMARK(BM_OverlapSphere_Platforms);

// The creeps within a tower's range, as a tower's scan asks: dozens of hits, listed in the order they entered.
void BM_OverlapSphere_TowerRangeCreeps(benchmark::State& state) {
    Field f;
    std::mt19937 rng(13);
    std::array<Collider*, 64> found{};
    AllocationCounter allocs;
    int n = 0;
    for (auto _ : state) {
        Vector3 p{float(rng() % 24) - 12, 0, float(rng() % 24) - 12};
        allocs.Begin();
        n += Physics::OverlapSphere(p, 5, found, LayerMask::Layer(kCreep));
        allocs.End();
    }
    benchmark::DoNotOptimize(n);
    state.counters["hits_per_query"] = double(n) / double(std::max<int64_t>(1, state.iterations()));
    allocs.Report(state);
}
BENCHMARK(BM_OverlapSphere_TowerRangeCreeps);

}  // namespace

BENCHMARK_MAIN();
