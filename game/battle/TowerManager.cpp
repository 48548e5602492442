/*
 * Keeps the battle's register of towers, builds and removes them, finds them by range or pointer,
 * and drives previews and drag-and-drop building. The static methods share one state held by the
 * battle scope, while the component supplies settings such as the grid size. Building, prebuilding
 * and dropping all end in the AddTower overload that numbers, lists, counts and announces the
 * tower; RemoveTower takes it out again. Range queries scan TowerPlaces, whose entries must stay
 * in the same order as the active list. During a drag, Update keeps the latest SelectInfo, which
 * DnDPlace uses when the button is released.
 */
#include "game/battle/TowerManager.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/HorizontalReach.h"
#include "game/battle/NodeTD.h"
#include "game/battle/RscManager.h"
#include "game/battle/SelectControl.h"
#include "game/battle/SelectInfo.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameRoot.h"

namespace Dravik {

TowerManager::State& TowerManager::S() { return Tarvel::BattleScope().State<State>(); }

using engine::Log;
using engine::Vector3;

namespace {
constexpr const char* NoPlatformText = "No platform has been found";

engine::LayerMask PlatformMask() { return engine::LayerMask::Layer(Dravik::GetLayerPlatform()); }
engine::LayerMask TerrainMask() { return engine::LayerMask::Layer(Dravik::GetLayerTerrain()); }

int IndexOfPrefab(const std::vector<UnitTower*>& list, int prefabID) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->prefabID == prefabID) return int(i);
    return -1;
}

// Unscaled time keeps the drag delay running in real seconds when the game's time scale changes or
// is zero.
double DnDClock() { return engine::Time::unscaledTime(); }
}  // namespace

// Set-up.

void TowerManager::Awake() {
    // Set first, because NewSample parents each preview to the instance's transform.
    S().instance = this;
    // A new battle numbers and counts its towers from the start.
    if (S().activeTowerList.empty()) {
        S().towerCounter = 0;
        S().towerCounterPrefabID.clear();
        S().towerCounterList.clear();
    }
    LoadBuildableList(unavailablePrefabIDList);
    S().sampleList.clear();
    // One sample per buildable, null included, so both lists share their indices; AddBuildable
    // relies on this when it replaces an entry.
    for (UnitTower* t : S().buildableList) S().sampleList.emplace_back(NewSample(t));
    mainCamera = engine::Camera::main();
}

void TowerManager::OnDestroy() {
    if (dndTower) engine::GameObject::Destroy(dndTower->gameObject());
    // Another instance may have taken the slot by now, and it must not be cleared by this one.
    if (S().instance == this) S().instance = nullptr;
}

void TowerManager::Init() {
    if (!S().instance) S().instance = engine::GameObject::FindObjectOfType<TowerManager>();
    if (!S().instance) return;
    for (BuildPlatform* p : BuildPlatform::GetAll())
        if (p->isActiveAndEnabled()) p->Format(S().instance->gridSize, S().instance->autoAdjustTextureToGrid);
}

