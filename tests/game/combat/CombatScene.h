#pragma once
// A headless battle field for the combat tests: the shipped tables and templates, a pool manager and the event
// hub, the engine's clock and random seeded; every class-wide list of the combat units starts empty.
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/BattleCombatField.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/DamageTable.h"
#include "game/combat/Dravik.h"
#include "game/combat/Effect.h"
#include "game/combat/SkinAssetManager.h"
#include "game/combat/SpriteManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"
#include "tests/game/TestResources.h"

namespace Dravik {

// The battle's answers to its units, wired into the test's battle scope as the game wires them.
inline void WireCombatField() {
    Tarvel::BattleScope().Wire<CombatField>(std::make_unique<BattleCombatField>());
}

// The battle's field with what a test stands in for: its gate, whether the battle plays, and what a kill gives
// the gauntlet. Wired as the real one is.
struct TestCombatField : BattleCombatField {
    UnitMainBase* Gate() const override { return gate ? gate : BattleCombatField::Gate(); }
    bool IsGamePlaying() const override { return playing >= 0 ? playing == 1 : BattleCombatField::IsGamePlaying(); }
    void GainGauntletExp(int exp) override { gauntletExp += exp; }
    UnitMainBase* gate = nullptr;
    int playing = -1;  // -1: the battle's own answer
    int gauntletExp = 0;
};

inline TestCombatField& WireTestCombatField() {
    auto field = std::make_unique<TestCombatField>();
    TestCombatField& f = *field;
    Tarvel::BattleScope().Wire<CombatField>(std::move(field));
    return f;
}

// The battle's view: orthographic, `size` world units half high, looking down at 60 degrees from 30 back.
inline engine::Camera* BattleCamera(float size) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetEulerAngles({60, 0, 0});
    go->transform()->SetPosition(go->transform()->forward() * -30.0f);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    return cam;
}

inline void ResetCombatState() {
    SpawnManager::Clear();
    TowerManager::Clear();
    Dravik::ClearAllListeners();
}

class CombatScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Templates::Clear();
        Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});
        ResetCombatState();
        WireCombatField();
        RegisterCombatTypes();
        engine::Random::InitState(7);
        engine::GameObject::Create("PoolManager")->AddComponent<Tarvel::ObjectPoolManager>();
        engine::GameObject::Create("Hub")->AddComponent<Dravik>();
    }
    void TearDown() override {
        engine::Engine::Reset();
        ResetCombatState();
        engine::Templates::Clear();
        Tarvel::DropResourceRoots();
    }

    // A tower copied from its database template, at `pos`, completed (its start frame run).
    UnitTower* Tower(std::string_view id, engine::Vector3 pos) {
        for (auto& t : *TowerDB::GetList())
            if (t && t->unitName == id) {
                UnitTower* tower = engine::Instantiate(t.get(), pos, engine::Quaternion::identity());
                Frames(2);
                return tower;
            }
        ADD_FAILURE() << "no tower template " << id;
        return nullptr;
    }
    // A creep spawned from the pool from its database template.
    UnitCreep* Creep(std::string_view name, engine::Vector3 pos) {
        for (auto& c : *CreepDB::GetList())
            if (c && c->unitName == name) {
                engine::GameObject* go =
                    Tarvel::ObjectPoolManager::Spawn(c->gameObject(), pos, engine::Quaternion::identity());
                return go ? go->GetComponent<UnitCreep>() : nullptr;
            }
        ADD_FAILURE() << "no creep template " << name;
        return nullptr;
    }
    // Frames of one fixed step each.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(engine::Time::fixedDeltaTime());
    }
};

}  // namespace Dravik
