#pragma once
// The towers of the battle: the templates that can be built here (each with a hidden preview copy at the same
// index), those standing on the field in order of registration, the support towers among them, instance numbers
// and a count per template. Building pays from the in-battle resources. It also carries the drag-and-drop
// building of a tower dragged from a build button onto a platform, the previews shown on build points, and the
// build-point query under a screen point. The lists are class-wide so that towers and creeps reach them without
// a manager in the scene; the scene's manager fills the buildables and the previews when it is created.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine { class Camera; class GameObject; }

namespace Dravik {

class BuildPlatform;
class NodeTD;
class SelectInfo;
class Unit;
class UnitTower;

// Whether the battle input is moving or swapping a built tower by drag and drop (the battle interface answers);
// the manager's own drag waits meanwhile.
struct TowerInputSwap {
    static constexpr const char* SeamName = "TowerInputSwap";
    virtual ~TowerInputSwap() = default;
    virtual bool IsInputSwapping() const = 0;
};

// Where each active tower stands, beside the list and in its order: a tower's move marks its place, and the next
// range query reads that tower's position again, so a query reads no tower that has not moved since the last.
// The ground coordinates are kept in arrays of their own, so that a query tests four towers at a time.
class TowerPlaces final : public engine::PoseWatcher {
public:
    TowerPlaces() = default;
    ~TowerPlaces();
    TowerPlaces(const TowerPlaces&) = delete;
    TowerPlaces& operator=(const TowerPlaces&) = delete;

    // The tower at the list's end; a transform watched by anything else is read afresh at every query.
    void Add(Unit* tower);
    void RemoveAt(size_t index);
    void Clear();
    // The towers of `towers` (the list the places follow, `n` of them) within `range` of `pos` on the ground,
    // each as `WithinHorizontalReach(pos, its GetPos(), range + its unitRadius)` finds it, and switched on; in
    // the list's order.
    void WithinRange(engine::Vector3 pos, float range, Unit* const* towers, size_t n, std::vector<Unit*>& out);

private:
    struct Place {
        engine::Transform* t = nullptr;  // watched by this; none when it could not be
        bool fresh = false;
    };
    void PoseChanged(int32_t key) override { MarkStale(size_t(key)); }
    void WatchedTransformGone(int32_t key) override {
        MarkStale(size_t(key));
        places_[size_t(key)].t = nullptr;
    }
    void MarkStale(size_t index) {
        if (places_[index].fresh) ++stale_;
        places_[index].fresh = false;
    }

    std::vector<Place> places_;
    std::vector<float> xs_, zs_;     // each tower's position as its last read found it
    size_t stale_ = 0;               // places not fresh (unwatched ones stay so)
};

class TowerManager : public engine::Component {
public:
    static TowerManager* GetInstance() { return S().instance; }
    // Formats every active platform with the manager's grid; the first active manager becomes the instance when
    // none is set.
    static void Init();
    static float GetGridSize() { return S().instance ? S().instance->gridSize : 1.0f; }
    static bool UseFreeFormMode() { return S().instance && S().instance->freeFormMode; }
    static bool RaycastForTerrain() { return !S().instance || S().instance->raycastForTerrain; }

    // The towers of the tower database that may be built here (none of `unavailable`, none hidden), in database
    // order.
    static void LoadBuildableList(const std::vector<int32_t>& unavailable);
    static std::vector<UnitTower*>& GetBuildableList() { return S().buildableList; }
    static const std::vector<engine::Ref<UnitTower>>& GetSampleList() { return S().sampleList; }
    // Makes the template with `prefabID` buildable: in place of the buildable with `replacePID` when there is one
    // (the replace-buildable event), else appended (the new-buildable event); a hidden preview copy beside it.
    static void AddBuildable(int prefabID, int replacePID);