// Makes the hidden copy that ShowSampleTower later moves and shows. It is marked as a preview, so
// TowerNodeOf does not take it for a built tower, and it is not passed to AddTower here, so it is
// neither counted nor listed as active.
UnitTower* TowerManager::NewSample(UnitTower* prefab) {
    if (!prefab) return nullptr;
    engine::Transform* parent = S().instance ? S().instance->transform() : nullptr;
    UnitTower* copy = engine::Instantiate(prefab, Vector3{}, engine::Quaternion::identity(), parent);
    if (!copy) return nullptr;
    copy->isPreview = true;
    copy->gameObject()->SetLayer(Dravik::GetLayerTerrain());
    if (!prefab->statsList.empty() && !prefab->statsList[0].skinList.empty())
        copy->ChangeSkin(prefab->statsList[0].skinList[0]);
    // The preview is see-through, so that it never passes for a built tower.
    for (engine::Renderer* r : copy->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        r->material().color.a *= PreviewAlpha;
    copy->gameObject()->SetActive(false);
    return copy;
}

void TowerManager::LoadBuildableList(const std::vector<int32_t>& unavailable) {
    S().buildableList.clear();
    if (auto* towers = TowerDB::GetList(true))
        for (auto& t : *towers)
            if (t && !t->hideInInspector &&
                std::find(unavailable.begin(), unavailable.end(), t->prefabID) == unavailable.end())
                S().buildableList.push_back(t.get());
}

// Adds a template during battle or, when replacePID names a listed prefab, swaps it in at that
// index. A negative or unlisted replacePID means append: with IDs 4, 7 and 9 listed, replacing 7
// changes index 1, while replacing 5 adds a fourth entry.
void TowerManager::AddBuildable(int prefabID, int replacePID) {
    if (!S().instance) return;
    UnitTower* tmpl = TowerDB::GetPrefab(prefabID);
    if (!tmpl) {
        Log::Warning("Invalid prefabID?");
        return;
    }
    const int idx = replacePID >= 0 ? IndexOfPrefab(S().buildableList, replacePID) : -1;
    UnitTower* sample = NewSample(tmpl);
    if (idx < 0) {
        S().buildableList.push_back(tmpl);
        S().sampleList.emplace_back(sample);
        Dravik::OnNewBuildable(tmpl);
    } else {
        S().buildableList[size_t(idx)] = tmpl;
        if (size_t(idx) < S().sampleList.size()) S().sampleList[size_t(idx)] = sample;
        Dravik::OnReplaceBuildable(idx, tmpl);
    }
}

// Building and registering.

void TowerManager::AddTower(Unit* tower) {
    State& s = S();
    if (!tower || std::find(s.activeTowerList.begin(), s.activeTowerList.end(), tower) != s.activeTowerList.end())
        return;
    // Both lists grow together, since TowerPlaces knows a tower by its index here. A tower listed
    // twice would also come back twice from a range query, which the check above prevents.
    s.activeTowerList.push_back(tower);
    s.activeTowerPlaces.Add(tower);
}

// Keeps two parallel lists, prefab IDs and their counts. An ID stays listed when its count falls
// to zero, and a decrease for an ID that was never counted is ignored.
void TowerManager::CountTemplate(int prefabID, int delta) {
    auto it = std::find(S().towerCounterPrefabID.begin(), S().towerCounterPrefabID.end(), prefabID);
    if (it != S().towerCounterPrefabID.end()) S().towerCounterList[size_t(it - S().towerCounterPrefabID.begin())] += delta;
    else if (delta > 0) {
        S().towerCounterPrefabID.push_back(prefabID);
        S().towerCounterList.push_back(delta);
    }
}

void TowerManager::AddTower(UnitTower* tower, BuildPlatform* platform, int nodeID) {
    if (!tower) return;
    tower->isPreview = false;
    // Numbers start at 0 and are not given out again after a removal, as RemoveTower leaves the
    // counter alone.
    tower->instanceID = S().towerCounter++;
    AddTower(static_cast<Unit*>(tower));
    if (tower->IsSupport()) S().supportTowerList.push_back(tower);
    if (nodeID >= 0 && platform) {
        tower->SetBuildPoint(platform, nodeID);
        platform->BuildTower(nodeID, tower);
    }
    CountTemplate(tower->prefabID, 1);
    UnitTower::NewTower(tower);
    // Announced last, so listeners find the tower already listed, set on its node and counted.
    Dravik::OnNewTower(tower);
}

// Creates the tower and takes its price, but does not register it; the callers pass it to
// AddTower. It returns null, with nothing spent, for a missing prefab, a cost that cannot be met
// or a failed creation.
UnitTower* TowerManager::Place(UnitTower* prefab, Vector3 pos, engine::Quaternion rot, bool useRsc) {
    if (!prefab) return nullptr;
    if (useRsc) {
        const std::vector<float> cost = prefab->GetCost(-1);
        if (!RscManager::HasSufficientRsc(cost)) {
            Log::Info("Insufficient resources");
            return nullptr;
        }
    }
    // The price is paid only for a tower that stands.
    UnitTower* tower = engine::Instantiate(prefab, pos, rot);
    if (tower && useRsc) RscManager::SpendRsc(prefab->GetCost(-1));
    return tower;
}

UnitTower* TowerManager::BuildTower(UnitTower* prefab, BuildPlatform* platform, int nodeID, bool useRsc) {
    if (!prefab || !platform) return nullptr;
    NodeTD* node = platform->GetNode(nodeID);
    if (!node || node->IsOccupied()) {
        Log::Warning("Node has been occupied!");
        return nullptr;
    }

    const engine::Quaternion rot = platform->transform()->rotation() * engine::Quaternion::Euler(-90, 0, 0);
    UnitTower* tower = Place(prefab, node->GetPos(), rot, useRsc);
    if (tower) AddTower(tower, platform, nodeID);
    return tower;
}

UnitTower* TowerManager::BuildTower(UnitTower* prefab, Vector3 pos, bool useRsc) {
    UnitTower* tower = Place(prefab, pos, engine::Quaternion::identity(), useRsc);
    if (tower) AddTower(tower, nullptr, -1);
    return tower;
}

// Registers a tower that already stands in the scene, without cost. It joins a free node of the
// first platform found within one grid length, or else gets a platform of its own: with a grid of
// 2, a node 1.5 away pulls the tower onto it, and one exactly 2 away does not.
void TowerManager::PreBuildTower(UnitTower* tower) {
    if (!tower) return;
    const float grid = GetGridSize();
    const Vector3 pos = tower->GetPos();
    std::array<engine::Collider*, 16> found{};
    const int n = engine::Physics::OverlapSphere(pos, grid, found, PlatformMask());
    BuildPlatform* platform = nullptr;
    for (int i = 0; i < n && !platform; ++i) platform = found[size_t(i)]->GetComponent<BuildPlatform>();
    if (platform) {
        NodeTD* node = platform->GetNearestNode(pos, 0);
        // A node that another tower holds is not shared: the tower then stands on a platform of its own.
        if (node && Vector3::Distance(node->GetPos(), pos) < grid && !node->IsOccupied()) {
            tower->transform()->SetPosition(node->GetPos());
            AddTower(tower, platform, node->ID);
            return;
        }
    }
    AddTower(tower, CreatePlatformForTower(tower, grid), 0);
}

// Gives a tower its own one-node platform, made a child of the tower so that it moves with it. The
// collider's radius is half the size, so a grid of 2 gives a radius of 1.
BuildPlatform* TowerManager::CreatePlatformForTower(UnitTower* tower, float size) {
    if (!tower) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("platform");
    go->AddComponent<engine::SphereCollider>()->SetRadius(size / 2);
    go->transform()->SetParent(tower->transform(), false);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->SetLayer(Dravik::GetLayerPlatform());
    BuildPlatform* platform = go->AddComponent<BuildPlatform>();
    platform->SingleNodePlatform();
    return platform;
}

// An unlisted tower is ignored, so a second call changes no count. The place is removed by its
// index before the list entry is erased, because the index is taken from that entry.
void TowerManager::RemoveTower(Unit* tower) {
    State& s = S();
    auto at = std::find(s.activeTowerList.begin(), s.activeTowerList.end(), tower);
    if (at == s.activeTowerList.end()) return;
    s.activeTowerPlaces.RemoveAt(size_t(at - s.activeTowerList.begin()));
    s.activeTowerList.erase(at);
    UnitTower* t = tower->GetTower();
    if (!t) return;
    std::erase(s.supportTowerList, t);
    UnitTower::RemoveTower(t);
    CountTemplate(t->prefabID, -1);
    // There is no new tower to name, so handlers must accept null, as TapDamage::OnNewTower does.
    Dravik::OnNewTower(nullptr);
}

// A limit of zero or less means no limit. With a limit of 3, a count of 2 still allows one more
// tower and a count of 3 does not.
bool TowerManager::CheckTowerCounterLimit(int prefabID, int limit) {
    if (limit <= 0) return true;
    auto it = std::find(S().towerCounterPrefabID.begin(), S().towerCounterPrefabID.end(), prefabID);
    if (it == S().towerCounterPrefabID.end()) return true;
    return S().towerCounterList[size_t(it - S().towerCounterPrefabID.begin())] < limit;
}

void TowerManager::GetUnitsWithinRange(const Unit* srcUnit, float range, std::vector<Unit*>& out) {
    out.clear();
    if (srcUnit) GetUnitsWithinRange(srcUnit->GetPos(), range, out);
}

void TowerManager::GetUnitsWithinRange(Vector3 pos, float range, std::vector<Unit*>& out) {
    S().TowersWithinRange(pos, range, out);
}

void TowerManager::State::TowersWithinRange(Vector3 pos, float range, std::vector<Unit*>& out) {
    out.clear();
    // No tower joins or leaves during the scan: the list's length is read once.
    activeTowerPlaces.WithinRange(pos, range, activeTowerList.data(), activeTowerList.size(), out);
}

// The transforms hold a pointer to this object as their watcher, so it must be taken back before
// the object goes.
TowerPlaces::~TowerPlaces() { Clear(); }

// Starts a cached position that is not yet read. A transform has one watcher slot; when it is
// already taken, the entry keeps no transform and never becomes fresh, so WithinRange reads that
// tower's position at every query.
void TowerPlaces::Add(Unit* tower) {
    Place p;
    engine::Transform* t = tower->transform();
    if (t && !t->watcher()) {
        t->SetWatcher(this, int32_t(places_.size()));
        p.t = t;
    }
    places_.push_back(p);
    xs_.push_back(0);
    zs_.push_back(0);
    ++stale_;
}

// Removes one entry from all three arrays and keeps stale_ equal to the number of entries that are
// not fresh. The entries behind it move down, so each watched transform must be told its new
// index: after removing index 1 of 4, the former 2 and 3 become 1 and 2.
void TowerPlaces::RemoveAt(size_t index) {
    if (index >= places_.size()) return;
    if (engine::Transform* t = places_[index].t) t->SetWatcher(nullptr, -1);
    if (!places_[index].fresh) --stale_;
    const auto at = std::ptrdiff_t(index);
    places_.erase(places_.begin() + at);
    xs_.erase(xs_.begin() + at);
    zs_.erase(zs_.begin() + at);
    for (size_t i = index; i < places_.size(); ++i)
        if (places_[i].t) places_[i].t->SetWatcher(this, int32_t(i));
}

void TowerPlaces::Clear() {
    for (const Place& p : places_)
        if (p.t) p.t->SetWatcher(nullptr, -1);
    places_.clear();
    xs_.clear();
    zs_.clear();
    stale_ = 0;
}

// Appends to out, without clearing it, the active towers whose horizontal reach covers pos. It
// first refreshes stale positions, then tests each tower against range plus its own radius. The
// towers must be in the order in which places_ was filled.
void TowerPlaces::WithinRange(Vector3 pos, float range, Unit* const* towers, size_t n, std::vector<Unit*>& out) {
    if (n > places_.size()) n = places_.size();
    if (stale_ > 0) {
        for (size_t i = 0; i < n; ++i) {
            Place& p = places_[i];
            if (p.fresh) continue;
            const Vector3 at = towers[i]->GetPos();
            xs_[i] = at.x;
            zs_[i] = at.z;
            if (p.t) {
                p.fresh = true;
                --stale_;
            }
        }
    }
    // A tower's radius may change at any time: it is read at every query, as each tower's reach is worked out
    // beside its test.
    const float* xs = xs_.data();
    const float* zs = zs_.data();
    auto test = [&](size_t i, float reach) {
        Unit* t = towers[i];
        if (WithinHorizontalReach(pos, {xs[i], 0, zs[i]}, reach) && t->isActiveAndEnabled()) out.push_back(t);
    };
    // WithinHorizontalReach's first test, four towers at a time: the squared ground distance (the same sums in
    // the same order) against the reach squared, both exact in a double. Only the towers it keeps are tested
    // whole, in the list's order.
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 px = _mm_set1_ps(pos.x);
    const __m128 pz = _mm_set1_ps(pos.z);
    for (; i + 4 <= n; i += 4) {
        alignas(16) const float reach[4] = {range + towers[i]->unitRadius, range + towers[i + 1]->unitRadius,
                                            range + towers[i + 2]->unitRadius, range + towers[i + 3]->unitRadius};
        const __m128 dx = _mm_sub_ps(px, _mm_loadu_ps(xs + i));
        const __m128 dz = _mm_sub_ps(pz, _mm_loadu_ps(zs + i));
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dz, dz));
        const __m128 r = _mm_load_ps(reach);
        const __m128d rLow = _mm_cvtps_pd(r);
        const __m128d rHigh = _mm_cvtps_pd(_mm_movehl_ps(r, r));
        const int low = _mm_movemask_pd(_mm_cmplt_pd(_mm_cvtps_pd(d2), _mm_mul_pd(rLow, rLow)));
        const int high = _mm_movemask_pd(_mm_cmplt_pd(_mm_cvtps_pd(_mm_movehl_ps(d2, d2)), _mm_mul_pd(rHigh, rHigh)));
        // Bit k stands for tower i + k. If low is 2 and high is 1, near is 2 | 4 = 6, so towers i
        // + 1 and i + 2 get the full test.
        const int near = low | (high << 2);
        if (!near) continue;
        for (int k = 0; k < 4; ++k)
            if (near & (1 << k)) test(i + size_t(k), reach[k]);
    }
