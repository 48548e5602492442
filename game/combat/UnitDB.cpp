/*
 * Loads the tower, creep and resource databases on first use and answers lookups in them by list
 * index or prefab id. A lookup goes through GetList to Init, which returns the instance held in
 * the game scope's State or loads the template through LoadComponent, registering the component
 * types first. The file-local templates do the list work for towers and creeps alike and accept a
 * null list, so a database that did not load gives null, -1 or an empty result instead of failing.
 * Indexes are positions in the live lists and shift when VerifyList drops empty entries.
 */
#include "game/combat/UnitDB.h"

#include "game/combat/PuddleObject.h"

#include "game/combat/QuorExtensionsUnits.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/data/GameRoot.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderComponents.h"
#include "game/combat/DamageTable.h"
#include "game/combat/Dravik.h"
#include "game/combat/Effect.h"
#include "game/combat/GdAgent.h"
#include "game/combat/ShootObject.h"
#include "game/combat/SkinAssetManager.h"
#include "game/combat/SpriteManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitHealthBar.h"
#include "game/combat/UnitLook.h"
#include "game/combat/ShotLook.h"
#include "game/combat/UnitTower.h"
#include "game/combat/VisualObject.h"
#include "game/data/QuorExtensions.h"

namespace Dravik {

void RegisterCombatTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    engine::ComponentRegistry::Register<Dravik>("Dravik");
    engine::ComponentRegistry::Register<UnitTower>("UnitTower");
    engine::ComponentRegistry::Register<UnitCreep>("UnitCreep");
    engine::ComponentRegistry::Register<UnitMainBase>("UnitMainBase");
    engine::ComponentRegistry::Register<UnitPet>("UnitPet");
    engine::ComponentRegistry::Register<ShootObject>("ShootObject");
    engine::ComponentRegistry::Register<PuddleObject>("PuddleObject");
    engine::ComponentRegistry::Register<TowerDB>("TowerDB");
    engine::ComponentRegistry::Register<CreepDB>("CreepDB");
    engine::ComponentRegistry::Register<RscDB>("RscDB");
    engine::ComponentRegistry::Register<EffectDB>("EffectDB");
    engine::ComponentRegistry::Register<DamageTableDB>("DamageTableDB");
    engine::ComponentRegistry::Register<TowerSkinGameObject>("TowerSkinGameObject");
    engine::ComponentRegistry::Register<SkinAssetManager>("SkinAssetManager");
    engine::ComponentRegistry::Register<SpriteManager>("SpriteManager");
    engine::ComponentRegistry::Register<CreepSpriteAnimation>("CreepSpriteAnimation");
    engine::RegisterRenderComponents();
    engine::ComponentRegistry::Register<UnitHealthBar>("UnitHealthBar");
    engine::ComponentRegistry::Register<UnitLook>("UnitLook");
    engine::ComponentRegistry::Register<LookFade>("LookFade");
    engine::ComponentRegistry::Register<ShotLook>("ShotLook");
}

namespace {
// Registration comes first because the template reader can only build components whose names it
// knows. The result is null both when the template is missing and when its object has no T.
template <class T>
T* LoadComponent(std::string_view path) {
    RegisterCombatTypes();
    engine::GameObject* go = engine::Templates::Load(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Null for a missing list, an index outside it or an empty entry. The negative check has to
// precede the cast to size_t; it also lets callers pass on the -1 of a failed search.
template <class T>
T* ItemAt(std::vector<engine::Ref<T>>* list, int index) {
    if (!list || index < 0 || index >= int(list->size())) return nullptr;
    return (*list)[size_t(index)].get();
}

// An empty entry yields -1 rather than being skipped, so position i here is position i in the
// list.
template <class T>
std::vector<int> IdsOf(std::vector<engine::Ref<T>>* list) {
    std::vector<int> ids;
    if (list)
        for (auto& t : *list) ids.push_back(t ? t->prefabID : -1);
    return ids;
}

// Linear search for the first entry with this id; empty entries are stepped over but still
// counted. With ids 4, empty, 7, a search for 7 gives 2.
template <class T>
int IndexOf(std::vector<engine::Ref<T>>* list, int pID) {
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i] && (*list)[i]->prefabID == pID) return int(i);
    return -1;
}

// Closes the gaps left by empty entries, so later units move down: in A, empty, B the unit B goes
// from index 2 to 1. Indexes taken before this call must be looked up again.
template <class T>
void DropEmpty(std::vector<engine::Ref<T>>* list) {
    if (list) std::erase_if(*list, [](const engine::Ref<T>& r) { return !r; });
}

// An empty entry keeps its number with nothing after the dash, such as "1 - ", so labels stay
// aligned with the list.
template <class T>
std::vector<std::string> LabelsOf(std::vector<engine::Ref<T>>* list) {
    std::vector<std::string> out;
    if (list)
        for (size_t i = 0; i < list->size(); ++i)
            out.push_back(std::to_string(i) + " - " + ((*list)[i] ? (*list)[i]->unitName : std::string()));
    return out;
}
}  // namespace

// Towers.

TowerDB::State& TowerDB::S() { return Tarvel::GameScope().State<State>(); }

TowerDB* TowerDB::LoadDB() { return LoadComponent<TowerDB>(Path); }

// The instance is stored before the tables are applied, so a call back into Init during LoadCsv
// would get this instance instead of starting a second load. A failed load stores nothing, and the
// next call tries again.
TowerDB* TowerDB::Init() {
    if (S().instance) return S().instance.get();
    S().instance = LoadDB();
    if (!S().instance) return nullptr;
    for (auto& t : S().instance->towerList)
        if (t) Tarvel::QuorExtensionsUnits::LoadCsv(t.get());
    return S().instance.get();
}

