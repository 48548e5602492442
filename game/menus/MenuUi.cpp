/*
 * Makes the menu's rectangles, pictures, labels and buttons, each richer piece built on the
 * simpler one: a button is a panel with a label child, and both of those start as a node. The
 * remaining helpers rescale a tree, replace a button's listener and play a sound.
 */
#include "game/menus/MenuUi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AudioManager.h"

namespace Tarvel {

engine::GameObject* MenuUi::Node(engine::Transform* parent, std::string name, engine::Vector2 pos, engine::Vector2 size,
                                 engine::Scene* scene) {
    // A parent decides the scene, so the `scene` argument counts only for a node without one.
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent ? parent->gameObject()->scene() : scene);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({pos.x, pos.y, 0});
    go->AddComponent<engine::RectTransform>()->size = size;
    return go;
}

engine::Image* MenuUi::Panel(engine::Transform* parent, std::string name, engine::Vector2 pos, engine::Vector2 size,
                             std::string_view sprite, engine::Color color) {
    auto* img = Node(parent, std::move(name), pos, size)->AddComponent<engine::Image>();
    img->sprite = std::string(sprite);
    img->color = color;
    return img;
}

engine::Text* MenuUi::Label(engine::Transform* parent, std::string name, engine::Vector2 pos, engine::Vector2 size,
                            std::string_view text, engine::Color color) {
    auto* t = Node(parent, std::move(name), pos, size)->AddComponent<engine::Text>();
    t->text = std::string(text);
    t->color = color;
    // The font is 60% of the box height, cut to a whole number and held between 12 and 28: a
    // height of 24 gives 14, and 70 gives 28 instead of 42.
    t->fontSize = std::clamp(int(size.y * 0.6f), 12, 28);
    return t;
}

engine::Button* MenuUi::MakeButton(engine::Transform* parent, std::string name, engine::Vector2 pos,
                                   engine::Vector2 size, std::string_view text, engine::Text** label,
                                   engine::Color color) {
    engine::Image* bg = Panel(parent, std::move(name), pos, size, "Button", color);
    auto* b = bg->gameObject()->AddComponent<engine::Button>();
    engine::Text* t = Label(bg->transform(), "Text", {0, 0}, size, text);
    if (label) *label = t;
    return b;
}

void MenuUi::ScaleKeepingLetters(engine::Transform* t, float scale) {
    if (!t || scale <= 0) return;
    t->SetLocalScale({scale, scale, 1});
    // A font of 24 under a scale of 0.8 becomes 30, which looks like 24 again. The scale is
    // replaced on each call while the fonts are divided anew, so the sizes work out for one call
    // on an unscaled tree.
    for (engine::Text* text : t->gameObject()->GetComponentsInChildren<engine::Text>(true))
        text->fontSize = std::max(1, int(std::lround(float(text->fontSize) / scale)));
}

void MenuUi::Rewire(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.Clear();
    // An empty action leaves the button with no listener at all.
    if (action) button->onClick.Subscribe(std::move(action));
}

void MenuUi::Sound(std::string_view name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(name);
}

}  // namespace Tarvel