#endif
    for (; i < n; ++i) test(i, range + towers[i]->unitRadius);
}

// Previews.

void TowerManager::ShowSampleTower(int prefabID, const SelectInfo& info) {
    // Only the first sample with this ID is used, and an ID without one does nothing. Its index is
    // kept below for HideSampleTower, and the platform is marked as previewed, with its build
    // offer switched off meanwhile.
    int idx = -1;
    for (size_t i = 0; i < S().sampleList.size() && idx < 0; ++i)
        if (S().sampleList[i] && S().sampleList[i]->prefabID == prefabID) idx = int(i);
    if (idx < 0) return;
    UnitTower* sample = S().sampleList[size_t(idx)].get();
    sample->transform()->SetRotation(info.GetRot());
    sample->transform()->SetPosition(info.GetPos());
    sample->gameObject()->SetActive(true);
    if (S().instance) S().instance->activeSampleTowerIdx = idx;
    if (BuildPlatform* p = info.platform.get()) {
        sample->buildPlatform = p;
        p->isPreview = true;
        if (BuildPlatformMoneyCheck* checker = p->buildChecker()) checker->DisableBuild();
    }
    SelectControl::SelectUnit(sample);
}

// Resets all platforms, not just the last one previewed, and offers building again only where
// ShouldOfferBuild agrees. The index check covers a call with nothing shown, or a sample list that
// has been cleared since.
void TowerManager::HideSampleTower() {
    const std::vector<BuildPlatform*> platforms = BuildPlatform::GetAll();
    for (BuildPlatform* p : platforms) {
        p->isPreview = false;
        if (BuildPlatformMoneyCheck::ShouldOfferBuild(p))
            if (BuildPlatformMoneyCheck* checker = p->buildChecker()) checker->EnableBuild();
    }
    SelectControl::ClearUnit();
    if (!S().instance) return;
    const int idx = S().instance->activeSampleTowerIdx;
    if (idx >= 0 && size_t(idx) < S().sampleList.size() && S().sampleList[size_t(idx)])
        S().sampleList[size_t(idx)]->gameObject()->SetActive(false);
}