// VerifyList calls GetList with its default of false, so the two do not recurse further. The
// pointer is to the database's own list: changes made through it are seen by later lookups.
std::vector<engine::Ref<UnitTower>>* TowerDB::GetList(bool verify) {
    if (verify) VerifyList();
    TowerDB* db = Init();
    return db ? &db->towerList : nullptr;
}
void TowerDB::VerifyList() { DropEmpty(GetList()); }
UnitTower* TowerDB::GetItem(int index) { return ItemAt(GetList(), index); }
std::vector<int> TowerDB::GetPrefabIDList() { return IdsOf(GetList()); }
// An unknown id becomes index -1, which GetItem turns into null.
UnitTower* TowerDB::GetPrefab(int pID) { return GetItem(GetPrefabIndex(pID)); }
int TowerDB::GetPrefabIndex(int pID) { return IndexOf(GetList(), pID); }
// Compares prefab ids, not addresses, so a spawned copy that carries its template's id finds the
// template's index.
int TowerDB::GetPrefabIndex(const UnitTower* tower) { return tower ? GetPrefabIndex(tower->prefabID) : -1; }
// The labels are a snapshot; they do not follow the list until this is called again.
void TowerDB::UpdateLabel() { S().label = LabelsOf(GetList()); }
void TowerDB::Visit(engine::FieldVisitor& v) { v.Field("towerList", towerList); }

// Creeps.

CreepDB::State& CreepDB::S() { return Tarvel::GameScope().State<State>(); }

CreepDB* CreepDB::LoadDB() { return LoadComponent<CreepDB>(Path); }

// Same order as TowerDB::Init: store the instance, then apply the tables to each creep that is
// present, once per load.
CreepDB* CreepDB::Init() {
    if (S().instance) return S().instance.get();
    S().instance = LoadDB();
    if (!S().instance) return nullptr;
    for (auto& c : S().instance->creepList)
        if (c) Tarvel::QuorExtensionsUnits::LoadCsv(c.get());
    return S().instance.get();
}

std::vector<engine::Ref<UnitCreep>>* CreepDB::GetList(bool verify) {
    if (verify) VerifyList();
    CreepDB* db = Init();
    return db ? &db->creepList : nullptr;
}
void CreepDB::VerifyList() { DropEmpty(GetList()); }
UnitCreep* CreepDB::GetItem(int index) { return ItemAt(GetList(), index); }
std::vector<int> CreepDB::GetPrefabIDList() { return IdsOf(GetList()); }
int CreepDB::GetPrefabIndex(int pID) { return IndexOf(GetList(), pID); }
int CreepDB::GetPrefabIndex(const UnitCreep* creep) { return creep ? GetPrefabIndex(creep->prefabID) : -1; }
void CreepDB::UpdateLabel() { S().label = LabelsOf(GetList()); }
void CreepDB::Visit(engine::FieldVisitor& v) { v.Field("creepList", creepList); }

// Resource kinds.

void RscItem::Visit(engine::FieldVisitor& v) {
    v.Field("name", name);
    // Only the sprite's name is visited, not the sprite as a whole.
    v.Field("icon", icon.name);
    v.Field("enableCarry", enableCarry);
}

RscDB::State& RscDB::S() { return Tarvel::GameScope().State<State>(); }

RscDB* RscDB::LoadDB() { return LoadComponent<RscDB>(Path); }

// The count is cached together with the instance. A failed load sets it to -1, which GetCount
// reads as unknown, and the load is tried again on the next call.
RscDB* RscDB::Init() {
    if (!S().instance) {
        S().instance = LoadDB();
        S().countCache = S().instance ? int(S().instance->rscList.size()) : -1;
    }
    return S().instance.get();
}

std::vector<RscItem>* RscDB::GetList() {
    RscDB* db = Init();
    return db ? &db->rscList : nullptr;
}

// The cached count is the list size at load; adding to the list later does not change it. While
// the database cannot be loaded, each call tries again, but the error is logged once per game
// scope.
int RscDB::GetCount() {
    if (S().countCache >= 0 && S().instance) return S().countCache;
    if (RscDB* db = Init()) return int(db->rscList.size());
    if (!S().missingLogged) {
        engine::Log::Error("RscDB: \"DB/RscDB\" cannot be read; the battle counts gold and gems");
        S().missingLogged = true;
    }
    return 2;
}

// The pointer goes into the vector itself, so it holds only until the list grows or is replaced.
RscItem* RscDB::GetItem(int index) {
    auto* list = GetList();
    if (!list || index < 0 || index >= int(list->size())) return nullptr;
    return &(*list)[size_t(index)];
}
// An unknown index gives an empty string, the same answer as a kind without a name.
std::string RscDB::GetName(int idx) {
    RscItem* item = GetItem(idx);
    return item ? item->name : std::string();
}
const engine::Sprite* RscDB::GetIcon(int idx) {
    RscItem* item = GetItem(idx);
    return item ? &item->icon : nullptr;
}
// Old labels are cleared before the list is fetched, so a failed load leaves none behind.
void RscDB::UpdateLabel() {
    S().rsclb.clear();
    if (auto* list = GetList())
        for (size_t i = 0; i < list->size(); ++i)
            S().rsclb.push_back(std::to_string(i) + " - " + (*list)[i].name);
}
void RscDB::Visit(engine::FieldVisitor& v) { v.Field("rscList", rscList); }

}  // namespace Dravik
