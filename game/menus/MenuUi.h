#pragma once
// Building blocks of the screens made in code: rectangles placed in logical screen pixels (1366 x 768, y up)
// relative to their parent's centre, pictures, labels and buttons with a label.
#include <functional>
#include <type_traits>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}

namespace Tarvel {

class MenuUi {
public:
    static constexpr engine::Vector2 ScreenSize{1366, 768};
    // The warm colour of a chosen tab and of a free offer: deep enough for a white label on the button picture.
    static constexpr engine::Color AccentColor{0.8f, 0.48f, 0.12f, 1};

    // An object with a rectangle at `pos` (its centre, from the parent's centre) of `size`; at the root of `scene`
    // when `parent` is none.
    static engine::GameObject* Node(engine::Transform* parent, std::string name, engine::Vector2 pos,
                                    engine::Vector2 size, engine::Scene* scene = nullptr);
    static engine::Image* Panel(engine::Transform* parent, std::string name, engine::Vector2 pos, engine::Vector2 size,
                                std::string_view sprite, engine::Color color);
    static engine::Text* Label(engine::Transform* parent, std::string name, engine::Vector2 pos, engine::Vector2 size,
                               std::string_view text, engine::Color color = engine::Color::white());
    // A button with a background and a label child "Text"; the label when `label` is given.
    static engine::Button* MakeButton(engine::Transform* parent, std::string name, engine::Vector2 pos,
                                      engine::Vector2 size, std::string_view text, engine::Text** label = nullptr,
                                      engine::Color color = {0.25f, 0.45f, 0.8f, 1});
    // Scales `t` by `scale` to fit more of it on the screen while its letters keep their size on the screen: every
    // text under it takes a font that `scale` brings back to the one it had.
    static void ScaleKeepingLetters(engine::Transform* t, float scale);
    // Replaces every listener of the button's press by `action`; nothing without a button.
    static void Rewire(engine::Button* button, std::function<void()> action);
    static void Rewire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
        Rewire(button.get(), std::move(action));
    }
    // Shows or hides the object `c` is on (or the object itself); nothing when it is gone.
    template <class T>
    static void Show(const engine::Ref<T>& c, bool on) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            if (c) c->SetActive(on);
        } else {
            if (c) c->gameObject()->SetActive(on);
        }
    }
    // Plays a named sound when the audio manager exists.
    static void Sound(std::string_view name);
};

}  // namespace Tarvel
