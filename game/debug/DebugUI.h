#pragma once
// The damage labels over the battle's towers: each built tower shows the damage it has dealt in the battle and its
// share of all tower damage ("30 | 75.0%"), following its tower on the screen. Every label is brought up to date
// at each hit, so the shares always add up. Works only while `showUI` is on (the debug page switches it).
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace Dravik {
class UnitTower;
}

namespace Tarvel {

class DebugUI : public engine::Component {
public:
    static constexpr int SortingOrder = 6;  // over the field's floating texts, under the popups

    // The overlay of the running battle, made in `scene` on first use.
    static DebugUI* GetOrCreate(engine::Scene& scene);
    // "sum | share%" with the sum in whole numbers and the share with one decimal.
    static std::string LabelText(float sum, float total);

    void SetShown(bool on);
    void OnNewTower(Dravik::UnitTower* tower);
    void OnTowerDamage(Dravik::UnitTower* tower, float damage);
    // The label over `tower`, or none.
    engine::Text* LabelOf(const Dravik::UnitTower* tower) const;

    void OnDestroy() override;
    void Update() override;

    bool showUI = false;
    std::map<const Dravik::UnitTower*, engine::Ref<engine::Text>> textByTowers;
    std::map<const Dravik::UnitTower*, engine::Ref<Dravik::UnitTower>> towers;
    std::map<const Dravik::UnitTower*, float> damageByTower;
    float totalDmgDealt = 0;

private:
    engine::Text* DrawTextOnGameObject(Dravik::UnitTower* target, const std::string& text);
    void Place(engine::Text* label, const Dravik::UnitTower& tower);
    void Listen(bool on);
    engine::EventToken newTower_, damage_;
};

}  // namespace Tarvel
