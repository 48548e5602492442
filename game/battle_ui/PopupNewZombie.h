#pragma once
// The notice of a kind of creep met for the first time: the battle runs on for two seconds, is then nearly frozen
// while the notice shows the creep's picture, name and introduction line by line (a tap or a few seconds move on),
// and runs again at the speed it had once the notice closes.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle/NewZombieNotice.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace Dravik {
class UnitCreep;
}

namespace Tarvel {

class PopupNewZombie : public Popup {
public:
    static constexpr float LeadSeconds = 2.0f;      // game time the battle runs on before the notice shows
    static constexpr float FreezeScale = 0.001f;    // the battle's speed while the notice shows
    static constexpr float LineSeconds = 3.0f;      // real time a line stays unless tapped on
    static constexpr float EndSeconds = 0.1f;       // real time after the last line

    // Raises the hub's new-creep event, then opens the notice for `unit` when a popup manager exists.
    static void ShowNewZombie(Dravik::UnitCreep* unit);
    // The introduction lines of a creep kind (its table row's ";"-separated text), none without a row.
    static std::vector<std::string> IntroLines(const Dravik::UnitCreep& unit);
    static void RegisterTemplate();

    void OnShow() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<Dravik::UnitCreep> element;
    std::vector<std::string>       dialogues;
    std::string                    displayName;
    std::string                    icon;
    float                          currentTimeScale = 1.0f;
    bool                           lineDone = false;
    bool                           boss = false;
    bool                           flying = false;

    engine::Ref<engine::Image>  imgCreep;
    engine::Ref<engine::Text>   txtName;
    engine::Ref<engine::Text>   txtLine;
    engine::Ref<engine::Button> btnNext;

private:
    engine::Routine RoutineShow();
    engine::Routine RoutineShowDialogue(std::vector<std::string> lines);
    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    engine::TimeScaleRequest freeze_;
    engine::EventToken next_;
};

// The spawner's notice, opened as the popup.
class PopupNewZombieNotice : public Dravik::NewZombieNotice {
public:
    void ShowNewZombie(Dravik::UnitCreep* unit) override { PopupNewZombie::ShowNewZombie(unit); }
};

}  // namespace Tarvel
