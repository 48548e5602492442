#pragma once
// Bars over world objects, each layer a pool of copies of one template item that grows by one whenever every item
// is busy and never shrinks: a hit-point and shield bar over each new unit that carries no bar of its own in the
// world (creeps draw theirs), hidden while the unit is whole and its shield empty or full unless the battle always
// shows them; and a progress bar under each tower being built, freed in the frame its building ends. An item is
// busy while it holds its unit or tower and is repositioned every frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Transform;
}

namespace Dravik {

class Unit;
class UnitTower;

class UIHPOverlayItem : public engine::Component {
public:
    void Init();
    void SetUnit(Unit* u);
    // Follows the unit; frees the item when the unit is gone, dead or inactive.
    void Refresh();
    void Update() override { Refresh(); }
    // The fill of a bar: value over full, 0 when full is 0 or less.
    static float Ratio(float value, float full) { return full > 0 ? value / full : 0; }

    engine::Ref<Unit>                  unit;
    engine::Ref<engine::Image>         slider;
    engine::Ref<engine::Image>         sliderSH;
    engine::Ref<engine::GameObject>    thisObj;
    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::CanvasGroup>   canvasG;
};

class UIOverlayHP : public engine::Component {
public:
    static constexpr int PoolSize = 30;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AddUnit(Unit* u);
    // The layer under `canvas` with its template item.
    static UIOverlayHP* Build(engine::Transform* canvas);
    // Makes the bars' components known to copies of their templates (both layers).
    static void RegisterTypes();

    engine::Ref<engine::GameObject>           rootOverlayItem;
    std::vector<engine::Ref<UIHPOverlayItem>> overlayItemList;

private:
    UIHPOverlayItem* NewItem();
    bool filled_ = false;
    engine::EventToken newUnit_;
};

class UIConstructOverlayItem : public engine::Component {
public:
    static constexpr float BelowTower = 20;

    void Init();
    void SetTower(UnitTower* t);
    void Refresh();
    void Update() override { Refresh(); }

    engine::Ref<UnitTower>             tower;
    engine::Ref<engine::Image>         slider;
    engine::Ref<engine::GameObject>    thisObj;
    engine::Ref<engine::RectTransform> rectT;
};

class UIOverlayConstruct : public engine::Component {
public:
    static constexpr int PoolSize = 2;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AddTower(UnitTower* t);
    static UIOverlayConstruct* Build(engine::Transform* canvas);

    engine::Ref<engine::GameObject>                  rootOverlayItem;
    std::vector<engine::Ref<UIConstructOverlayItem>> overlayItemList;

private:
    UIConstructOverlayItem* NewItem();
    bool filled_ = false;
    engine::EventToken constructing_;
};

}  // namespace Dravik