// Build points.

NodeTD* TowerManager::TowerNodeOf(BuildPlatform* platform) {
    if (!platform) return nullptr;
    for (int i = 0; i < platform->GetNodeCount(); ++i) {
        NodeTD* node = platform->GetNode(i);
        Unit* u = node ? node->GetTower() : nullptr;
        if (u && !u->IsPreview()) return node;
    }
    return nullptr;
}

std::shared_ptr<SelectInfo> TowerManager::TowerDrawnAt(const engine::Camera& cam, Vector3 pointer) {
    // The screen rectangle of each built tower's drawn parts, through the camera that draws them; the nearest
    // tower under the pointer wins.
    std::shared_ptr<SelectInfo> best;
    float bestDepth = 0;
    for (BuildPlatform* p : BuildPlatform::GetAll()) {
        NodeTD* node = TowerNodeOf(p);
        Unit* tower = node ? node->GetTower() : nullptr;
        if (!tower || !tower->gameObject()->activeInHierarchy()) continue;
        for (engine::Renderer* r : tower->gameObject()->GetComponentsInChildren<engine::Renderer>(false)) {
            if (!r->enabled()) continue;
            const engine::BoundingBox b = r->bounds();
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, depth = 1e30f;
            for (int c = 0; c < 8; ++c) {
                // The bits of c pick the corner: c = 5 is binary 101, giving the maximum x,
                // minimum y and maximum z.
                const Vector3 corner{c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y,
                                     c & 4 ? b.max().z : b.min().z};
                const Vector3 s = cam.WorldToScreenPoint(corner);
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
                depth = std::min(depth, s.z);
            }
            if (pointer.x < x0 || pointer.x > x1 || pointer.y < y0 || pointer.y > y1) continue;
            if (best && depth >= bestDepth) continue;
            best = std::make_shared<SelectInfo>(p, node->ID);
            bestDepth = depth;
        }
    }
    return best;
}

