#pragma once
// The unit the player has selected in the battle, with two markers: the range disc of a selected turret, area
// or support tower, and a marker on a selected platform node with its particles. One per battle scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine { class GameObject; class ParticleSystem; class Transform; }

namespace Dravik {

class BuildPlatform;
class Unit;

// The disc that shows a tower's attack range: a quarter of the range in every axis, at the unit.
class RangeIndicator : public engine::Component {
public:
    void Show(Unit* unit);
    void Hide();
    static void RegisterType();
};

// The particles on the node marker: each time the marker shows, they start again turned as the marker is.
class SelectIndicator : public engine::Component {
public:
    static constexpr float DegToRad = 0.017453292f;
    void OnEnable() override;

    engine::Ref<engine::ParticleSystem> pSystem;
    bool init = false;
};

class SelectControl : public engine::Component {
public:
    static SelectControl* GetInstance() { return S().instance; }
    static void SelectUnit(Unit* unit);
    static void RefreshUnit() { SelectUnit(S().selectedUnit.get()); }
    static void ClearUnit();
    static void SelectNode(BuildPlatform* platform, int nodeID);
    static void ClearNode();
    static void ClearAll() {
        ClearUnit();
        ClearNode();
    }
    static Unit* GetSelectedUnit() { return S().selectedUnit.get(); }
    // The range disc, for the screens that show a tower's range.
    static RangeIndicator* GetRangeIndicator() { return S().instance ? S().instance->rIndicator.get() : nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    engine::Ref<RangeIndicator> rIndicator;
    engine::Ref<engine::GameObject> nIndicator;
    engine::Ref<engine::Transform> nIndicatorT;

private:
    // The battle's selection: the selected unit and the control that shows it.
    struct State {
        engine::Ref<Unit> selectedUnit;
        SelectControl*    instance = nullptr;
    };
    static State& S();
};

}  // namespace Dravik