    static void AddTower(Unit* tower);
    // Registers a tower: its instance number, the lists, its node on the platform (when `nodeID` is 0 or more),
    // its template's count; then announces it.
    static void AddTower(UnitTower* tower, BuildPlatform* platform, int nodeID);
    // A tower copied from `prefab` on the platform's node, paid from the resources when `useRsc`; none when it
    // cannot be paid or the node is taken.
    static UnitTower* BuildTower(UnitTower* prefab, BuildPlatform* platform, int nodeID, bool useRsc);
    static UnitTower* BuildTower(UnitTower* prefab, engine::Vector3 pos, bool useRsc);
    // A tower placed in the map registers itself: on the free node within one grid size of a platform near it,
    // moved onto that node, else on a one-node platform of its own.
    static void PreBuildTower(UnitTower* tower);
    // A child "platform" of the tower with a sphere collider of half `size` on the platform layer, one node.
    static BuildPlatform* CreatePlatformForTower(UnitTower* tower, float size);
    static void RemoveTower(Unit* tower);
    // True for a limit of 0 or less, for a template never registered, or while its count is below `limit`.
    static bool CheckTowerCounterLimit(int prefabID, int limit);
    static const std::vector<Unit*>& GetActiveTowerList() { return S().activeTowerList; }
    static std::vector<Unit*> GetActiveUnitList() { return S().activeTowerList; }
    static const std::vector<UnitTower*>& GetSupportTowerList() { return S().supportTowerList; }
    // Every active tower whose horizontal distance from `srcUnit` is below `range` plus its radius, in list order.
    static void GetUnitsWithinRange(const Unit* srcUnit, float range, std::vector<Unit*>& out);
    static void GetUnitsWithinRange(engine::Vector3 pos, float range, std::vector<Unit*>& out);

    // The preview of the buildable `prefabID` stands on the build point, selected; a platform under it offers no
    // build while it is shown.
    static void ShowSampleTower(int prefabID, const SelectInfo& sInfo);
    // Every platform that can take a tower now offers it again; the selection is cleared and the preview hidden.
    static void HideSampleTower();

    // The build point under a screen point (see SelectInfo). `ID` numbers a drag, so that a drag that stays on
    // one node keeps one result; `raySize` above 0 casts a sphere of that radius.
    static std::shared_ptr<SelectInfo> GetSelectInfo(engine::Vector3 pointer, int ID, float towerSize, float raySize);
    // The node of the platform that holds its built tower; none while it holds none.
    static NodeTD* TowerNodeOf(BuildPlatform* platform);
    // The platform node of the built tower drawn under the screen point; none where no tower is drawn.
    static std::shared_ptr<SelectInfo> TowerDrawnAt(const engine::Camera& cam, engine::Vector3 pointer);

    // A new drag tower copied from `prefab`, out of sight until the pointer moves, selected.
    static UnitTower* CreateDragNDropTower(UnitTower* prefab);
    static bool InDragNDropPhase();
    static UnitTower* GetDragNDropTower() { return S().instance ? S().instance->dndTower.get() : nullptr; }
    static bool DnDHasValidPos();
    static void ExitDragNDropPhase();
    static const std::shared_ptr<SelectInfo>& GetDragSelectInfo() { return S().sInfo; }


    static void Clear();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    engine::Ref<engine::Camera> mainCamera;
    float gridSize = 1;
    bool autoAdjustTextureToGrid = true;
    std::vector<int32_t> unavailablePrefabIDList;
    engine::Vector3 lastDnDCursorPos;
    engine::Ref<UnitTower> dndTower;
    bool freeFormMode = false;
    bool raycastForTerrain = true;
    int32_t activeSampleTowerIdx = -1;


    // What the tower manager keeps for its battle (in the battle's scope): the scene's manager, the drag-and-drop
    // state, the buildables and their previews, the towers on the field and the count per template.
    struct State {
        TowerManager* instance = nullptr;
        int32_t dndInstanceID = 0;
        std::shared_ptr<SelectInfo> sInfo;
        double dndCooldown = -1e9;  // the clock of the last drag's start or end; none yet
        int32_t lastSelectID = -1;
        std::vector<UnitTower*> buildableList;
        std::vector<engine::Ref<UnitTower>> sampleList;
        std::vector<Unit*> activeTowerList;
        TowerPlaces activeTowerPlaces;  // one per entry of activeTowerList
        std::vector<UnitTower*> supportTowerList;
        int32_t towerCounter = 0;
        std::vector<int32_t> towerCounterPrefabID;
        std::vector<int32_t> towerCounterList;

        // The range query of GetUnitsWithinRange, for a caller that holds the state.
        void TowersWithinRange(engine::Vector3 pos, float range, std::vector<Unit*>& out);
    };
    static State& S();

    // The delay after a drag tower appears before it follows the pointer, and after a placement before the next
    // drag may begin.
    static constexpr double dndDelay = 0.15;

private:
    static UnitTower* Place(UnitTower* prefab, engine::Vector3 pos, engine::Quaternion rot, bool useRsc);
    // How opaque a build preview draws.
    static constexpr float PreviewAlpha = 0.45f;
    static UnitTower* NewSample(UnitTower* prefab);
    static bool DnDPlace();
    static void CountTemplate(int prefabID, int delta);

};

}  // namespace Dravik