// Turns a pointer position into a build point, or into a SelectInfo that carries the reason why
// there is none; it does not return null. Free-form dragging looks for open ground, while the
// other case looks for a platform and its node. An ID of 1 or more names a drag whose last result
// may be reused.
std::shared_ptr<SelectInfo> TowerManager::GetSelectInfo(Vector3 pointer, int ID, float towerSize, float raySize) {
    engine::Camera* cam = CameraControl::GetMainCam();
    if (!cam && S().instance) cam = S().instance->mainCamera.get();
    if (!cam) return std::make_shared<SelectInfo>(NoPlatformText);
    const engine::Ray ray = cam->ScreenPointToRay(pointer);
    engine::RaycastHit hit;

    if (UseFreeFormMode() && GetDragNDropTower()) {
        if (!engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, TerrainMask()))
            return std::make_shared<SelectInfo>("No valid build-point has been found");
        std::array<engine::Collider*, 32> found{};
        // All layers but the terrain, because the sphere is centred on the ground and would
        // otherwise meet it.
        const engine::LayerMask others(~uint32_t(TerrainMask().value));
        const int n = engine::Physics::OverlapSphere(hit.point, towerSize, found, others);
        engine::GameObject* own = GetDragNDropTower()->gameObject();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = found[size_t(i)]->gameObject();
            bool mine = false;
            for (engine::Transform* t = go->transform(); t && !mine; t = t->parent()) mine = t->gameObject() == own;
            if (!mine) return std::make_shared<SelectInfo>("Invalid build-point!", hit.point);
        }
        return std::make_shared<SelectInfo>(hit.point);
    }

    const engine::LayerMask mask = RaycastForTerrain() ? (PlatformMask() | TerrainMask()) : PlatformMask();
    // What is drawn under the pointer first: a built tower's body, then the platform the ray itself meets; the
    // wider sphere only helps a tap that falls just beside every platform, so it never takes a neighbour's place.
    if (std::shared_ptr<SelectInfo> onTower = TowerDrawnAt(*cam, pointer)) return onTower;
    // The sphere is tried only after the ray has missed; a raySize of 0, as Update passes, turns
    // it off.
    const bool hitSomething = engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, mask) ||
                              (raySize > 0 && engine::Physics::SphereCast(ray, raySize, hit, engine::Physics::Infinity, mask));
    if (!hitSomething) return std::make_shared<SelectInfo>(NoPlatformText);
    engine::GameObject* go = hit.gameObject();
    if (go->layer() != Dravik::GetLayerPlatform()) {
        if (RaycastForTerrain()) return std::make_shared<SelectInfo>(NoPlatformText, hit.point);
        return std::make_shared<SelectInfo>(NoPlatformText);
    }
    BuildPlatform* platform = go->GetComponent<BuildPlatform>();
    if (!platform) return std::make_shared<SelectInfo>(NoPlatformText);
    const Vector3 tile = platform->GetTilePos(hit.point, GetGridSize());
    NodeTD* node = platform->GetNearestNode(tile, 0);
    if (!node) return std::make_shared<SelectInfo>(NoPlatformText, hit.point);
    // A platform holds one tower: a tap on any of its cells is a tap on that tower.
    if (NodeTD* held = TowerNodeOf(platform)) node = held;
    // After Clear the first drag gets ID 1, so a query with a smaller ID neither reads nor
    // replaces the remembered drag.
    if (ID >= 1) {
        // A drag that stays on the same node of the same platform keeps its result.
        if (ID == S().lastSelectID && S().sInfo && S().sInfo->platform.get() == platform && node->ID == S().sInfo->nodeID)
            return S().sInfo;
        S().lastSelectID = ID;
    }
    return std::make_shared<SelectInfo>(platform, node->ID);
}

