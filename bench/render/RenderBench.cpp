// One drawn frame of a busy battle: campaign level 61 at its fifth wave, a tower on every free node of every
// platform, 300 creeps on its routes and the towers' shots in flight, drawn with SDL's software renderer into
// an offscreen 1366 x 768 image. The battle steps between frames untimed, the same battle from frame to frame:
// no more waves come, and no notice of a new creep stops it; the time is the scene read into a draw list plus
// the drawing.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlBackend.h"
#include "engine/store/DataFolder.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/CombatField.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/composition/Composition.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "game/progress/ItemManager.h"
#include "game/startup/UserData.h"

namespace {

using namespace engine;
namespace D = Dravik;

constexpr int CampaignLevel = 60;  // level 61
constexpr int Creeps = 300;

// Walks its creep around a small circle and keeps it alive, so the field stays as full as it starts.
class CircleWalker : public Component {
public:
    void FixedUpdate() override {
        angle += 0.8f * Time::fixedDeltaTime();
        transform()->SetPosition(centre + Vector3(std::cos(angle), 0, std::sin(angle)) * 0.6f);
        if (creep->hp < 1e6f) creep->hp = 1e9f;
    }
    D::UnitCreep* creep = nullptr;
    Vector3 centre;
    float angle = 0;
};

void Step() { Engine::Frame(Time::fixedDeltaTime()); }

// Seconds of untimed frames before each benchmark's timed ones: a battle's first frames fill the kept layer and
// the shape masks, and what a player sees for the rest of the battle is the frame after that.
constexpr double WarmUp = 0.5;

// The points of the level's routes in the world, a point every unit along each.
std::vector<Vector3> RoutePoints() {
    std::vector<Vector3> out;
    for (PolylineRenderer* line : GameObject::FindObjectsOfType<PolylineRenderer>()) {
        for (size_t i = 1; i < line->points.size(); ++i) {
            Vector3 a = line->transform()->TransformPoint(line->points[i - 1]);
            Vector3 b = line->transform()->TransformPoint(line->points[i]);
            int n = std::max(1, int((b - a).magnitude()));
            for (int k = 0; k < n; ++k) out.push_back(a + (b - a) * (float(k) / float(n)));
        }
    }
    return out;
}

struct Battle {
    std::unique_ptr<SdlBackend> backend;
    DrawList list;
    std::string error;
};

Battle* OpenBattle() {
    static Battle* battle = nullptr;
    if (battle) return battle;
    battle = new Battle();
    Log::SetSink([](LogLevel, std::string_view) {});
    char dir[] = "/tmp/bench-render-XXXXXX";
    if (!mkdtemp(dir)) {
        battle->error = "no data folder";
        return battle;
    }
    // The saves the battle writes go with the process.
    static std::string folder = dir;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    DataFolder::SetRoot(dir);
    Resources::AddRoot(TARVEL_RESOURCES_DIR);
    battle->backend = SdlBackend::Open({.window = false}, battle->error);
    if (!battle->backend) return battle;
    EventSystem::Install();
    RegisterRenderComponents();
    ComponentRegistry::Register<CircleWalker>("CircleWalker");
    Tarvel::Composition::Assemble();
    Random::InitState(61);
    if (!D::BattleScenes::OpenCampaignLevel(CampaignLevel, battle->error)) return battle;
    // Every kind of creep met before: no notice of a new one holds the battle still midway through the frames.
    if (Tarvel::UserData* user = Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr;
        user && user->itemManager && user->itemManager->itemData)
        for (auto& c : *D::CreepDB::GetList()) user->itemManager->itemData->IsNewZombie(c->prefabID);
    for (int i = 0; i < 5; ++i) Step();
    D::QuorGameControl* control = D::QuorGameControl::Instance();
    auto* field = Tarvel::BattleScope().Find<D::CombatField>();
    if (!control || !field) {
        battle->error = "the battle did not open";
        return battle;
    }
    D::QuorGameControl::StartBattle();
    // A tower of each family in turn on every free node.
    std::vector<D::UnitTower*> kinds;
    for (const char* name : {"Mg_1", "Acid_1", "Ice_1", "Cannon_1", "Thunder_1"})
        for (auto& t : *D::TowerDB::GetList())
            if (t->unitName == name) kinds.push_back(t.get());
    size_t next = 0;
    for (D::BuildPlatform* bp : control->platforms())
        for (int n = 0; bp && n < bp->GetNodeCount(); ++n)
            if (D::NodeTD* node = bp->GetNode(n); node && !node->IsOccupied() && bp->CheckForNode(n))
                field->BuildTower(kinds[next++ % kinds.size()], bp, n, false);
    // The battle to its fifth wave, the gate kept alive.
    for (int i = 0; i < 60 * 600 && D::SpawnManager::GetCurrentWaveIndex() < 4; ++i) {
        if (D::GameControl* g = D::GameControl::GetInstance()) g->life = std::max(g->life, 10);
        Step();
    }
    std::vector<Vector3> route = RoutePoints();
    std::vector<D::UnitCreep*> templates;
    for (const char* k : {"LinhCoBan", "Tank", "MayBay", "Speeder", "Support"})
        for (auto& c : *D::CreepDB::GetList())
            if (c->unitName == k) templates.push_back(c.get());
    for (int i = int(D::SpawnManager::GetActiveUnitList().size()); i < Creeps && !route.empty(); ++i) {
        GameObject* go = Tarvel::ObjectPoolManager::Spawn(templates[size_t(i) % templates.size()]->gameObject(),
                                                          Vector3::zero(), Quaternion::identity());
        auto* walker = go->AddComponent<CircleWalker>();
        walker->creep = go->GetComponent<D::UnitCreep>();
        walker->centre = route[size_t(Random::Range(0, int(route.size())))];
        walker->angle = Random::Range(0.0f, 6.28f);
    }
    // No more waves: the field keeps its creeps, and every frame draws about as much as the one before.
    if (D::SpawnManager* spawner = D::SpawnManager::GetInstance()) spawner->StopAllRoutines(), spawner->SetEnabled(false);
    for (int i = 0; i < 120; ++i) {
        if (D::GameControl* g = D::GameControl::GetInstance()) g->life = std::max(g->life, 10);
        Step();
    }
    return battle;
}

// The timed frames; `between` runs untimed before each, after the battle's step.
template <class Between>
void Frames(benchmark::State& state, Between between, bool readScene = true) {
    Battle* b = OpenBattle();
    if (!b->backend || !b->error.empty()) {
        state.SkipWithError(b->error.c_str());
        return;
    }
    if (!readScene) {
        SceneDrawer::Build(b->list);
        b->backend->Draw(b->list);
    }
    size_t commands = 0;
    double redrawn = 0;
    for (auto _ : state) {
        if (!readScene) {
            b->backend->Draw(b->list);
            continue;
        }
        state.PauseTiming();
        if (D::GameControl* g = D::GameControl::GetInstance()) g->life = std::max(g->life, 10);
        Step();
        between();
        state.ResumeTiming();
        SceneDrawer::Build(b->list);
        b->backend->Draw(b->list);
        commands = b->list.size();
        redrawn += b->backend->LastFrameStats().layerRedrawn;
    }
    const SdlBackend::FrameStats& s = b->backend->LastFrameStats();
    state.counters["commands"] = double(commands);
    state.counters["creeps"] = double(D::SpawnManager::GetActiveUnitList().size());
    state.counters["shapes"] = double(s.shapes);
    state.counters["layer_redrawn"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
    state.counters["shape_pixels"] = double(s.shapePixels);
    state.counters["layer_commands"] = double(s.layerCommands);
    state.counters["restored_pixels"] = double(s.restoredPixels);
}

// The camera still: the map's unchanging layer is drawn from the frame before.
void BM_BattleFrame(benchmark::State& state) {
    Frames(state, [] {});
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WarmUp);

// The drawing alone: one frame's list drawn again and again (the battle does not step).
void BM_BattleFrameDrawingOnly(benchmark::State& state) {
    Frames(state, [] {}, false);
}
BENCHMARK(BM_BattleFrameDrawingOnly)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WarmUp);

// The drawing alone of a moving battle: 30 successive frames' lists, read untimed beforehand, drawn in turn.
void BM_BattleFrameDrawingMoving(benchmark::State& state) {
    Battle* b = OpenBattle();
    if (!b->backend || !b->error.empty()) {
        state.SkipWithError(b->error.c_str());
        return;
    }
    static std::vector<DrawList> frames;
    while (frames.size() < 30) {
        if (D::GameControl* g = D::GameControl::GetInstance()) g->life = std::max(g->life, 10);
        Step();
        SceneDrawer::Build(b->list);
        frames.push_back(b->list);
    }
    for (const DrawList& list : frames) b->backend->Draw(list);
    size_t next = 0;
    for (auto _ : state) {
        b->backend->Draw(frames[next]);
        next = (next + 1) % frames.size();
    }
    const SdlBackend::FrameStats& s = b->backend->LastFrameStats();
    state.counters["commands"] = double(frames.back().size());
    state.counters["shapes"] = double(s.shapes);
    state.counters["shape_pixels"] = double(s.shapePixels);
    state.counters["layer_commands"] = double(s.layerCommands);
}
BENCHMARK(BM_BattleFrameDrawingMoving)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WarmUp);

// Reading the scene into a draw list alone, the battle stepping between frames untimed.
void BM_BattleFrameSceneReading(benchmark::State& state) {
    Battle* b = OpenBattle();
    if (!b->backend || !b->error.empty()) {
        state.SkipWithError(b->error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (D::GameControl* g = D::GameControl::GetInstance()) g->life = std::max(g->life, 10);
        Step();
        state.ResumeTiming();
        SceneDrawer::Build(b->list);
    }
    state.counters["commands"] = double(b->list.size());
}
BENCHMARK(BM_BattleFrameSceneReading)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WarmUp);

// The camera sliding back and forth a little every frame: everything is drawn anew.
void BM_BattleFrameCameraMoving(benchmark::State& state) {
    static int frame = 0;
    Frames(state, [] {
        if (Camera* cam = SceneDrawer::WorldCamera()) {
            Vector3 p = cam->transform()->position();
            cam->transform()->SetPosition(p + Vector3((frame++ % 2) ? 0.05f : -0.05f, 0, 0));
        }
    });
}
BENCHMARK(BM_BattleFrameCameraMoving)->Unit(benchmark::kMillisecond)->MinWarmUpTime(WarmUp);

}  // namespace

BENCHMARK_MAIN();
