#pragma once
// The pieces the tower and droid upgrade screens share: their buttons shown one at a time by the unit's state,
// the statistic bars, the perk rows, the tab badges and the price labels of the templates.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}

namespace Tarvel {

class Notice;
class StarEffectCellView;
class StatCellView;

class UpgradeWidgets {
public:
    static constexpr engine::Color Chosen{0.25f, 0.45f, 0.8f, 1};
    static constexpr engine::Color NotChosen{0.2f, 0.22f, 0.3f, 1};

    // Hidden, interactable, without listeners.
    static void Reset(const engine::Ref<engine::Button>& b);
    // Shown with `action` as its only listener.
    static void ShowWired(const engine::Ref<engine::Button>& b, std::function<void()> action);
    // The sprite of a skill icon from the sprite catalogue; the icon's own name without one.
    static std::string SkillSprite(const std::string& icon);
    // The flash of an upgrade: full alpha at 1.3 times the size, back to size over 0.5 s, then from 0.25 s a fade
    // over 0.8 s while growing to 1.1 over 1 s; in real time. With `stopRunning`, running animations stop first.
    static void Flash(engine::Image* image, bool stopRunning);
    // A short grow-and-settle of a newly shown object, in real time.
    static void Pop(engine::GameObject* go);

    static StatCellView*       StatRow(engine::Transform* parent, std::string name, engine::Vector2 pos, std::string label);
    static StarEffectCellView* PerkRow(engine::Transform* parent, std::string name, engine::Vector2 pos, float height = 46);
    static Notice*             Badge(engine::Transform* parent, engine::Vector2 pos);
    // A currency icon and the amount beside it.
    static engine::Text* Price(engine::Transform* parent, std::string icon, engine::Vector2 pos);
};

}  // namespace Tarvel
