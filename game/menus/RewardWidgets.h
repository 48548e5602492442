#pragma once
// The item widgets of the reward screens built in code: a reward card, a face-down card and a compact item cell.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Transform;
}

namespace Tarvel {

class BaseScene;

class HideItemValueCard;
class ItemValueCard;
class ItemValueCell;

class RewardWidgets {
public:
    static constexpr engine::Vector2 CardSize{150, 190};
    static constexpr engine::Vector2 CellSize{110, 110};

    static ItemValueCard*     Card(engine::Transform* parent, std::string name, engine::Vector2 pos);
    static HideItemValueCard* HideCard(engine::Transform* parent, std::string name, engine::Vector2 pos);
    static ItemValueCell*     Cell(engine::Transform* parent, std::string name, engine::Vector2 pos);

    // The scene whose currency bar a popup lifts: the menu's or the battle's; none elsewhere.
    static BaseScene* Bar();
    // Replaces the button's listeners by `action` and makes it interactable.
    static void Rewire(const engine::Ref<engine::Button>& button, std::function<void()> action);
    // A rewarded video for `location`: `watched` runs once it was watched; otherwise the box "Ads not available".
    static void Video(std::string_view location, std::function<void()> watched);
};

}  // namespace Tarvel
