#pragma once
// The rating prompt: five stars to choose from; "Rate" thanks the player and closes a second later, and five
// stars also open the game's store page. Rating or closing marks the game rated; "Later" does not.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/menus/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}

namespace Tarvel {

class PopupRateGame : public Popup {
public:
    static constexpr float CloseDelay = 1.0f;  // game seconds from the rating to the close
    static constexpr int   StarCount = 5;
    static constexpr engine::Color StarOnColor{1.0f, 0.8f, 0.1f, 1};
    static constexpr engine::Color StarOffColor{0.3f, 0.3f, 0.35f, 1};

    void OnShow() override;
    void OnSelectStar(int _selectIndex);
    void OnRate();

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>              btnRate;
    engine::Ref<engine::Button>              btnLater;
    engine::Ref<engine::Button>              btnClose;
    std::string                              starNoSelected = "Star";  // drawn dim
    std::string                              starSelected = "Star";
    std::vector<engine::Ref<engine::Button>> btnStars;
    engine::Ref<engine::Text>                txtRate;
    int                                      selectedStar = 4;  // 0 to 4; -1 for none
    engine::Ref<engine::GameObject>          animWarning;       // the stars' row, shaken to ask for a choice
    int                                      warningPlays = 0;  // how often the warning played this showing

private:
    void ShowStars();
    void PlayWarning();
    engine::Routine WarningRoutine();
    engine::Routine CloseLater();
};

}  // namespace Tarvel