// Drag-and-drop building.

UnitTower* TowerManager::CreateDragNDropTower(UnitTower* prefab) {
    if (!S().instance || !prefab) return nullptr;
    if (S().instance->dndTower) engine::GameObject::Destroy(S().instance->dndTower->gameObject());
    // Far above the field until Update moves it to the pointer, which starts once dndDelay has
    // passed.
    UnitTower* tower = engine::Instantiate(prefab, Vector3{0, 999, 0}, engine::Quaternion::identity());
    if (!tower) return nullptr;
    tower->isPreview = true;
    S().instance->dndTower = tower;
    SelectControl::SelectUnit(tower);
    S().dndCooldown = DnDClock();
    // A new ID makes GetSelectInfo compute afresh instead of reusing the last drag's result.
    S().dndInstanceID += 1;
    return tower;
}

// Stays true for dndDelay after a tower is placed, because DnDPlace restarts the clock; cancelling
// does not restart it.
bool TowerManager::InDragNDropPhase() {
    return GetDragNDropTower() || DnDClock() - S().dndCooldown < dndDelay;
}

bool TowerManager::DnDHasValidPos() {
    UnitTower* tower = GetDragNDropTower();
    if (!S().sInfo || !S().sInfo->HasValidPoint() || !tower) return false;
    return S().sInfo->CanBuildTower(tower->prefabID);
}

