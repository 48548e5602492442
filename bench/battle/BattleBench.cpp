// Path finding across a 20 x 20 build platform: a way around scattered towers, a wall with no way through, and
// the build check of the last gap of a wall with 50 creeps on the platform. Heap allocations are counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/AStar.h"
#include "game/data/GameRoot.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CreepMover.h"
#include "game/battle/Path.h"
#include "game/combat/UnitTower.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace engine;
namespace D = Dravik;

constexpr int N = 20;
int Cell(int c, int r) { return r * N + c; }

// A 20 x 20 platform centred at the origin (node (c, r) at (c - 9.5, 0, r - 9.5)).
struct Field {
    D::BuildPlatform* bp = nullptr;
    D::UnitTower* tower = nullptr;

    Field() {
        Engine::Reset();
        Tarvel::GameRoot::Current().BeginBattle();
        GameObject::Create("AStar")->AddComponent<D::AStar>();
        GameObject* go = GameObject::Create("Platform");
        go->transform()->SetEulerAngles({90, 0, 0});
        go->transform()->SetLocalScale({float(N), float(N), 1});
        bp = go->AddComponent<D::BuildPlatform>();
        bp->Format(1, false);
        tower = GameObject::Create("Tower")->AddComponent<D::UnitTower>();
    }
    ~Field() {
        Engine::Reset();
        Tarvel::GameRoot::Current().EndBattle();
    }
    void Block(int id) { bp->GetNode(id)->SetTower(tower); }
    // A wall of towers down column 10, with a gap at row `gap` (none when -1).
    void Wall(int gap) {
        for (int r = 0; r < N; ++r)
            if (r != gap) Block(Cell(10, r));
    }
};

template <class F>
void CountAllocations(benchmark::State& state, F&& body) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t start = gAllocations.load(std::memory_order_relaxed);
        body();
        allocations += gAllocations.load(std::memory_order_relaxed) - start;
    }
    state.counters["allocs_per_iter"] = double(allocations) / double(state.iterations());
}

// Towers scattered over the platform, one on every few cells.
void Scatter(Field& f) {
    for (int r = 2; r < N; r += 4)
        for (int c = 3; c < N - 2; c += 3)
            if ((r + c) % 2 == 0) f.Block(Cell(c, r));
}

// Across the platform from the middle of its left edge to the middle of its right edge, around scattered towers.
void BM_AStar20x20Typical(benchmark::State& state) {
    Field f;
    Scatter(f);
    size_t points = 0;
    CountAllocations(state, [&] {
        auto way = f.bp->searchPath(Cell(0, 10), Cell(N - 1, 10), -1, true);
        points = way.size();
        benchmark::DoNotOptimize(way.data());
    });
    state.counters["points"] = double(points);
}
BENCHMARK(BM_AStar20x20Typical);

// The same with a wall across the middle whose only gap is far from the straight line: most of the near side is
// searched before the way through is found.
void BM_AStar20x20Maze(benchmark::State& state) {
    Field f;
    Scatter(f);
    f.Wall(15);
    size_t points = 0;
    CountAllocations(state, [&] {
        auto way = f.bp->searchPath(Cell(0, 10), Cell(N - 1, 10), -1, true);
        points = way.size();
        benchmark::DoNotOptimize(way.data());
    });
    state.counters["points"] = double(points);
}
BENCHMARK(BM_AStar20x20Maze);

void BM_AStar20x20Open(benchmark::State& state) {
    Field f;
    CountAllocations(state, [&] {
        auto way = f.bp->searchPath(Cell(0, 10), Cell(N - 1, 10), -1, true);
        benchmark::DoNotOptimize(way.data());
    });
}
BENCHMARK(BM_AStar20x20Open);

// A wall with no gap: every node on the near side is visited before the search gives up.
void BM_AStar20x20Unreachable(benchmark::State& state) {
    Field f;
    f.Wall(-1);
    CountAllocations(state, [&] {
        auto way = f.bp->searchPath(Cell(0, 10), Cell(N - 1, 10), -1, true);
        if (!way.empty()) state.SkipWithError("a way through the wall");
        benchmark::DoNotOptimize(way.data());
    });
}
BENCHMARK(BM_AStar20x20Unreachable);

// May a tower close the last gap of a wall? The route across has another branch, so the answer depends on the
// 50 creeps on the platform: each needs a way out.
void BM_BuildCheck50Creeps(benchmark::State& state) {
    Field f;
    f.Wall(10);
    auto point = [](Vector3 p) {
        GameObject* go = GameObject::Create("WP");
        go->transform()->SetPosition(p);
        return go->transform();
    };
    auto route = [](const char* name, std::vector<Transform*> wps, std::vector<D::Path*> next) {
        auto* p = GameObject::Create(name)->AddComponent<D::Path>();
        for (auto* t : wps) p->waypointTList.emplace_back(t);
        for (auto* n : next) p->nextPath.emplace_back(n);
        return p;
    };
    D::Path* across = route("Across", {point({-12, 0, 0.5f}), f.bp->transform(), point({12, 0, 0.5f})}, {});
    D::Path* around = route("Around", {point({-12, 0, 14}), point({12, 0, 14})}, {});
    D::Path* start = route("Start", {point({-16, 0, 4}), point({-14, 0, 4})}, {across, around});
    D::Path::Init({start, across, around});
    // 50 creeps on the crossing, on both sides of the wall.
    for (int i = 0; i < 50; ++i) {
        auto* m = GameObject::Create("Creep")->AddComponent<D::CreepMover>();
        m->autoMove = false;
        int c = (i * 7) % N;
        if (c == 10) c = 9;
        int r = (i * 3) % N;
        Vector3 at = f.bp->GetNode(Cell(c, r))->pos;
        m->transform()->SetPosition(at);
        m->path = across;
        m->wpIdx = 1;
        m->lastTargetPos = at;
        m->targetPos = at + Vector3{1, 0, 0};
        across->OnCreepEnter(m);
    }
    bool allowed = false;
    CountAllocations(state, [&] {
        allowed = f.bp->CheckForNode(Cell(10, 10));
        benchmark::DoNotOptimize(allowed);
    });
    state.counters["allowed"] = allowed ? 1 : 0;
}
BENCHMARK(BM_BuildCheck50Creeps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
