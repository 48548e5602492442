// One fixed step of a busy battle field: 300 creeps (or 3000) walking circles among 30 towers of every family, 500
// shots in flight, 60 perks bought, ten physics queries. Heap allocations are counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/battle/BattleCombatField.h"
#include "game/combat/Dravik.h"
#include "game/combat/ShootObject.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/Tables.h"
#include "game/battle/BattleBoosters.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/PerkManager.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace engine;
namespace D = Dravik;

// Walks its creep around a circle, and keeps it alive: the field stays as full as it starts.
class CircleWalker : public Component {
public:
    void FixedUpdate() override {
        angle += speed * Time::fixedDeltaTime();
        transform()->SetPosition(centre + Vector3(std::cos(angle), 0, std::sin(angle)) * radius);
        if (creep->hp < 1e6f) creep->hp = 1e9f;
    }
    D::UnitCreep* creep = nullptr;
    Vector3 centre;
    float radius = 1, angle = 0, speed = 0.5f;
};

// The physics queries of a battle step (build-point and tap probes): five sphere overlaps over a tower's range
// and five rays down at a tower's foot, on the towers in turn.
class FieldProbe : public Component {
public:
    void FixedUpdate() override {
        for (int q = 0; q < 5; ++q) {
            D::UnitTower* tower = (*towers)[next++ % towers->size()];
            Collider* hits[64];
            found += Physics::OverlapSphere(tower->GetPos(), tower->GetAttackRange(), hits, LayerMask::Layer(31));
            RaycastHit hit;
            Physics::Raycast(tower->GetPos() + Vector3(0, 5, 0), Vector3::down(), hit, 10, LayerMask::Layer(29));
        }
    }
    const std::vector<D::UnitTower*>* towers = nullptr;
    size_t next = 0;
    int found = 0;
};

struct Field {
    std::vector<D::UnitTower*> towers;
    std::vector<D::UnitCreep*> creeps;
    std::vector<GameObject*> shotTemplates;

    int ShotsInFlight() const {
        int n = 0;
        for (auto& pool : Tarvel::ObjectPoolManager::Instance()->poolList)
            for (GameObject* t : shotTemplates)
                if (pool.obj.get() == t) n += int(pool.activeList.size());
        return n;
    }
    // Tops the shots in flight up to `target`, each fired by a tower at a creep with its own rolled attack.
    void Feed(int target) {
        int n = ShotsInFlight();
        for (size_t i = 0; n < target; ++i, ++n) {
            D::UnitTower* t = towers[next++ % towers.size()];
            t->ShootBullet(creeps[size_t(Random::Range(0, int(creeps.size())))]);
        }
    }
    // Adds creeps of five kinds, each walking its own circle over the towers' ground, until there are `count`;
    // then `warmUp` steps let towers complete and pools and work lists grow to the field's size.
    void GrowTo(int count, int warmUp) {
        const char* kinds[] = {"LinhCoBan", "Tank", "MayBay", "Speeder", "Support"};
        std::vector<D::UnitCreep*> templates;
        for (const char* k : kinds)
            for (auto& c : *D::CreepDB::GetList())
                if (c->unitName == k) templates.push_back(c.get());
        for (int i = int(creeps.size()); i < count; ++i) {
            GameObject* go = Tarvel::ObjectPoolManager::Spawn(templates[size_t(i) % templates.size()]->gameObject(),
                                                              Vector3::zero(), Quaternion::identity());
            auto* creep = go->GetComponent<D::UnitCreep>();
            auto* walker = go->AddComponent<CircleWalker>();
            walker->creep = creep;
            walker->centre = {Random::Range(0.0f, 15.0f), 0, Random::Range(0.0f, 12.0f)};
            walker->radius = Random::Range(0.5f, 3.0f);
            walker->angle = Random::Range(0.0f, 6.28f);
            creep->hp = 1e9f;
            creeps.push_back(creep);
        }
        for (int i = 0; i < warmUp; ++i) {
            Feed(500);
            Engine::Frame(Time::fixedDeltaTime());
        }
    }
    size_t next = 0;
};