// Cancels the drag and destroys the tower; nothing is refunded because the price is taken only in
// DnDPlace.
void TowerManager::ExitDragNDropPhase() {
    if (!S().instance || !S().instance->dndTower) return;
    engine::GameObject::Destroy(S().instance->dndTower->gameObject());
    SelectControl::ClearUnit();
    S().instance->dndTower.Reset();
}

// Needs an instance with a dragged tower, which Update ensures. On false nothing has been spent or
// registered, and Update then cancels the drag. On true the tower has become a built one.
bool TowerManager::DnDPlace() {
    UnitTower* tower = S().instance->dndTower.get();
    if (!S().sInfo || !S().sInfo->HasValidPoint() || !S().sInfo->AvailableForBuild() || !S().sInfo->CanBuildTower(tower->prefabID)) {
        GameControl::InvalidAction("Invalid Build Point");
        return false;
    }
    const std::vector<float> cost = tower->GetCost(-1);
    if (!RscManager::HasSufficientRsc(cost)) {
        GameControl::InvalidAction("Insufficient Resources");
        return false;
    }
    RscManager::SpendRsc(cost);
    SelectControl::ClearUnit();
    if (UseFreeFormMode()) AddTower(tower, CreatePlatformForTower(tower, GetGridSize()), 0);
    else AddTower(tower, S().sInfo->platform.get(), S().sInfo->nodeID);
    tower->Build(false);
    S().instance->dndTower.Reset();
    S().dndCooldown = DnDClock();
    return true;
}

void TowerManager::Update() {
    if (const TowerInputSwap* swap = Tarvel::BattleScope().Find<TowerInputSwap>(); swap && swap->IsInputSwapping())
        return;
    UnitTower* tower = dndTower.get();
    if (!tower || DnDClock() - S().dndCooldown <= dndDelay) return;
    const Vector3 pointer = engine::Input::mousePosition();
    if (pointer != lastDnDCursorPos) {
        lastDnDCursorPos = pointer;
        S().sInfo = GetSelectInfo(pointer, S().dndInstanceID, tower->radius, 0);
        // With neither a node nor a ground point, the tower floats 15 units along the pointer's
        // ray.
        if (S().sInfo->HasValidPoint() || S().sInfo->HasWorldPoint()) tower->transform()->SetPosition(S().sInfo->GetPos());
        else if (engine::Camera* cam = CameraControl::GetMainCam())
            tower->transform()->SetPosition(cam->ScreenPointToRay(pointer).GetPoint(15));
    }
    if (engine::Input::GetMouseButtonUp(0) && !DnDPlace()) ExitDragNDropPhase();
    // After a successful placement dndTower is already empty, so a right click in the same frame
    // destroys nothing.
    if (engine::Input::GetMouseButtonDown(1)) ExitDragNDropPhase();
}

// Forgets the battle's towers and samples without destroying their objects here. Emptying the
// active list must go along with activeTowerPlaces.Clear, which releases the watched transforms
// and keeps the indices of both equal.
void TowerManager::Clear() {
    S().activeTowerList.clear();
    S().activeTowerPlaces.Clear();
    S().supportTowerList.clear();
    S().buildableList.clear();
    S().sampleList.clear();
    S().towerCounter = 0;
    S().towerCounterPrefabID.clear();
    S().towerCounterList.clear();
    S().instance = nullptr;
    S().dndInstanceID = 0;
    S().sInfo.reset();
    // Far in the past, so InDragNDropPhase does not report a drag just after a reset.
    S().dndCooldown = -1e9;
    S().lastSelectID = -1;
}

void TowerManager::Visit(engine::FieldVisitor& v) {
    v.Field("gridSize", gridSize);
    v.Field("autoAdjustTextureToGrid", autoAdjustTextureToGrid);
    v.Field("unavailablePrefabIDList", unavailablePrefabIDList);
    v.Field("freeFormMode", freeFormMode);
    v.Field("raycastForTerrain", raycastForTerrain);
}

void TowerManager::RegisterType() { engine::ComponentRegistry::Register<TowerManager>("TowerManager"); }

}  // namespace Dravik
