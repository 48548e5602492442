#pragma once
// The level-select menu of the framework's demo scenes, and the four small demo scenes it opens. Each demo scene
// draws the layout it stands for (its paths and its buildable grids) with its name and description, and leads back
// to the menu. Reached from the debug page only; none of the game's own scenes opens them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle_ui/UIButton.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Tarvel {

class Demo_Menu : public engine::Component {
public:
    static constexpr const char* MenuSceneName = "Demo_Menu";

    struct LvlInfo {
        std::string lvlName;
        std::string lvlDesp;
    };

    // The demo menu's scene and the four demo scenes.
    static void Register();
    // The four demo levels, in their order.
    static std::vector<LvlInfo> DemoLevels();
    // Draws the layout of demo level `index` (paths, buildable cells) in a box of `size` under `parent`.
    static engine::GameObject* DrawLayout(engine::Transform* parent, int index, engine::Vector2 size);

    void Start() override;
    // A button's index: its place in `buttonList`, matched by its root object; 0 for a button not in the list.
    int IndexOf(const engine::GameObject* button) const;
    void OnHoverButton(engine::GameObject* button);
    void OnExitButton(engine::GameObject* button);
    void OnPressButton(engine::GameObject* button);

    std::vector<Dravik::UIButton>                 buttonList;
    engine::Ref<engine::Text>                     lbTooltip;
    engine::Ref<engine::GameObject>               imgPreview;
    std::vector<engine::Ref<engine::GameObject>>  previewImgList;
    std::vector<LvlInfo>                          levelInfoList;
};

}  // namespace Tarvel