Field* BuildField() {
    static Field* field = nullptr;
    if (field) return field;
    field = new Field();
    Log::SetSink([](LogLevel, std::string_view) {});
    Resources::AddRoot(TARVEL_RESOURCES_DIR);
    D::RegisterCombatTypes();
    ComponentRegistry::Register<CircleWalker>("CircleWalker");
    ComponentRegistry::Register<FieldProbe>("FieldProbe");
    Random::InitState(11);
    GameObject::Create("PoolManager")->AddComponent<Tarvel::ObjectPoolManager>();
    GameObject::Create("Hub")->AddComponent<D::Dravik>();
    // The units find the creeps and towers on the field through the battle's field.
    Tarvel::BattleScope().Wire<D::CombatField>(std::make_unique<D::BattleCombatField>());

    // 60 perks: tower and creep statistics, added and multiplied.
    auto* perks = GameObject::Create("Perks")->AddComponent<D::PerkManager>();
    Engine::Frame(Time::fixedDeltaTime());
    perks->perkList.clear();
    for (int i = 0; i < 60; ++i) {
        D::Perk p;
        p.prefabID = i;
        p.type = i % 3 == 2 ? D::PerkType::ModifyCreep : D::PerkType::ModifyTower;
        p.effType = i % 2 ? D::Perk::EffType::Multiplier : D::Perk::EffType::Modifier;
        p.applyToAll = true;
        p.effect.stats.hp = i % 2 ? 1.01f : 1;
        p.effect.stats.attackRange = i % 2 ? 1.001f : 0.01f;
        p.effect.stats.cooldown = i % 2 ? 0.999f : 0;
        p.effect.stats.damageMin = p.effect.stats.damageMax = i % 2 ? 1.01f : 0;
        perks->perkList.push_back(p);
    }
    for (int i = 0; i < 60; ++i) D::PerkManager::PurchasePerk(i, false, false);

    const char* families[] = {"Mg_1", "Acid_1", "Ice_1", "Cannon_1", "Thunder_1"};
    for (int i = 0; i < 30; ++i) {
        D::UnitTower* tpl = nullptr;
        for (auto& t : *D::TowerDB::GetList())
            if (t->unitName == families[i % 5]) tpl = t.get();
        Vector3 pos{float(i % 6) * 3.0f, 0, float(i / 6) * 3.0f};
        D::UnitTower* tower = Instantiate(tpl, pos, Quaternion::identity());
        field->towers.push_back(tower);
        GameObject* shot = tower->shootObject->gameObject();
        if (std::find(field->shotTemplates.begin(), field->shotTemplates.end(), shot) == field->shotTemplates.end())
            field->shotTemplates.push_back(shot);
    }
    GameObject::Create("Probe")->AddComponent<FieldProbe>()->towers = &field->towers;
    field->GrowTo(300, 300);
    return field;
}

// The timed steps: `before` and the shots topped up, then one fixed step; the allocations and the field's size
// are reported.
template <class Before>
void TimedSteps(benchmark::State& state, Field* field, Before before) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        uint64_t start = gAllocations.load(std::memory_order_relaxed);
        before();
        field->Feed(500);
        Engine::Frame(Time::fixedDeltaTime());
        allocations += gAllocations.load(std::memory_order_relaxed) - start;
    }
    state.counters["allocs_per_step"] = double(allocations) / double(state.iterations());
    state.counters["shots_in_flight"] = field->ShotsInFlight();
    state.counters["creeps"] = double(D::SpawnManager::GetActiveUnitList().size());
}

// The 300-creep field; the 3000-creep one grows it, so it runs last.
Field* FieldOf300(benchmark::State& state) {
    Field* field = BuildField();
    if (field->creeps.size() != 300)
        state.SkipWithError("the field has grown to 3000 creeps: run BM_CombatStep3000 last");
    return field;
}

void BM_CombatStep(benchmark::State& state) {
    Field* field = FieldOf300(state);
    TimedSteps(state, field, [] {});
}
BENCHMARK(BM_CombatStep)->Unit(benchmark::kMillisecond);

// The same field with two boosters at work: a thunder ball's area on the densest crowd and an aimed freeze, both
// fired again whenever the last area has run out (cooldown and resource cleared), so an area always lies there.
void BM_CombatStepWithBoosters(benchmark::State& state) {
    Field* field = FieldOf300(state);
    static D::AbilityManager* boosters = nullptr;
    if (!boosters) {
        D::BattleBoosters::RegisterTypes();
        Tarvel::BattleScope().Wire<D::BoosterField>(std::make_unique<D::BattleBoosters>());
        boosters = GameObject::Create("Boosters")->AddComponent<D::AbilityManager>();
        Engine::Frame(Time::fixedDeltaTime());
    }
    const int32_t thunder = D::AbilityManager::GetAbilityIndex(3);
    const int32_t freeze = D::AbilityManager::GetAbilityIndex(2);
    const int areaSteps = int(Tarvel::GameConfigTable::ThunderBallLifetime() / Time::fixedDeltaTime());
    if (areaSteps <= 0) {
        state.SkipWithError("the game config gives the thunder ball no lifetime: are the tables built?");
        return;
    }
    static int step = 0;
    auto fireBoth = [field, areaSteps, thunder, freeze] {
        if (step++ % areaSteps != 0) return;
        for (int32_t index : {thunder, freeze}) {
            D::Ability* a = D::AbilityManager::GetAbility(index);
            if (!a) continue;
            a->currentCD = 0;
            boosters->rsc = boosters->rscCap;
            const D::UnitCreep* at = field->creeps[size_t(Random::Range(0, int(field->creeps.size())))];
            D::AbilityManager::ActivateAbility(index, at->GetPos());
        }
    };
    // Warm up: the boosters' visuals and areas fill their pools.
    static bool warm = false;
    for (int i = 0; !warm && i < 3 * areaSteps; ++i) {
        fireBoth();
        field->Feed(500);
        Engine::Frame(Time::fixedDeltaTime());
    }
    warm = true;
    TimedSteps(state, field, fireBoth);
}
BENCHMARK(BM_CombatStepWithBoosters)->Unit(benchmark::kMillisecond);

// Ten times the creeps on the same ground among the same towers and shots: a step should cost at most ten times
// the 300-creep one.
void BM_CombatStep3000(benchmark::State& state) {
    Field* field = BuildField();
    field->GrowTo(3000, 100);
    TimedSteps(state, field, [] {});
}
BENCHMARK(BM_CombatStep3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
