/*
 * Puts together the objects of a battle in code and registers the component types they need. Build
 * opens a new battle scope, creates the group of managers with the camera rig inside it, then the
 * camera list, and last the controller, which receives the group and the spawner. Switching the
 * controller on sets the level up within that call, so the supply drop, the camera fit and the
 * assembly's final step come after it and can use the level.
 */
#include "game/battle/BattleWorld.h"

#include "game/battle/BattleAssembly.h"
#include "game/data/GameRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleFieldSetup.h"
#include "game/battle/CameraControl.h"
#include "game/battle/CameraList.h"
#include "game/battle/GameControl.h"
#include "game/battle/LightningBolt.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/TapDamage.h"
#include "game/battle/UICountdown.h"
#include "game/battle/VisualBehaviours.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ObjectPoolManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AudioManager.h"
#include "game/skills/AbilityManager.h"
#include "game/battle/BattleBoosters.h"
#include "game/skills/PerkManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

namespace {

// Degrees the rig is tilted down, and how far the camera sits behind it along its view. Together
// they put the camera about 26 units above the rig (30 x sin 60) and 15 behind it (30 x cos 60).
constexpr float CameraPitch = 60;
constexpr float CameraDistance = 30;

// The lower layers ask the battle through these; they read the running battle and the player's data.
void WireHooks() {
}

// A null parent leaves the camera at the scene's root. Since the view is orthographic, the
// distance to the field doesn't change how large things look; orthographicSize does.
engine::Camera* AddCamera(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    return cam;
}

}  // namespace

void BattleWorld::RegisterTypes() {
    // The flag outlives a battle, so later battles in the same run pass straight through, as does
    // a second call before the first battle.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCombatTypes();
    RegisterRouteTypes();
    Tarvel::RegisterVisualBehaviourTypes();
    LightningBolt::RegisterType();
    GameControl::RegisterType();
    RscManager::RegisterType();
    SpawnManager::RegisterType();
    UICountdown::RegisterType();
    QuorGameControl::RegisterType();
    PerkManager::RegisterType();
    AbilityManager::RegisterType();
    BattleBoosters::RegisterTypes();
    TowerManager::RegisterType();
    CameraList::RegisterType();
    engine::ComponentRegistry::Register<CameraControl>("CameraControl");
    engine::ComponentRegistry::Register<TapDamage>("TapDamage");
}

void BattleWorld::Build(engine::Scene& scene) {
    // Every battle starts from a fresh scope of its own, with its seams wired before anything in it wakes.
    Tarvel::GameRoot& root = Tarvel::GameRoot::Current();
    Tarvel::RootScope& battle = root.BeginBattle();
    BattleAssembly* assembly = root.Game().Find<BattleAssembly>();
    if (assembly) assembly->WireBattle(battle);
    RegisterTypes();
    WireHooks();
    PetManager::Instance().Clear();
    engine::GameObject::Create("Hub")->AddComponent<Dravik>();
    if (!Tarvel::ObjectPoolManager::Instance())
        engine::GameObject::Create("PoolManager")->AddComponent<Tarvel::ObjectPoolManager>();

    // The framework group: switched on by the controller once the level is set up.
    engine::GameObject* group = engine::GameObject::Create("DravikGroup");
    // Inactive before the first component is added, so the managers wake together when the
    // controller switches the group on, not one by one while their siblings are still missing.
    group->SetActive(false);
    group->AddComponent<RscManager>();
    SpawnManager* spawner = group->AddComponent<SpawnManager>();
    group->AddComponent<TowerManager>();
    group->AddComponent<GameControl>();
    group->AddComponent<PerkManager>()->inGameScene = true;
    group->AddComponent<AbilityManager>();
    BattleFieldSetup::AddSelection(group);
    engine::GameObject* rig = engine::GameObject::Create("CameraControl");
    rig->transform()->SetParent(group->transform(), false);
    // The tilt belongs to the rig and the offset to the camera below it, so moving the rig over
    // the ground keeps both angle and distance.
    rig->transform()->SetEulerAngles({CameraPitch, 0, 0});
    rig->AddComponent<CameraControl>();
    engine::Camera* gameCam = AddCamera("Main Camera", rig->transform());
    gameCam->gameObject()->SetTag("MainCamera");
    gameCam->transform()->SetLocalPosition({0, 0, -CameraDistance});
    CameraControl::SetMainCam(gameCam);

    engine::GameObject* cameras = engine::GameObject::Create("CameraList");
    // Held inactive until both cameras are assigned, so the list never wakes with one of them
    // empty.
    cameras->SetActive(false);
    CameraList* list = cameras->AddComponent<CameraList>();
    list->CameraGame = gameCam;
    list->CameraUI = AddCamera("UICamera", cameras->transform());
    cameras->SetActive(true);

    // The controller: creation step on activation.
    engine::GameObject* control = engine::GameObject::Create("QuorGameControl");
    // The same order matters here: the group and the spawner must be set before activation,
    // because the level is set up from within SetActive(true).
    control->SetActive(false);
    TapDamage* tap = control->AddComponent<TapDamage>();
    tap->TapCheckRadius = 1;
    tap->tapStyle = TapDamage::TapDamageStyle::Single;
    tap->tapPriority = TapDamage::TapDamagePriority::NearestTapPoint;
    QuorGameControl* controller = control->AddComponent<QuorGameControl>();
    controller->DravikGroup = group;
    controller->Spawner = spawner;
    control->SetActive(true);
    // After the level is set up: the drop spans the level's platforms and starts above its gate.
    BattleFieldSetup::AddAirDrop();
    // Without a camera or a level component the rig stays at its starting place and the camera
    // keeps its default size. Otherwise the level gives the view's size and, by its own position,
    // the centre of the view.
    if (engine::Camera* cam = controller->mainCam.get(); cam && controller->levelComponent) {
        cam->orthographicSize = controller->levelComponent->CameraSize169;
        rig->transform()->SetPosition(controller->levelComponent->transform()->position());
    }

    // Last, so that what the assembly adds finds the managers, cameras and controller in place.
    if (assembly) assembly->OnWorldBuilt(scene);
}

}  // namespace Dravik
