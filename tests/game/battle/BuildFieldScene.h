#pragma once
// A headless build field: the battle framework with a tower manager and a selection control, a battle camera
// looking straight down at the origin, a terrain slab under everything, and platforms made on demand.
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/battle/AStar.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/CameraControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/SelectControl.h"
#include "game/battle/SelectInfo.h"
#include "game/battle/TowerManager.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {

class BuildField : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        RegisterRouteTypes();
        engine::Input::Reset();
        engine::GameObject* camGo = engine::GameObject::Create("Cam");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 30, 0});
        camGo->transform()->SetEulerAngles({90, 0, 0});
        cam = camGo->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 10;
        engine::GameObject::Create("AStar")->AddComponent<AStar>();
        engine::GameObject* ground = engine::GameObject::Create("Terrain");
        ground->SetLayer(Dravik::GetLayerTerrain());
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({80, 0.2f, 80});
    }
    void TearDown() override {
        engine::Input::Reset();
        BattleScene::TearDown();
    }
    // The framework with a tower manager (excluding `unavailable`) and a selection control with its markers.
    void Field(int gold, std::vector<int32_t> unavailable = {}) {
        Framework(gold, 10);
        manager = framework->AddComponent<TowerManager>();
        manager->unavailablePrefabIDList = std::move(unavailable);
        select = framework->AddComponent<SelectControl>();
        engine::GameObject* disc = engine::GameObject::Create("Range");
        select->rIndicator = disc->AddComponent<RangeIndicator>();
        select->nIndicator = engine::GameObject::Create("NodeMarker");
    }
    // A flat platform of nx by ny cells centred at `pos`, with a tap box and, when asked, a build display.
    BuildPlatform* Platform(engine::Vector3 pos, int nx, int ny, bool display = false) {
        engine::GameObject* go = engine::GameObject::Create("Platform");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles({90, 0, 0});
        go->transform()->SetLocalScale({float(nx), float(ny), 1});
        go->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.1f});
        BuildPlatform* bp = go->AddComponent<BuildPlatform>();
        if (display) go->AddComponent<BuildPlatformMoneyCheck>();
        bp->Format(1, false);
        engine::Physics::SyncTransforms();
        return bp;
    }
    UnitTower* TowerTemplate(std::string_view id) {
        for (auto& t : *TowerDB::GetList())
            if (t && t->unitName == id) return t.get();
        ADD_FAILURE() << "no tower template " << id;
        return nullptr;
    }
    // Every tower template's id but those of `keep`.
    std::vector<int32_t> AllBut(std::initializer_list<std::string_view> keep) {
        std::vector<int32_t> out;
        for (auto& t : *TowerDB::GetList(true))
            if (t && std::find(keep.begin(), keep.end(), t->unitName) == keep.end()) out.push_back(t->prefabID);
        return out;
    }
    engine::Vector3 Screen(engine::Vector3 world) const { return cam->WorldToScreenPoint(world); }
    std::shared_ptr<SelectInfo> Query(engine::Vector3 world, int id = -1, float raySize = 0) {
        engine::Physics::SyncTransforms();
        return TowerManager::GetSelectInfo(Screen(world), id, 1, raySize);
    }
    // The gold becomes `gold`, by a gain or a spend, each announced.
    static void SetGold(int gold) {
        const int now = RscManager::GetResourceList()[0];
        if (gold > now) RscManager::GainRsc(std::vector<int>{gold - now, 0});
        else RscManager::SpendRsc(std::vector<int>{now - gold, 0});
    }
    void PointerTo(engine::Vector3 world) {
        const engine::Vector3 s = Screen(world);
        engine::Input::QueuePointerMove(-1, {s.x, s.y});
    }

    engine::Camera* cam = nullptr;
    TowerManager* manager = nullptr;
    SelectControl* select = nullptr;
};

}  // namespace Dravik
