#pragma once
// The missions page of the menu: three tabs over the daily missions, the weekly missions and the achievements.
// Daily and weekly share the mission list with its point bar; achievements have their own list.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Transform;
}

namespace Tarvel {

class PopupAchievement;
class PopupDailyMission;

class MissionTab : public engine::Component {
public:
    void Start() override;
    void OnDaily();
    void OnWeekly();
    void OnAchievement();

    // Builds the page's tabs and lists under `page`.
    static MissionTab* Build(engine::Transform* page);

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject>   tabMission;
    engine::Ref<PopupDailyMission>    popupDailyMission;
    engine::Ref<engine::Button>       btnDaily;
    engine::Ref<engine::Image>        imgDaily;
    engine::Ref<engine::Button>       btnWeekly;
    engine::Ref<engine::Image>        imgWeekly;
    engine::Ref<engine::GameObject>   tabAchievement;
    engine::Ref<PopupAchievement>     popupAchievement;
    engine::Ref<engine::Button>       btnAchievement;
    engine::Ref<engine::Image>        imgAchievement;
    std::string                       normalButton = "Button";
    std::string                       activeButton = "Button";

private:
    void Activate(engine::Image* active);
};

}  // namespace Tarvel
